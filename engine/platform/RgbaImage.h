// A picture in memory: RGBA8 pixels, rows top to bottom, with the few drawing operations the
// procedural pictures need (fills, gradients, discs, blended shapes, text in a small pixel font).
// Drawing outside the picture is clipped, never an error.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

class RgbaImage {
public:
    RgbaImage() = default;
    RgbaImage(int width, int height, Rgba fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    std::vector<std::uint8_t>& pixels() { return pixels_; }
    Rgba At(int x, int y) const;

    void Clear(Rgba c);
    // Alpha-blends c (its alpha times `coverage`) over the pixel.
    void Blend(int x, int y, Rgba c, float coverage = 1.0f);
    void FillRect(int x, int y, int w, int h, Rgba c);
    void VerticalGradient(Rgba top, Rgba bottom);
    void FillDisc(float cx, float cy, float radius, Rgba c);
    void FillRoundedRect(int x, int y, int w, int h, float radius, Rgba c);
    void FillTriangle(float x0, float y0, float x1, float y1, float x2, float y2, Rgba c);
    // Upper-case letters, digits and a little punctuation in a 5x7 font, `scale` pixels per dot.
    // Returns the width drawn.
    int DrawText(const std::string& text, int x, int y, int scale, Rgba c, std::size_t maxChars = std::string::npos);
    static int TextWidth(const std::string& text, int scale);

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
