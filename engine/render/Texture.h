// A picture the renderer can sample: CPU pixels (straight-alpha RGBA8) plus sampling settings.
// The GPU copy is made on first use and refreshed whenever `MarkChanged` bumps the version; a
// texture has a process-unique id so that renderers can cache by it safely.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"

namespace engine {

class Texture {
public:
    Texture();
    explicit Texture(Bitmap bitmap, std::string name = "");

    std::string name;
    Bitmap bitmap;
    bool linearFilter = true;  // false: nearest (pixel art)
    bool repeat = false;       // wrap (tiling floors) instead of clamp
    bool mipmaps = true;

    int width() const { return bitmap.width; }
    int height() const { return bitmap.height; }
    std::uint64_t id() const { return id_; }
    std::uint32_t version() const { return version_; }
    // Call after editing the pixels or settings.
    void MarkChanged() { ++version_; }

    // A shared 1x1 white texture (materials without a picture sample it).
    static std::shared_ptr<Texture> White();

private:
    std::uint64_t id_;
    std::uint32_t version_ = 1;
};

}  // namespace engine
