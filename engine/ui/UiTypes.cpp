/*
 * Implements the colour parsing, rectangle overlap and anchor lookup used by the UI; each result
 * depends on the arguments alone.
 */
#include "engine/ui/UiTypes.h"

#include <algorithm>

namespace engine {
namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Color> ParseHexColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // Seven characters give 3 channels and nine give 4, so alpha stays 1 when it is left out.
    // "#FF8000" yields 1, 128/255 and 0.
    const std::size_t count = (text.size() - 1) / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const int hi = HexDigit(text[1 + i * 2]);
        const int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Rect Rect::Intersect(const Rect& a, const Rect& b) {
    glm::vec2 mn = glm::max(a.min(), b.min());
    glm::vec2 mx = glm::min(a.max(), b.max());
    // Keeps the size from going negative: spans 0..10 and 20..30 give mn = 20 and mx = 10, which
    // is raised to 20.
    mx = glm::max(mn, mx);
    return MinMax(mn, mx);
}

glm::vec2 AnchorFraction(TextAnchor anchor) {
    // The anchors run row by row through a 3 x 3 grid.
    const int i = static_cast<int>(anchor);
    // Relies on the declaration order of TextAnchor: MiddleRight is 5, so column 2 and row 1 give
    // (1, 0.5).
    const int column = i % 3;
    const int row = i / 3;
    return {static_cast<float>(column) * 0.5f, static_cast<float>(row) * 0.5f};
}

}  // namespace engine
