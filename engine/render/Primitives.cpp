#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

struct Builder {
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();

    std::uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 t) {
        mesh->vertices.push_back(p);
        mesh->normals.push_back(glm::normalize(n));
        mesh->uv.push_back(t);
        return static_cast<std::uint32_t>(mesh->vertices.size() - 1);
    }

    // Winds each triangle so that it faces along its vertex normals; degenerate triangles (at
    // poles and apexes, where a grid row collapses to a point) are dropped.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const auto& v = mesh->vertices;
        const glm::vec3 g = glm::cross(v[b] - v[a], v[c] - v[a]);
        if (glm::dot(g, g) < 1e-14f) return;
        const auto& n = mesh->normals;
        if (glm::dot(g, n[a] + n[b] + n[c]) < 0) std::swap(b, c);
        mesh->triangles.insert(mesh->triangles.end(), {a, b, c});
    }

    // A (cols + 1) x (rows + 1) grid of vertices from a surface function over [0,1]^2.
    void Grid(int cols, int rows,
              const std::function<void(int i, int j, float s, float t, glm::vec3& p, glm::vec3& n)>& surface,
              const std::vector<float>* sTicks = nullptr, const std::vector<float>* tTicks = nullptr) {
        const auto base = static_cast<std::uint32_t>(mesh->vertices.size());
        for (int j = 0; j <= rows; ++j) {
            for (int i = 0; i <= cols; ++i) {
                const float s = sTicks ? (*sTicks)[i] : static_cast<float>(i) / cols;
                const float t = tTicks ? (*tTicks)[j] : static_cast<float>(j) / rows;
                glm::vec3 p, n;
                surface(i, j, s, t, p, n);
                Vertex(p, n, {s, t});
            }
        }
        const int stride = cols + 1;
        for (int j = 0; j < rows; ++j) {
            for (int i = 0; i < cols; ++i) {
                const std::uint32_t a = base + j * stride + i, b = a + 1, c = a + stride + 1, d = a + stride;
                Triangle(a, b, c);
                Triangle(a, c, d);
            }
        }
    }

    // A flat disc facing `up` (+1: +y, -1: -y) at height y.
    void Disc(float radius, float y, float up, int segments) {
        const auto centre = Vertex({0, y, 0}, {0, up, 0}, {0.5f, 0.5f});
        const auto first = static_cast<std::uint32_t>(mesh->vertices.size());
        for (int i = 0; i <= segments; ++i) {
            const float a = 2 * kPi * i / segments;
            Vertex({radius * std::cos(a), y, radius * std::sin(a)}, {0, up, 0},
                   {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
        }
        for (int i = 0; i < segments; ++i) Triangle(centre, first + i, first + i + 1);
    }

    std::shared_ptr<Mesh> Done(const char* name) {
        mesh->name = name;
        mesh->MarkModified();
        return mesh;
    }
};

// The three axes of a box face: its outward normal n and the in-plane directions u (to the
// right as seen from outside) and v (up as seen from outside).
struct Face {
    glm::vec3 n, u, v;
};
const Face kFaces[6] = {
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
};

float Along(const glm::vec3& axis, const glm::vec3& size) { return glm::dot(glm::abs(axis), size); }

// Gives `mesh` a copy made by `lighter` as its far detail; the copies get none of their own.
std::shared_ptr<Mesh> WithFarDetail(std::shared_ptr<Mesh> mesh, bool worthIt,
                                    const std::function<std::shared_ptr<Mesh>()>& lighter) {
    static thread_local bool making = false;
    if (!worthIt || making) return mesh;
    making = true;
    mesh->farDetail = lighter();
    making = false;
    return mesh;
}

}  // namespace

std::shared_ptr<Mesh> Primitives::Box(glm::vec3 size) {
    Builder b;
    const glm::vec3 h = size * 0.5f;
    for (const Face& f : kFaces) {
        b.Grid(1, 1, [&](int, int, float s, float t, glm::vec3& p, glm::vec3& n) {
            p = f.n * Along(f.n, h) + f.u * ((s * 2 - 1) * Along(f.u, h)) + f.v * ((t * 2 - 1) * Along(f.v, h));
            n = f.n;
        });
    }
    return b.Done("Box");
}

