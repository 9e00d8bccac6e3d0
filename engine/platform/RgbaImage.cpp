/*
 * A small software painter over a buffer of four bytes per pixel, stored row by row from the top.
 * Clear and the gradient overwrite pixels, alpha included; the shapes and the text go through
 * Blend, which clips to the image and mixes by alpha and coverage, so they may reach past the
 * edges. Round shapes and triangles are tested at pixel centres, half a pixel in from the integer
 * position. Text turns each set bit of a built-in bitmap font into a filled square.
 */
#include "engine/platform/RgbaImage.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

namespace {

// 5x7 glyphs, one byte per row, the five low bits from left (0x10) to right (0x01).
struct Glyph {
    // Letters are stored in upper case only, to match the folding in Find.
    char c;
    // As masks, 0x1F sets a whole row and 0x04 only the middle column.
    std::uint8_t rows[7];
};
// Searched from the front for each character drawn, so the order is free and the first match wins.
constexpr Glyph kFont[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},  {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}},  {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},  {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},  {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},  {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},  {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},  {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},  {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}},  {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},  {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},  {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}},  {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}},  {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},  {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},  {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},  {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},  {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},  {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}},  {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {',', {0x00, 0x00, 0x00, 0x00, 0x0C, 0x04, 0x08}},  {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
    {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},  {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
    {'\'', {0x04, 0x04, 0x08, 0x00, 0x00, 0x00, 0x00}}, {'&', {0x0C, 0x12, 0x14, 0x08, 0x15, 0x12, 0x0D}},
};

// Null for a character without a glyph, such as a space. The cast to unsigned char matters because
// toupper is undefined for negative values other than EOF.
const Glyph* Find(char c) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const auto& g : kFont)
        if (g.c == c) return &g;
    return nullptr;
}

}  // namespace

// Negative sizes become 0 and give an empty buffer. The byte count is taken from the clamped sizes
// and widened before multiplying: 30000 x 30000 x 4 would not fit in an int.
RgbaImage::RgbaImage(int width, int height, Rgba fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * height_ * 4) {
    Clear(fill);
}

Rgba RgbaImage::At(int x, int y) const {
    // Reading outside the image gives transparent black, so callers need no bounds check of their
    // own.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // In an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void RgbaImage::Clear(Rgba c) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = c.r;
        pixels_[i + 1] = c.g;
        pixels_[i + 2] = c.b;
        pixels_[i + 3] = c.a;
    }
}

void RgbaImage::Blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Coverage may come in outside 0 to 1, as the soft-edge formulas produce; below 0 it paints
    // nothing and above 1 it counts as full.
    const float a = std::clamp(coverage, 0.0f, 1.0f) * c.a / 255.0f;
    if (a <= 0) return;
    const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
    auto mix = [a](std::uint8_t dst, std::uint8_t src) {
        // The difference is computed as int, so it may be negative: from 200 towards 100 at a =
        // 0.25 gives 175.
        return static_cast<std::uint8_t>(std::lround(dst + (src - dst) * a));
    };
    pixels_[i] = mix(pixels_[i], c.r);
    pixels_[i + 1] = mix(pixels_[i + 1], c.g);
    pixels_[i + 2] = mix(pixels_[i + 2], c.b);
    // Alpha only moves towards 255, whatever the source: 55 at a = 0.5 becomes 155.
    pixels_[i + 3] = static_cast<std::uint8_t>(std::lround(pixels_[i + 3] + (255 - pixels_[i + 3]) * a));
}

