/*
 * Gives each texture built by these constructors the next number from an atomic counter, and
 * creates the shared white pixel on first request.
 */
#include "engine/render/Texture.h"

#include <atomic>

namespace engine {

namespace {
std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

Texture::Texture() : id_(NextId()) {}

Texture::Texture(Bitmap b, std::string n) : name(std::move(n)), bitmap(std::move(b)), id_(NextId()) {}

std::shared_ptr<Texture> Texture::White() {
    static std::shared_ptr<Texture> white = [] {
        auto t = std::make_shared<Texture>(Bitmap(1, 1, {255, 255, 255, 255}), "White");
        // One pixel has no smaller levels to make.
        t->mipmaps = false;
        return t;
    }();
    return white;
}

}  // namespace engine