std::shared_ptr<Mesh> Primitives::RoundedBox(glm::vec3 size, float radius, int segments) {
    const glm::vec3 h = size * 0.5f;
    const float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    segments = std::max(segments, 1);
    if (r <= 0) return Box(size);
    // Ticks across a face in [0,1]: the rounded band on each side gets `segments` steps spaced
    // for an even turn of the normal (each face covers 45 degrees of every edge's quarter turn);
    // the flat middle is one step.
    auto ticksFor = [&](float half) {
        std::vector<float> ticks;
        const float full = 2 * half;
        for (int k = segments; k >= 0; --k) {
            const float off = r * std::tan(kPi / 4 * k / segments);  // distance outside the inner box
            ticks.push_back((r - off) / full);
        }
        for (int k = 0; k <= segments; ++k) {
            const float off = r * std::tan(kPi / 4 * k / segments);
            ticks.push_back((half - r + off + half) / full);
        }
        // Symmetric by construction, but make the ends exact so neighbouring faces meet.
        ticks.front() = 0.0f;
        ticks.back() = 1.0f;
        if (half - r <= 1e-6f) ticks.erase(ticks.begin() + segments + 1);  // no flat middle
        return ticks;
    };
    Builder b;
    const glm::vec3 inner = h - glm::vec3(r);
    for (const Face& f : kFaces) {
        const float hu = Along(f.u, h), hv = Along(f.v, h), hn = Along(f.n, h);
        const auto su = ticksFor(hu), sv = ticksFor(hv);
        b.Grid(
            static_cast<int>(su.size()) - 1, static_cast<int>(sv.size()) - 1,
            [&](int, int, float s, float t, glm::vec3& p, glm::vec3& n) {
                const glm::vec3 q = f.n * hn + f.u * ((s * 2 - 1) * hu) + f.v * ((t * 2 - 1) * hv);
                const glm::vec3 c = glm::clamp(q, -inner, inner);
                const glm::vec3 d = q - c;
                n = glm::length(d) > 1e-9f ? glm::normalize(d) : f.n;
                p = c + n * r;
            },
            &su, &sv);
    }
    return WithFarDetail(b.Done("RoundedBox"), segments > 1, [&] { return RoundedBox(size, radius, 1); });
}

std::shared_ptr<Mesh> Primitives::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Builder b;
    const float hh = height * 0.5f;
    b.Grid(segments, 1, [&](int, int, float s, float t, glm::vec3& p, glm::vec3& n) {
        const float a = 2 * kPi * s;
        n = {std::cos(a), 0, std::sin(a)};
        p = {radius * n.x, -hh + t * height, radius * n.z};
    });
    b.Disc(radius, hh, 1, segments);
    b.Disc(radius, -hh, -1, segments);
    return WithFarDetail(b.Done("Cylinder"), segments >= 12, [&] { return Cylinder(radius, height, segments / 2); });
}

std::shared_ptr<Mesh> Primitives::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Builder b;
    b.Grid(segments, rings, [&](int, int, float s, float t, glm::vec3& p, glm::vec3& n) {
        const float a = 2 * kPi * s, phi = kPi * (1 - t);  // t = 0 at the bottom
        n = {std::sin(phi) * std::cos(a), std::cos(phi), std::sin(phi) * std::sin(a)};
        p = n * radius;
    });
    return WithFarDetail(b.Done("Sphere"), segments >= 12,
                         [&] { return Sphere(radius, segments / 2, std::max(rings / 2, 4)); });
}

std::shared_ptr<Mesh> Primitives::Capsule(float radius, float height, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);  // per half sphere
    const float half = std::max(height * 0.5f - radius, 0.0f);
    // Rows: the lower cap from the pole to the equator, then the upper cap from the equator up;
    // the row between the two equators is the cylinder.
    std::vector<float> tt;
    for (int k = 0; k <= rings; ++k) tt.push_back(0.5f * k / rings);
    for (int k = 0; k <= rings; ++k) tt.push_back(0.5f + 0.5f * k / rings);
    std::vector<float> ss;
    for (int i = 0; i <= segments; ++i) ss.push_back(static_cast<float>(i) / segments);
    Builder b;
    b.Grid(
        segments, static_cast<int>(tt.size()) - 1,
        [&](int, int row, float s, float, glm::vec3& p, glm::vec3& n) {
            const bool upper = row > rings;
            const float phi = upper ? kPi / 2 * (1 - static_cast<float>(row - rings - 1) / rings)
                                    : kPi / 2 + kPi / 2 * (1 - static_cast<float>(row) / rings);
            const float a = 2 * kPi * s;
            n = {std::sin(phi) * std::cos(a), std::cos(phi), std::sin(phi) * std::sin(a)};
            p = n * radius + glm::vec3(0, upper ? half : -half, 0);
        },
        &ss, &tt);
    return WithFarDetail(b.Done("Capsule"), segments >= 12,
                         [&] { return Capsule(radius, height, segments / 2, std::max(rings / 2, 2)); });
}

std::shared_ptr<Mesh> Primitives::Plane(glm::vec2 size, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    Builder b;
    b.Grid(subdivisions, subdivisions, [&](int, int, float s, float t, glm::vec3& p, glm::vec3& n) {
        p = {(s - 0.5f) * size.x, 0, (t - 0.5f) * size.y};
        n = {0, 1, 0};
    });
    return b.Done("Plane");
}

std::shared_ptr<Mesh> Primitives::Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Builder b;
    const float hh = height * 0.5f;
    const float slant = std::sqrt(radius * radius + height * height);
    b.Grid(segments, 1, [&](int, int, float s, float t, glm::vec3& p, glm::vec3& n) {
        const float a = 2 * kPi * s;
        n = glm::vec3(std::cos(a) * height, radius, std::sin(a) * height) / slant;
        const float r = radius * (1 - t);
        p = {r * std::cos(a), -hh + t * height, r * std::sin(a)};
    });
    b.Disc(radius, -hh, -1, segments);
    return WithFarDetail(b.Done("Cone"), segments >= 12, [&] { return Cone(radius, height, segments / 2); });
}

}  // namespace engine
