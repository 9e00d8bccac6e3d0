// One RGBA picture holding every glyph the UI drew so far (white, coverage in alpha), a small
// solid white patch and the small sprites (icons), so plain colours, text and icons share one
// texture and batch together. Entries are packed on shelves as they are first asked for; sprites
// get an extruded edge so filtering never bleeds in a neighbour. When the picture is full it
// starts over at twice the size (up to 4096), bumping `generation` so callers that hold old
// places rebuild.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>

#include <glm/glm.hpp>

#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite;

struct AtlasGlyph {
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // 0..1, y down
    GlyphMetrics metrics;                // bitmap placement in pixels
};

class UiAtlas {
public:
    explicit UiAtlas(int size = 1024);

    // Null for a glyph with no pixels (spaces) or when the font is missing.
    const AtlasGlyph* Get(char32_t codepoint, int pixelSize, bool bold);
    // A sprite's place: uv rect of its pixels. Null for sprites without pixels or larger than
    // kMaxSpriteSide, which are drawn from their own texture.
    static constexpr int kMaxSpriteSide = 256;
    const AtlasGlyph* Get(const std::shared_ptr<Sprite>& sprite);
    // Texture coordinates of the middle of the white patch.
    glm::vec2 whiteUv() const { return whiteUv_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    std::uint32_t generation() const { return generation_; }
    int glyphCount() const { return static_cast<int>(glyphs_.size()); }
    // Rows changed since the last upload ([min, max), empty when min >= max).
    int dirtyMin() const { return dirtyMin_; }
    int dirtyMax() const { return dirtyMax_; }
    void ClearDirty() {
        dirtyMin_ = texture_->height();
        dirtyMax_ = 0;
    }

private:
    void Reset(int size);
    bool Place(int w, int h, int& x, int& y);
    std::shared_ptr<Texture> texture_;
    std::map<std::tuple<char32_t, int, bool>, AtlasGlyph> glyphs_;
    std::map<std::tuple<char32_t, int, bool>, bool> empty_;
    struct SpriteEntry {
        std::weak_ptr<Sprite> sprite;  // an address reused by a new sprite is not this one
        std::uint64_t version = 0;
        AtlasGlyph place;
    };
    std::map<const Sprite*, SpriteEntry> sprites_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    glm::vec2 whiteUv_{0.0f};
    std::uint32_t generation_ = 0;
    int dirtyMin_ = 0, dirtyMax_ = 0;
};

}  // namespace engine
