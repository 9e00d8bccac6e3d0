// Small value types shared by the UI: colours (RGBA, 0..1), screen rectangles (pixels, origin top
// left, y down) and the nine text/child anchors. Plain data; every helper is pure.
#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string_view>

namespace engine {

using Color = glm::vec4;

namespace Colors {
inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};
inline constexpr Color Clear{0, 0, 0, 0};
inline constexpr Color Grey{0.5f, 0.5f, 0.5f, 1};
}  // namespace Colors

// "#RRGGBB" or "#RRGGBBAA" (either letter case); nothing for any other text.
std::optional<Color> ParseHexColor(std::string_view text);

// An axis-aligned rectangle: (x, y) is the top-left corner, y grows downward.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Half-open on the far edges, so two touching rects never both contain a point.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    static Rect MinMax(glm::vec2 mn, glm::vec2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }
    // The overlap of two rects (empty, with zero size, when they do not meet).
    static Rect Intersect(const Rect& a, const Rect& b);
    bool operator==(const Rect&) const = default;
};

// Where text sits in its rect, and where a layout group puts its children.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
// 0, 0.5 or 1 along each axis (x: left..right, y: top..bottom).
glm::vec2 AnchorFraction(TextAnchor anchor);

// Space kept free inside a rect, in canvas units.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

}  // namespace engine

namespace engine {

// A float kept within 0..1 on every assignment (NaN reads as 0), for fill amounts and opacity, so
// `image->fillAmount = energy / max` can never leave the range.
class UnitInterval {
public:
    UnitInterval(float v = 0) : v_(Clamp(v)) {}  // NOLINT: assigned like the float it stands for
    UnitInterval& operator=(float v) {
        v_ = Clamp(v);
        return *this;
    }
    UnitInterval& operator+=(float d) { return *this = v_ + d; }
    UnitInterval& operator-=(float d) { return *this = v_ - d; }
    operator float() const { return v_; }  // NOLINT
    float value() const { return v_; }

    static float Clamp(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }  // NaN fails `v > 0`

private:
    float v_;
};

}  // namespace engine
