/*
 * Builds, merges and checks triangle geometry held in parallel per-vertex arrays, with a bounding
 * box kept beside them. Code that writes the vertices directly has to call RecalculateBounds
 * afterwards, because Append only grows the box it finds. Both forms of Append share one path: the
 * tinted one lets the plain one merge the geometry and then writes the colours itself.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::uint64_t NextMeshId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

bool Bounds::Contains(const glm::vec3& p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
}

void Bounds::Encapsulate(const glm::vec3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
}

void Bounds::Encapsulate(const Bounds& b) {
    min = glm::min(min, b.min);
    max = glm::max(max, b.max);
}

Bounds Bounds::Transformed(const glm::mat4& m) const {
    // Arvo's method: the new extents are the absolute matrix applied to the old ones.
    const glm::vec3 c = glm::vec3(m * glm::vec4(center(), 1.0f));
    const glm::vec3 e = extents();
    glm::vec3 ne(0.0f);
    // glm stores columns first, so m[j][i] is row i, column j. A quarter turn about z takes
    // extents (2, 1, 0) to (1, 2, 0); without fabs the -1 in that matrix would give a negative
    // extent.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) ne[i] += std::fabs(m[j][i]) * e[j];
    return {c - ne, c + ne};
}

Mesh::Mesh() : id_(NextMeshId()) {}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0.0f));
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const auto a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // Left unnormalised on purpose of the sum: its length is twice the triangle's area, so
        // larger faces weigh more. Right-angled legs of 2 and 1 give length 2, legs of 1 and 1
        // give length 1.
        const glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        const float len = glm::length(n);
        // Vertices used by no triangle, or only by degenerate ones, sum to about zero and get an
        // upward normal instead of a division by zero.
        n = len > 1e-12f ? n / len : glm::vec3(0, 1, 0);
    }
    MarkModified();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    // Starts from the first vertex, not from a zero box, which would pull the origin into the
    // bounds.
    bounds_ = {vertices[0], vertices[0]};
    for (const auto& v : vertices) bounds_.Encapsulate(v);
}

int Mesh::AddBlendShape(const std::string& shapeName, std::vector<glm::vec3> deltaVertices,
                        std::vector<glm::vec3> deltaNormals) {
    // Deltas pair with vertices by index, so the counts must match; the normal deltas may be left
    // out altogether.
    if (deltaVertices.size() != vertices.size() || (!deltaNormals.empty() && deltaNormals.size() != vertices.size())) {
        Log::Error(Log::Cat("Mesh ", name, ": blend shape \"", shapeName, "\" has ", deltaVertices.size(),
                            " deltas for ", vertices.size(), " vertices"));
        return -1;
    }
    blendShapes_.push_back({shapeName, std::move(deltaVertices), std::move(deltaNormals)});
    ++version_;
    return static_cast<int>(blendShapes_.size()) - 1;
}

int Mesh::GetBlendShapeIndex(const std::string& shapeName) const {
    // With duplicate names the shape added first is found.
    for (std::size_t i = 0; i < blendShapes_.size(); ++i)
        if (blendShapes_[i].name == shapeName) return static_cast<int>(i);
    return -1;
}

bool Mesh::IsValid(std::string* why) const {
    auto fail = [&](const std::string& w) {
        if (why) *why = w;
        return false;
    };
    // Normals are required, while texture coordinates and colours may be empty. The first failed
    // test decides the text in why, which stays untouched when the mesh is valid.
    if (normals.size() != vertices.size()) return fail("normals do not match the vertices");
    if (!uv.empty() && uv.size() != vertices.size()) return fail("texture coordinates do not match the vertices");
    if (!colors.empty() && colors.size() != vertices.size()) return fail("colours do not match the vertices");
    if (triangles.size() % 3 != 0) return fail("the index count is not a multiple of three");
    for (auto i : triangles)
        if (i >= vertices.size()) return fail("an index is out of range");
    return true;
}

void Mesh::Append(const Mesh& other, const glm::mat4& m, const glm::vec4& tint) {
    const std::size_t base = vertices.size();
    // Earlier vertices without a colour become white, so the tint reaches only the new part.
    colors.resize(base, glm::vec4(1.0f));
    Append(other, m);
    // Drops the untinted colours the plain Append may have added. Merging 3 vertices into 4 takes
    // the array from 4 to 7, back to 4, then to 7 with the tint applied.
    colors.resize(base);
    for (std::size_t i = 0; i < other.vertices.size(); ++i)
        colors.push_back(i < other.colors.size() ? other.colors[i] * tint : tint);
}

void Mesh::Append(const Mesh& other, const glm::mat4& m) {
    // Pads missing entries first, so that the values pushed below line up with their vertices.
    // Normals are not padded and must already match. The other mesh must not be this one, as the
    // loops run up to its size while pushing here.
    uv.resize(vertices.size());
    if (!colors.empty() || !other.colors.empty()) {
        colors.resize(vertices.size(), glm::vec4(1.0f));
        for (std::size_t i = 0; i < other.vertices.size(); ++i)
            colors.push_back(i < other.colors.size() ? other.colors[i] : glm::vec4(1.0f));
    }
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // A mirroring transform turns the winding inside out; swap two corners to keep it outward.
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0;
    // The inverse transpose keeps normals perpendicular under uneven scale: with x doubled, (1, 1,
    // 0) turns into (0.5, 1, 0) before normalising.
    const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    for (std::size_t i = 0; i < other.vertices.size(); ++i) {
        vertices.push_back(glm::vec3(m * glm::vec4(other.vertices[i], 1.0f)));
        const glm::vec3 n = i < other.normals.size() ? nm * other.normals[i] : glm::vec3(0, 1, 0);
        normals.push_back(glm::length(n) > 0 ? glm::normalize(n) : n);
        uv.push_back(i < other.uv.size() ? other.uv[i] : glm::vec2(0.0f));
    }
    for (std::size_t t = 0; t + 2 < other.triangles.size(); t += 3) {
        triangles.push_back(base + other.triangles[t]);
        // With base 4, triangle 0, 1, 2 becomes 4, 5, 6, or 4, 6, 5 when mirrored.
        triangles.push_back(base + other.triangles[mirrored ? t + 2 : t + 1]);
        triangles.push_back(base + other.triangles[mirrored ? t + 1 : t + 2]);
    }
    // Grow the bounds by the new part only: merging many parts stays linear.
    for (std::size_t i = base; i < vertices.size(); ++i) {
        // Index 0 comes up only when this mesh was empty, and then the box has to start at the
        // first new vertex.
        if (i == 0) bounds_ = {vertices[0], vertices[0]};
        else bounds_.Encapsulate(vertices[i]);
    }
    ++version_;
}

}  // namespace engine
