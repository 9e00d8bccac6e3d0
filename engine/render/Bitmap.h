// A CPU picture: width x height RGBA8 pixels, straight (not premultiplied) alpha, top row first.
// The common currency of SVG rasterising, PNG files, screenshots and texture uploads.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4

    Bitmap() = default;
    Bitmap(int w, int h, glm::u8vec4 fill = {0, 0, 0, 0});

    bool empty() const { return width <= 0 || height <= 0; }
    glm::u8vec4 At(int x, int y) const;
    void Set(int x, int y, glm::u8vec4 c);
    void FlipVertically();
};

}  // namespace engine