void RgbaImage::FillRect(int x, int y, int w, int h, Rgba c) {
    // The bounds are clipped before the loops, so parts off the image cost nothing; the right and
    // bottom ends are exclusive, and a zero or negative size paints nothing.
    for (int yy = std::max(0, y); yy < std::min(height_, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(width_, x + w); ++xx) Blend(xx, yy, c);
}

void RgbaImage::VerticalGradient(Rgba top, Rgba bottom) {
    for (int y = 0; y < height_; ++y) {
        // The first row gets exactly top and the last exactly bottom. With 5 rows, row 1 has t =
        // 0.25, so 100 to 200 gives 125. A single row takes top, which also avoids dividing by
        // zero.
        const float t = height_ > 1 ? static_cast<float>(y) / (height_ - 1) : 0;
        auto lerp = [t](std::uint8_t a, std::uint8_t b) {
            return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
        };
        const Rgba c{lerp(top.r, bottom.r), lerp(top.g, bottom.g), lerp(top.b, bottom.b), lerp(top.a, bottom.a)};
        for (int x = 0; x < width_; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
            pixels_[i] = c.r;
            pixels_[i + 1] = c.g;
            pixels_[i + 2] = c.b;
            pixels_[i + 3] = c.a;
        }
    }
}

void RgbaImage::FillDisc(float cx, float cy, float radius, Rgba c) {
    // The box is one pixel wider than the radius on each side, to leave room for the soft edge.
    const int x0 = static_cast<int>(std::floor(cx - radius - 1)), x1 = static_cast<int>(std::ceil(cx + radius + 1));
    const int y0 = static_cast<int>(std::floor(cy - radius - 1)), y1 = static_cast<int>(std::ceil(cy + radius + 1));
    for (int y = std::max(0, y0); y <= std::min(height_ - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(width_ - 1, x1); ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // For radius 10, a centre 9.5 away is fully covered, 10 away half covered and 10.5
            // away not at all.
            Blend(x, y, c, radius + 0.5f - d);  // one pixel of soft edge
        }
}

void RgbaImage::FillRoundedRect(int x, int y, int w, int h, float radius, Rgba c) {
    // Limited to half the shorter side, so a radius of h / 2 gives a pill shape. The clamps below
    // also need this, since their lower bound must not exceed the upper one.
    radius = std::min({radius, w / 2.0f, h / 2.0f});
    for (int yy = std::max(0, y); yy < std::min(height_, y + h); ++yy)
        for (int xx = std::max(0, x); xx < std::min(width_, x + w); ++xx) {
            const float px = xx + 0.5f, py = yy + 0.5f;
            // The nearest point of the rectangle shrunk by the radius; the distance to it decides
            // the coverage. With x = y = 0 and radius 4, a centre at 0.5 halfway along a side is
            // 3.5 away and fully covered, while the corner centre (0.5, 0.5) is about 4.95 away
            // and stays empty.
            const float qx = std::clamp(px, x + radius, x + w - radius),
                        qy = std::clamp(py, y + radius, y + h - radius);
            const float d = std::hypot(px - qx, py - qy);
            Blend(xx, yy, c, radius + 0.5f - d);
        }
}

void RgbaImage::FillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, Rgba c) {
    const int minX = std::max(0, static_cast<int>(std::floor(std::min({x0, x1, x2}))));
    const int maxX = std::min(width_ - 1, static_cast<int>(std::ceil(std::max({x0, x1, x2}))));
    const int minY = std::max(0, static_cast<int>(std::floor(std::min({y0, y1, y2}))));
    const int maxY = std::min(height_ - 1, static_cast<int>(std::ceil(std::max({y0, y1, y2}))));
    // Twice the signed area of the triangle a, b, p; the sign tells on which side of the line from
    // a to b the point lies.
    auto edge = [](float ax, float ay, float bx, float by, float px, float py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    const float area = edge(x0, y0, x1, y1, x2, y2);
    // Corners on one line enclose nothing, and the divisions below would be by zero.
    if (area == 0) return;
    for (int y = minY; y <= maxY; ++y)
        for (int x = minX; x <= maxX; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Dividing by the whole area makes the weights positive inside for either corner
            // order. For (0,0), (10,0), (0,10) the area term is 100, and the point (2.5, 2.5) gets
            // 0.5, 0.25 and 0.25. A centre exactly on an edge counts as inside, and the edges are
            // hard, not softened.
            const float w0 = edge(x1, y1, x2, y2, px, py) / area, w1 = edge(x2, y2, x0, y0, px, py) / area,
                        w2 = edge(x0, y0, x1, y1, px, py) / area;
            if (w0 >= 0 && w1 >= 0 && w2 >= 0) Blend(x, y, c);
        }
}

int RgbaImage::TextWidth(const std::string& text, int scale) {
    // Each character takes 6 columns, 5 for the glyph and 1 for the gap, and the last gap is left
    // off: 10 characters at scale 2 give 120 - 2 = 118.
    return text.empty() ? 0 : static_cast<int>(text.size()) * 6 * scale - scale;
}

// x and y are the top left corner of the first glyph. The result is the advance with the last gap
// included, so 3 characters at scale 2 return 36 where TextWidth gives 34.
int RgbaImage::DrawText(const std::string& text, int x, int y, int scale, Rgba c, std::size_t maxChars) {
    int pen = x;
    std::size_t drawn = 0;
    for (char ch : text) {
        // Counts characters without a glyph too; with maxChars 2 the loop ends at the third
        // character.
        if (drawn++ >= maxChars) break;
        if (const Glyph* g = Find(ch)) {
            // Column 0 tests the leftmost bit, 0x10, and each set bit becomes a scale x scale
            // square: at scale 3, column 2 starts 6 pixels right of the pen.
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g->rows[row] & (0x10 >> col)) FillRect(pen + col * scale, y + row * scale, scale, scale, c);
        }
        // Outside the glyph test, so a space or an unknown character leaves a blank cell.
        pen += 6 * scale;
    }
    return pen - x;
}

}  // namespace engine
