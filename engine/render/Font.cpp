/*
 * Loads font faces through FreeType and answers metrics, kerning and glyph coverage at a given
 * pixel size. One face serves all sizes, so the queries go through SetSize before they read
 * size-dependent data. When a face or glyph is unavailable, the metrics fall back to rough
 * proportions of the pixel size, while Render returns false. Metrics, kerning and line values are
 * cached per size, but Render works afresh at each call.
 */
#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
FT_Library Library() {
    // Runs once; a failure is kept as null, so the error is logged a single time and later loads
    // do not retry.
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) {
            Log::Error("FreeType cannot start: text will not be drawn");
            return static_cast<FT_Library>(nullptr);
        }
        return l;
    }();
    return lib;
}

constexpr int kMaxPixelSize = 512;
}  // namespace

Font::~Font() {
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::shared_ptr<Font> f(new Font());
    f->path_ = path;
    FT_Library lib = Library();
    FT_Face face = nullptr;
    if (!lib || FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
        Log::Error("Font " + path + " cannot be read: text is measured roughly and not drawn");
        return f;  // an unloaded font still answers metrics
    }
    f->face_ = face;
    return f;
}

std::shared_ptr<Font> Font::Regular() {
    // Loaded at the first call and shared from then on, even when the load failed.
    static std::shared_ptr<Font> f = Load(RegularPath());
    return f;
}

std::shared_ptr<Font> Font::Bold() {
    static std::shared_ptr<Font> f = Load(BoldPath());
    return f;
}

// False means the face cannot be used at this size. Sizes are clamped to 1..512, so a request for
// 600 is served at 512.
bool Font::SetSize(int pixelSize) {
    if (!face_) return false;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (currentSize_ == pixelSize) return true;
    if (FT_Set_Pixel_Sizes(static_cast<FT_Face>(face_), 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
    currentSize_ = pixelSize;
    return true;
}

const Font::SizeMetrics& Font::Sizes(int pixelSize) {
    auto it = sizes_.find(pixelSize);
    if (it != sizes_.end()) return it->second;
    // Estimates for a font without a face: at 16 pixels, 14.88 up, 3.84 down and 18.72 per line.
    SizeMetrics m{0.93f * pixelSize, -0.24f * pixelSize, 1.17f * pixelSize};
    if (SetSize(pixelSize)) {
        const FT_Size_Metrics& sm = static_cast<FT_Face>(face_)->size->metrics;
        // FreeType gives these in 1/64 pixel.
        m = {sm.ascender / 64.0f, sm.descender / 64.0f, sm.height / 64.0f};
    }
    return sizes_.emplace(pixelSize, m).first->second;
}

float Font::Ascender(int pixelSize) { return Sizes(pixelSize).ascender; }
float Font::Descender(int pixelSize) { return Sizes(pixelSize).descender; }
float Font::LineHeight(int pixelSize) { return Sizes(pixelSize).lineHeight; }

GlyphMetrics Font::Metrics(char32_t cp, int pixelSize) {
    const auto key = std::make_pair(cp, pixelSize);
    if (auto it = metrics_.find(key); it != metrics_.end()) return it->second;
    GlyphMetrics m;
    m.advance = cp == U' ' ? 0.32f * pixelSize : 0.55f * pixelSize;
    if (SetSize(pixelSize)) {
        FT_Face face = static_cast<FT_Face>(face_);
        if (FT_Load_Char(face, cp, FT_LOAD_TARGET_LIGHT) == 0) {
            const FT_GlyphSlot g = face->glyph;
            m.advance = g->advance.x / 64.0f;
            m.left = static_cast<int>(std::floor(g->metrics.horiBearingX / 64.0f));
            m.top = static_cast<int>(std::ceil(g->metrics.horiBearingY / 64.0f));
            // Left is rounded down, so the glyph may touch one column more than its rounded-up
            // width. Starting at 0.5 and 3.75 wide, it ends at 4.25 and needs 5 columns, which is
            // 4 + 1.
            m.width = static_cast<int>(std::ceil(g->metrics.width / 64.0f)) + 1;
            m.height = static_cast<int>(std::ceil(g->metrics.height / 64.0f)) + 1;
        }
    }
    // Estimates are cached too, so a glyph that failed to load is not tried again.
    metrics_[key] = m;
    return m;
}

float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
    if (!face_ || !FT_HAS_KERNING(static_cast<FT_Face>(face_))) return 0;
    const auto key = std::make_tuple(left, right, pixelSize);
    if (auto it = kerning_.find(key); it != kerning_.end()) return it->second;
    float k = 0;
    if (SetSize(pixelSize)) {
        FT_Face face = static_cast<FT_Face>(face_);
        FT_Vector v{};
        if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right), FT_KERNING_DEFAULT,
                           &v) == 0)
            k = v.x / 64.0f;
    }
    kerning_[key] = k;
    return k;
}

bool Font::Render(char32_t cp, int pixelSize, GlyphBitmap& out) {
    // Cleared first, so a failed call leaves no old glyph in out.
    out = {};
    if (!SetSize(pixelSize)) return false;
    FT_Face face = static_cast<FT_Face>(face_);
    if (FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return false;
    const FT_GlyphSlot g = face->glyph;
    const FT_Bitmap& bm = g->bitmap;
    out.metrics.advance = g->advance.x / 64.0f;
    out.metrics.left = g->bitmap_left;
    out.metrics.top = g->bitmap_top;
    out.metrics.width = static_cast<int>(bm.width);
    out.metrics.height = static_cast<int>(bm.rows);
    out.coverage.resize(static_cast<std::size_t>(bm.width) * bm.rows);
    for (unsigned y = 0; y < bm.rows; ++y) {
        // Rows may be padded, so the source steps by pitch while coverage is packed at width bytes
        // per row.
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        std::copy(row, row + bm.width, out.coverage.begin() + static_cast<std::ptrdiff_t>(y) * bm.width);
    }
    return true;
}

}  // namespace engine
