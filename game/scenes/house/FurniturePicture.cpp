/*
 * Draws a furniture model as a small SVG picture, without a renderer. AddFaces breaks each part
 * into flat polygons in model space, and View flattens them with a fixed parallel projection.
 * FurniturePictureSvg then drops the faces turned away, sorts the rest by depth, fits the model
 * and its floor shadow into the square, and writes one shaded path per face. Later paths cover
 * earlier ones, so the writing order does the work of a depth buffer.
 */
#include "game/scenes/house/FurniturePicture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>
#include <vector>

namespace game::house {
namespace {
using glm::vec2;
using glm::vec3;

constexpr float kPi = 3.14159265f;

struct Face {
    std::vector<vec3> points;  // model space
    // Must point out of the shape: it decides both whether the face is drawn and how brightly it
    // is lit. The order of the points plays no part in either.
    vec3 normal;
    glm::vec4 color;
};

// The view: from the front right and above. `toCamera` points from the model to the eye.
struct View {
    vec3 toCamera, right, up;
    View() {
        // The azimuth turns from +z towards +x, so toCamera comes out near (0.51, 0.47, 0.72).
        const float azimuth = glm::radians(35.0f), elevation = glm::radians(28.0f);
        toCamera = glm::normalize(vec3(std::sin(azimuth) * std::cos(elevation), std::sin(elevation),
                                       std::cos(azimuth) * std::cos(elevation)));
        // Crossing with the world's up axis keeps `right` level. This would fail for a view
        // straight down, where the two vectors are parallel and the cross product is zero.
        right = glm::normalize(glm::cross(vec3(0, 1, 0), toCamera));
        up = glm::cross(toCamera, right);
    }
    // No division by distance, so size does not shrink with depth. The y is negated because SVG's
    // y axis points down.
    vec2 Project(vec3 p) const { return {glm::dot(p, right), -glm::dot(p, up)}; }
    // Larger values are nearer to the eye.
    float Depth(vec3 p) const { return glm::dot(p, toCamera); }
};

// The faces of one part's unit shape (a unit cube, or a cylinder, cone or sphere 1 across and 1
// tall), placed by the part's size, rotation and centre.
void AddFaces(const ModelPart& part, std::vector<Face>& out) {
    // Scale first, then rotation, then the move to the centre; in another order the size would
    // stretch along the wrong axes.
    auto place = [&](vec3 unit) { return part.centre + part.rotation * (unit * part.size); };
    auto turn = [&](vec3 unitNormal) {
        // A slope flattened in y must face more upwards: with size (2, 0.5, 1), the normal (0.71,
        // 0.71, 0) becomes about (0.35, 1.41, 0) before it is normalised. The lower limit avoids
        // dividing by zero for a part with no thickness.
        const vec3 n = unitNormal / glm::max(part.size, vec3(1e-4f));  // normals follow the inverse scale
        return glm::normalize(part.rotation * n);
    };
    auto face = [&](std::vector<vec3> unit, vec3 unitNormal) {
        Face f;
        for (vec3 u : unit) f.points.push_back(place(u));
        f.normal = turn(unitNormal);
        f.color = part.color;
        out.push_back(std::move(f));
    };
    constexpr int kSides = 20;
    // A point on a level circle, at i twentieths of a turn. Index kSides lands back on the start,
    // so callers can use i + 1 for the last side.
    auto ring = [](int i, float y, float r) {
        const float a = 2 * kPi * static_cast<float>(i) / kSides;
        return vec3(std::cos(a) * r, y, std::sin(a) * r);
    };
    switch (part.shape) {
        case ModelPart::Shape::Box: {
            const float h = 0.5f;
            face({{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}}, {1, 0, 0});
            face({{-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}}, {-1, 0, 0});
            face({{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}}, {0, 1, 0});
            face({{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}, {0, -1, 0});
            face({{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}, {0, 0, 1});
            face({{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}}, {0, 0, -1});
            break;
        }
        case ModelPart::Shape::Cylinder: {
            std::vector<vec3> top, bottom;
            for (int i = 0; i < kSides; ++i) {
                top.push_back(ring(i, 0.5f, 0.5f));
                bottom.push_back(ring(kSides - 1 - i, -0.5f, 0.5f));
                const vec3 a = ring(i, -0.5f, 0.5f), b = ring(i + 1, -0.5f, 0.5f);
                // The sum of two neighbouring directions points halfway between them, which is the
                // normal of the flat side.
                const vec3 mid = ring(i, 0, 1) + ring(i + 1, 0, 1);
                face({a, b, b + vec3(0, 1, 0), a + vec3(0, 1, 0)}, glm::normalize(vec3(mid.x, 0, mid.z)));
            }
            face(top, {0, 1, 0});
            face(bottom, {0, -1, 0});
            break;
        }
        case ModelPart::Shape::Cone: {
            std::vector<vec3> base;
            const vec3 tip{0, 0.5f, 0};
            for (int i = 0; i < kSides; ++i) {
                base.push_back(ring(kSides - 1 - i, -0.5f, 0.5f));
                const vec3 a = ring(i, -0.5f, 0.5f), b = ring(i + 1, -0.5f, 0.5f);
                const vec3 mid = glm::normalize(ring(i, 0, 1) + ring(i + 1, 0, 1));
                // The side moves in by 0.5 while it climbs 1, so its outward normal rises 0.5 for
                // each 1 outwards. turn() then adapts this to the part's real size.
                face({a, b, tip}, glm::normalize(vec3(mid.x, 0.5f, mid.z)));
            }
            face(base, {0, -1, 0});
            break;
        }
        case ModelPart::Shape::Sphere: {
            constexpr int kRings = 8, kSegments = 14;
            // Ring 0 is the top pole and ring kRings the bottom one, both on a sphere of radius
            // 0.5.
            auto at = [](int ringIndex, int segment) {
                const float polar = kPi * static_cast<float>(ringIndex) / kRings;
                const float a = 2 * kPi * static_cast<float>(segment) / kSegments;
                return vec3(std::sin(polar) * std::cos(a), std::cos(polar), std::sin(polar) * std::sin(a)) * 0.5f;
            };
            for (int r = 0; r < kRings; ++r)
                for (int s = 0; s < kSegments; ++s) {
                    const vec3 a = at(r, s), b = at(r, s + 1), c = at(r + 1, s + 1), d = at(r + 1, s);
                    // The sphere is centred on the origin, so the sum of the corners points
                    // outwards through the middle of the patch. At the poles two corners coincide
                    // and the patch is in effect a triangle.
                    face({a, b, c, d}, glm::normalize(a + b + c + d));
                }
            break;
        }
    }
}

// Alpha is left out, and the caller writes it as an opacity. Light above 1 is clamped per channel:
// 0.5 at light 0.62 gives 79, written 4F. The buffer holds exactly "#", six digits and the
// terminator.
std::string Hex(glm::vec4 c, float light) {
    auto channel = [&](float v) { return static_cast<int>(std::lround(std::clamp(v * light, 0.0f, 1.0f) * 255)); };
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b));
    return buf;
}
}  // namespace

std::string FurniturePictureSvg(const ModelParts& parts, int pixels) {
    const View view;
    std::vector<Face> faces;
    for (const ModelPart& part : parts.parts()) AddFaces(part, faces);
    // Only the faces turned towards the eye, painted from the farthest to the nearest.
    std::vector<std::pair<float, const Face*>> shown;
    // Starting from the opposite extremes makes the first projected point replace both.
    vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    // Starting from 0 means the floor rectangle always takes in the model's origin.
    float floorMinX = 0, floorMaxX = 0, floorMinZ = 0, floorMaxZ = 0;
    for (const Face& f : faces) {
        for (vec3 p : f.points) {
            const vec2 s = view.Project(p);
            lo = glm::min(lo, s);
            hi = glm::max(hi, s);
            floorMinX = std::min(floorMinX, p.x);
            floorMaxX = std::max(floorMaxX, p.x);
            floorMinZ = std::min(floorMinZ, p.z);
            floorMaxZ = std::max(floorMaxZ, p.z);
        }
        // Skipped only after its points have been measured, so hidden faces still count towards
        // the fit. The small threshold also drops faces seen edge-on.
        if (glm::dot(f.normal, view.toCamera) <= 1e-4f) continue;
        vec3 centre(0.0f);
        for (vec3 p : f.points) centre += p;
        centre /= static_cast<float>(f.points.size());
        // Points into `faces`, which must not grow from here on. The mean of the corners gives one
        // depth for the whole face.
        shown.emplace_back(view.Depth(centre), &f);
    }
    // Stable, so faces of equal depth keep the order in which their parts were added.
    std::stable_sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    // The floor shadow takes part in the fit, so a flat rug still gets room around it.
    const float pad = 0.12f;
    const std::vector<vec3> shadow = {{floorMinX - pad, 0, floorMinZ - pad},
                                      {floorMaxX + pad, 0, floorMinZ - pad},
                                      {floorMaxX + pad, 0, floorMaxZ + pad},
                                      {floorMinX - pad, 0, floorMaxZ + pad}};
    for (vec3 p : shadow) {
        lo = glm::min(lo, view.Project(p));
        hi = glm::max(hi, view.Project(p));
    }
    // With no faces, the bounds taken from the shadow are dropped, and the 0.1 minimum below keeps
    // the scale finite.
    if (faces.empty()) lo = hi = vec2(0);
    // The larger extent sets one scale for both axes, so proportions are kept. An extent of 2
    // becomes a span of 2.16; at 192 pixels it fills about 178 and leaves 7 on either side.
    const float span = std::max({hi.x - lo.x, hi.y - lo.y, 0.1f}) * 1.08f;
    const vec2 mid = (lo + hi) * 0.5f;
    const float scale = static_cast<float>(pixels) / span;
    auto screen = [&](vec3 p) { return (view.Project(p) - mid) * scale + vec2(pixels / 2.0f); };

    std::ostringstream svg;
    svg.setf(std::ios::fixed);
    svg.precision(1);
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << pixels << "\" height=\"" << pixels
        << "\" viewBox=\"0 0 " << pixels << ' ' << pixels << "\">";
    auto path = [&](const std::vector<vec3>& points) {
        std::ostringstream d;
        d.setf(std::ios::fixed);
        d.precision(1);
        for (std::size_t i = 0; i < points.size(); ++i) {
            const vec2 s = screen(points[i]);
            d << (i == 0 ? 'M' : 'L') << s.x << ' ' << s.y << ' ';
        }
        d << 'Z';
        return d.str();
    };
    // Written before the faces, so it lies under all of them. The wide round stroke softens its
    // edge; its width is an integer division, 9 for 192 pixels.
    svg << "<path d=\"" << path(shadow) << "\" fill=\"#4A2E1C\" fill-opacity=\"0.14\" stroke=\"#4A2E1C\" "
        << "stroke-opacity=\"0.08\" stroke-width=\"" << pixels / 20 << "\" stroke-linejoin=\"round\"/>";
    const vec3 light = glm::normalize(vec3(-0.35f, 0.85f, 0.45f));
    for (const auto& [depth, f] : shown) {
        // Ranges from 0.62 for a face turned away from the light to 1.07 for one facing it; a
        // level top gets about 0.99.
        const float lit = 0.62f + 0.45f * std::max(0.0f, glm::dot(f->normal, light));
        const std::string fill = Hex(f->color, lit);
        // The stroke repeats the fill colour to cover the hairline gaps that antialiasing leaves
        // between neighbouring faces.
        svg << "<path d=\"" << path(f->points) << "\" fill=\"" << fill << "\" stroke=\"" << fill
            << "\" stroke-width=\"0.8\" stroke-linejoin=\"round\"";
        if (f->color.a < 0.999f) svg << " fill-opacity=\"" << f->color.a << "\" stroke-opacity=\"" << f->color.a << '"';
        svg << "/>";
    }
    svg << "</svg>";
    return svg.str();
}

}  // namespace game::house
