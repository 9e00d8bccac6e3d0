// A picture the UI draws: its name or resource path, its size in pixels, optional RGBA8 pixels
// (shared, rows top to bottom), a 9-slice border, and an opaque handle the renderer may fill with
// its texture id. Sprites are shared assets: Sprite::Load goes through Resources::LoadAsset, so
// whoever can make pictures (the renderer rasterising SVG files, a test) registers a provider.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Widths of the fixed edges of a 9-slice picture, in sprite pixels.
struct SpriteBorder {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool IsZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

class Sprite {
public:
    std::string name;
    std::string path;
    int width = 0;
    int height = 0;
    // width * height * 4 bytes, or null for a picture the renderer loads itself (by path).
    std::shared_ptr<const std::vector<std::uint8_t>> pixels;
    SpriteBorder border;
    // The renderer's texture for this sprite (0: none yet). The UI never reads it.
    std::uint64_t rendererHandle = 0;
    // Grows whenever the pixels are replaced, so a renderer knows to upload them again.
    std::uint64_t version = 0;

    glm::vec2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }

    // Replaces the pixels; refused (with an error line) when the byte count does not match.
    bool SetPixels(int w, int h, std::vector<std::uint8_t> rgba);

    // A sprite by resource path; a warning and nothing when no provider knows the path.
    static std::shared_ptr<Sprite> Load(const std::string& path);
    // A sprite made in code (a solid colour, a generated picture).
    static std::shared_ptr<Sprite> FromPixels(const std::string& name, int w, int h, std::vector<std::uint8_t> rgba);
    // A picture without pixels: name and size only (tests, or a renderer that loads by name).
    static std::shared_ptr<Sprite> Named(const std::string& name, int w, int h);
};

}  // namespace engine
