/*
 * Packs glyphs and small sprites into one texture on first request and answers later requests from
 * maps. Both Get overloads look up the entry, ask Place for room, copy the pixels, widen the dirty
 * rows and store the texture coordinates. If there is no room they call Reset, which empties the
 * maps and the picture, and try once more. Reset therefore invalidates every pointer and
 * coordinate handed out before it, which callers detect through the generation.
 */
#include "engine/render/UiAtlas.h"

#include <algorithm>

#include "engine/render/TextLayout.h"
#include "engine/ui/Sprite.h"

namespace engine {

namespace {
constexpr int kPad = 1;
constexpr int kMaxSize = 4096;
constexpr int kWhite = 4;
}  // namespace

UiAtlas::UiAtlas(int size) { Reset(std::clamp(size, 64, kMaxSize)); }

void UiAtlas::Reset(int size) {
    // Clear areas are white with zero alpha, so filtering at a glyph's edge fades its alpha
    // without darkening its colour.
    Bitmap b(size, size, {255, 255, 255, 0});
    for (int y = 0; y < kWhite; ++y)
        for (int x = 0; x < kWhite; ++x) b.Set(x, y, {255, 255, 255, 255});
    if (!texture_) {
        texture_ = std::make_shared<Texture>(std::move(b), "UiAtlas");
        texture_->mipmaps = false;
    } else {
        // The Texture object stays the same, so holders of the shared pointer see the new picture.
        texture_->bitmap = std::move(b);
        texture_->MarkChanged();
    }
    whiteUv_ = glm::vec2(kWhite * 0.5f / size);
    glyphs_.clear();
    empty_.clear();
    sprites_.clear();
    shelfX_ = kWhite + kPad;
    shelfY_ = 0;
    shelfH_ = kWhite;
    ++generation_;
    dirtyMin_ = 0;
    dirtyMax_ = size;
}

// Fills a shelf from left to right, then opens the next one below the tallest entry. At size 64,
// two 30x10 entries do not share the first shelf: the first takes x 5 and moves the shelf to 36,
// and 36 + 30 + 1 exceeds 64, so the second lands at (0, 11).
bool UiAtlas::Place(int w, int h, int& x, int& y) {
    const int size = texture_->width();
    if (w + kPad > size || h + kPad > size) return false;
    if (shelfX_ + w + kPad > size) {
        shelfY_ += shelfH_ + kPad;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (shelfY_ + h + kPad > size) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPad;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

const AtlasGlyph* UiAtlas::Get(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite || !sprite->pixels || sprite->width <= 0 || sprite->height <= 0 || sprite->width > kMaxSpriteSide ||
        sprite->height > kMaxSpriteSide ||
        sprite->pixels->size() != static_cast<std::size_t>(sprite->width) * sprite->height * 4)
        return nullptr;
    auto it = sprites_.find(sprite.get());
    // The lock check guards against a new sprite at an old address, the version check against
    // edited pixels.
    if (it != sprites_.end() && it->second.sprite.lock() == sprite && it->second.version == sprite->version)
        return &it->second.place;
    constexpr int kEdge = 2;  // extruded border on each side
    const int w = sprite->width, h = sprite->height;
    int x = 0, y = 0;
    if (!Place(w + 2 * kEdge, h + 2 * kEdge, x, y)) {
        const int bigger = texture_->width() * 2;
        Reset(bigger > kMaxSize ? texture_->width() : bigger);
        if (!Place(w + 2 * kEdge, h + 2 * kEdge, x, y)) return nullptr;
    }
    Bitmap& b = texture_->bitmap;
    const std::uint8_t* src = sprite->pixels->data();
    for (int row = -kEdge; row < h + kEdge; ++row)
        for (int col = -kEdge; col < w + kEdge; ++col) {
            // Clamping repeats the nearest edge pixel into the border: for a width of 16, columns
            // -2 and -1 copy column 0, and 16 and 17 copy column 15.
            const int sx = std::clamp(col, 0, w - 1), sy = std::clamp(row, 0, h - 1);
            const std::uint8_t* p = src + (static_cast<std::size_t>(sy) * w + sx) * 4;
            b.Set(x + kEdge + col, y + kEdge + row, {p[0], p[1], p[2], p[3]});
        }
    texture_->MarkChanged();
    dirtyMin_ = std::min(dirtyMin_, y);
    dirtyMax_ = std::max(dirtyMax_, y + h + 2 * kEdge);
    const float s = static_cast<float>(texture_->width());
    // Map nodes do not move when others are added, so the returned pointer lasts until Reset
    // clears the map.
    SpriteEntry& e = sprites_[sprite.get()];
    e.sprite = sprite;
    e.version = sprite->version;
    e.place.uvMin = glm::vec2(x + kEdge, y + kEdge) / s;
    e.place.uvMax = glm::vec2(x + kEdge + w, y + kEdge + h) / s;
    e.place.metrics = {0, 0, 0, w, h};
    return &e.place;
}

const AtlasGlyph* UiAtlas::Get(char32_t cp, int px, bool bold) {
    const auto key = std::make_tuple(cp, px, bold);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    if (empty_.count(key)) return nullptr;
    GlyphBitmap g;
    if (!FontFor(bold).Render(cp, px, g) || g.metrics.width == 0 || g.metrics.height == 0) {
        // Remembering the miss avoids rendering the glyph again on each request; Reset forgets it.
        empty_[key] = true;
        return nullptr;
    }
    int x = 0, y = 0;
    if (!Place(g.metrics.width, g.metrics.height, x, y)) {
        const int bigger = texture_->width() * 2;
        if (bigger > kMaxSize) {
            Reset(texture_->width());  // start over: only the glyphs in use come back
        } else {
            Reset(bigger);
        }
        if (!Place(g.metrics.width, g.metrics.height, x, y)) {
            empty_[key] = true;
            return nullptr;
        }
    }
    Bitmap& b = texture_->bitmap;
    for (int row = 0; row < g.metrics.height; ++row)
        for (int col = 0; col < g.metrics.width; ++col)
            b.Set(x + col, y + row, {255, 255, 255, g.coverage[static_cast<std::size_t>(row) * g.metrics.width + col]});
    texture_->MarkChanged();
    dirtyMin_ = std::min(dirtyMin_, y);
    dirtyMax_ = std::max(dirtyMax_, y + g.metrics.height);
    const float s = static_cast<float>(texture_->width());
    AtlasGlyph ag;
    ag.uvMin = glm::vec2(x, y) / s;
    ag.uvMax = glm::vec2(x + g.metrics.width, y + g.metrics.height) / s;
    ag.metrics = g.metrics;
    return &glyphs_.emplace(key, ag).first->second;
}

}  // namespace engine
