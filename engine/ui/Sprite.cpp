/*
 * Creates sprites by resource lookup, from raw pixels or as a bare name and size, and checks new
 * pixel data before any of it is stored.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

bool Sprite::SetPixels(int w, int h, std::vector<std::uint8_t> rgba) {
    // The sign tests come first because a negative size would turn huge in the cast. A 16x16
    // picture needs 1024 bytes; on a mismatch the sprite keeps its old state.
    if (w <= 0 || h <= 0 || rgba.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) {
        Log::Error(
            Log::Cat("Sprite \"", name, "\": ", rgba.size(), " bytes do not make a ", w, "x", h, " RGBA picture"));
        return false;
    }
    width = w;
    height = h;
    // A new buffer replaces the old one, so anyone still holding the old pixels can keep reading
    // them.
    pixels = std::make_shared<const std::vector<std::uint8_t>>(std::move(rgba));
    ++version;
    return true;
}

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    auto sprite = Resources::LoadAsset<Sprite>(path);
    if (!sprite) Log::Warning(Log::Cat("Sprite not found: ", path));
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromPixels(const std::string& name, int w, int h, std::vector<std::uint8_t> rgba) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    if (!s->SetPixels(w, h, std::move(rgba))) return nullptr;
    return s;
}

std::shared_ptr<Sprite> Sprite::Named(const std::string& name, int w, int h) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->path = name;
    s->width = w;
    s->height = h;
    return s;
}

}  // namespace engine
