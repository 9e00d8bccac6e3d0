/*
 * Turns an image's settings into quads or a triangle fan. PopulateMesh fits the drawing rect,
 * packs it with the screen map and the colour into a Mapper, and picks a builder by type. The
 * builders work in fractions of that rect, or in its local units for the sliced grid, and append
 * to the caller's mesh, which may already hold other vertices.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

struct Mapper {
    glm::mat3 toScreen;
    Rect area;  // local drawing rect
    Color color;
    glm::vec2 Screen(glm::vec2 local) const { return glm::vec2(toScreen * glm::vec3(local, 1.0f)); }
    // uv (0..1 over the area) to a vertex.
    UiVertex At(glm::vec2 uv) const { return {Screen(area.min() + uv * area.size()), uv, color}; }
};

void AddUvQuad(UiMesh& mesh, const Mapper& m, glm::vec2 uvMin, glm::vec2 uvMax) {
    if (uvMax.x <= uvMin.x || uvMax.y <= uvMin.y) return;
    mesh.AddQuad(m.At(uvMin), m.At({uvMax.x, uvMin.y}), m.At(uvMax), m.At({uvMin.x, uvMax.y}));
}

// Point where a ray from the centre of the square [-1,1]^2 leaves it; the angle is measured
// clockwise on screen from straight up.
glm::vec2 SquareEdge(float degrees) {
    // Dividing by the larger component pushes the direction out to the edge: 0 degrees gives
    // (0,-1), the middle of the top, and 45 gives (1,-1), the top right corner.
    const float r = degrees * kPi / 180.0f;
    const glm::vec2 d(std::sin(r), -std::cos(r));
    return d / std::max(std::fabs(d.x), std::fabs(d.y));
}

void AddRadial(UiMesh& mesh, const Mapper& m, float amount, int origin, bool clockwise) {
    static constexpr float kStart[4] = {180.0f, 90.0f, 0.0f, 270.0f};  // bottom, right, top, left
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = amount * 360.0f;
    // The arc runs upwards from a0 to a1 in both directions, so the corner loop can just count up.
    // A quarter from the top is 0 to 90 clockwise and -90 to 0 otherwise.
    const float a0 = clockwise ? start : start - sweep;
    const float a1 = clockwise ? start + sweep : start;
    // The fan is built in the unit square and mapped onto the rect, so an eighth of the fill
    // always reaches a corner, as players expect from a pie timer on any shape.
    std::vector<glm::vec2> rim{SquareEdge(a0)};
    // Corners lie at 45 plus multiples of 90, and without them the fan would cut straight across.
    // For an arc of 0 to 90 the loop starts at -45, skips it, adds 45 and stops at 135, so the rim
    // has three points.
    for (float corner = std::floor((a0 - 45.0f) / 90.0f) * 90.0f + 45.0f; corner < a1; corner += 90.0f)
        if (corner > a0) rim.push_back(SquareEdge(corner));
    rim.push_back(SquareEdge(a1));
    auto toUv = [](glm::vec2 p) { return (p + glm::vec2(1.0f)) * 0.5f; };
    // Taken before the pushes, so that rim point i (counted from 1) ends up at index centre + i.
    const auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back(m.At({0.5f, 0.5f}));
    for (glm::vec2 p : rim) mesh.vertices.push_back(m.At(toUv(p)));
    for (std::uint32_t i = 1; i < rim.size(); ++i) mesh.AddTriangle(centre, centre + i, centre + i + 1);
}

void AddFilled(UiMesh& mesh, const Mapper& m, Image::FillMethod method, float amount, int origin, bool clockwise) {
    if (amount <= 0) return;
    switch (method) {
        case Image::FillMethod::Horizontal:
            // A quarter fill from the right covers u 0.75 to 1. The uv range shrinks with the
            // quad, so the picture is uncovered, not squeezed.
            if (origin == Image::Right) AddUvQuad(mesh, m, {1 - amount, 0}, {1, 1});
            else AddUvQuad(mesh, m, {0, 0}, {amount, 1});
            return;
        case Image::FillMethod::Vertical:
            // y runs down: a bar filling from the bottom covers the lower part.
            if (origin == Image::Top) AddUvQuad(mesh, m, {0, 0}, {1, amount});
            else AddUvQuad(mesh, m, {0, 1 - amount}, {1, 1});
            return;
        case Image::FillMethod::Radial360:
            if (amount >= 1) AddUvQuad(mesh, m, {0, 0}, {1, 1});
            else AddRadial(mesh, m, amount, origin, clockwise);
            return;
    }
}

void AddSliced(UiMesh& mesh, const Mapper& m, const Sprite& sprite, bool fillCenter) {
    const SpriteBorder& b = sprite.border;
    const glm::vec2 size = m.area.size();
    // Borders wider than the rect shrink together, keeping their proportions.
    float sx = (b.left + b.right) > size.x && (b.left + b.right) > 0 ? size.x / (b.left + b.right) : 1.0f;
    float sy = (b.top + b.bottom) > size.y && (b.top + b.bottom) > 0 ? size.y / (b.top + b.bottom) : 1.0f;
    // With borders of 30 and 30 in a rect 30 wide, sx is 0.5 and the cuts fall at 0, 15, 15 and
    // 30: the middle column is empty and is skipped below.
    const float xs[4] = {0, b.left * sx, size.x - b.right * sx, size.x};
    const float ys[4] = {0, b.top * sy, size.y - b.bottom * sy, size.y};
    const glm::vec2 sp = glm::max(sprite.size(), glm::vec2(1.0f));
    // The texture cuts use the unshrunk border, so a squeezed corner still shows its whole piece
    // of the sprite.
    const float us[4] = {0, b.left / sp.x, 1 - b.right / sp.x, 1};
    const float vs[4] = {0, b.top / sp.y, 1 - b.bottom / sp.y, 1};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            auto vertex = [&](int c, int r) {
                return UiVertex{m.Screen(m.area.min() + glm::vec2(xs[c], ys[r])), {us[c], vs[r]}, m.color};
            };
            mesh.AddQuad(vertex(col, row), vertex(col + 1, row), vertex(col + 1, row + 1), vertex(col, row + 1));
        }
}

}  // namespace

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    rt->SetSize(sprite->size());
}

Rect Image::DrawingRect() const {
    const RectTransform* rt = rectTransform();
    return rt ? DrawingRect(rt->rect()) : Rect{};
}

Rect Image::DrawingRect(const Rect& local) const {
    Rect r = local;
    // Sliced ignores preserveAspect, and the size checks keep zero out of the divisions below.
    if (!preserveAspect || type == Type::Sliced || !sprite || sprite->width <= 0 || sprite->height <= 0 ||
        r.width <= 0 || r.height <= 0)
        return r;
    const float spriteAspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
    const float rectAspect = r.width / r.height;
    // Shrink around the pivot (the rect's origin), as the rect itself is anchored there.
    const glm::vec2 pivot(r.width > 0 ? -r.x / r.width : 0.5f, r.height > 0 ? -r.y / r.height : 0.5f);
    // A 200x100 sprite in a 100x100 rect with a centred pivot: h is 50 and y moves from -50 to
    // -25, so the picture stays centred.
    if (spriteAspect > rectAspect) {
        const float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        const float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::PopulateMesh(UiMesh& mesh, const RectGeometry& geometry, Color color) const {
    const Mapper m{geometry.toScreen, DrawingRect(geometry.local), color};
    switch (type) {
        case Type::Simple: AddUvQuad(mesh, m, {0, 0}, {1, 1}); return;
        case Type::Sliced:
            if (sprite && !sprite->border.IsZero()) AddSliced(mesh, m, *sprite, fillCenter);
            else AddUvQuad(mesh, m, {0, 0}, {1, 1});
            return;
        case Type::Filled: AddFilled(mesh, m, fillMethod, fillAmount, fillOrigin, fillClockwise); return;
    }
}

}  // namespace engine
