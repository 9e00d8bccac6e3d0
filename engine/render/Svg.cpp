/*
 * Draws SVG data into bitmaps and keeps the source of sprites made from it, so that they can be
 * drawn again at a larger size. LoadSprite finds the asset, rasterises it or reads a PNG, and
 * passes SVG text to RememberSource; Sharper later finds that text by the sprite's address and
 * calls Rasterize again. The table behind Sources() is shared by those two and lives as long as
 * the program. Failure comes back as an empty optional, a null sprite or, from Sharper, the sprite
 * that was passed in.
 */
#include "engine/render/Svg.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Png.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Sprite.h"

namespace engine {

namespace {

// Longest side Rasterize accepts, checked before the surface is allocated.
constexpr int kMaxSide = 4096;

// The caller owns the returned handle and must release it with g_object_unref. Null means the
// error has already been logged.
RsvgHandle* Open(const std::string& data, const std::string& name) {
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(data.data()), data.size(), &err);
    if (!h) {
        Log::Error(Log::Cat("Picture ", name, " is not a valid SVG: ", err ? err->message : "unknown error"));
        if (err) g_error_free(err);
    }
    return h;
}

// Tries the size in pixels, then the viewBox, then falls back to 64 by 64. A picture with only a
// 24 by 24 viewBox gives {24, 24}. Both sides are always above zero, which the divisions in
// Rasterize rely on.
glm::dvec2 SizeOf(RsvgHandle* h) {
    double w = 0, hh = 0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hh) && w > 0 && hh > 0) return {w, hh};
    gboolean hasW = FALSE, hasH = FALSE, hasViewBox = FALSE;
    RsvgLength lw, lh;
    RsvgRectangle vb;
    rsvg_handle_get_intrinsic_dimensions(h, &hasW, &lw, &hasH, &lh, &hasViewBox, &vb);
    if (hasViewBox && vb.width > 0 && vb.height > 0) return {vb.width, vb.height};
    return {64, 64};
}

// Only a file that cannot be opened gives nothing; an empty file gives an empty string.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

// Rounds up as Rasterize does, so a 16.2 by 10 picture reports 17 by 10.
glm::ivec2 Svg::IntrinsicSize(const std::string& data) {
    RsvgHandle* h = Open(data, "SVG");
    if (!h) return {0, 0};
    const glm::dvec2 s = SizeOf(h);
    g_object_unref(h);
    return {static_cast<int>(std::ceil(s.x)), static_cast<int>(std::ceil(s.y))};
}

std::optional<Bitmap> Svg::Rasterize(const std::string& data, int width, int height, float scale,
                                     const std::string& name, bool stretch) {
    RsvgHandle* h = Open(data, name);
    if (!h) return std::nullopt;
    const glm::dvec2 natural = SizeOf(h);
    // Written as !(scale > 0) so that NaN is caught as well as zero and negatives.
    if (!(scale > 0) || !std::isfinite(scale)) scale = 1.0f;
    // scale matters only when neither side is given: 24 by 16 at 1.5 becomes 36 by 24. With one
    // side given the other follows the aspect, so a height of 32 gives a width of 48.
    if (width <= 0 && height <= 0) {
        width = static_cast<int>(std::ceil(natural.x * scale));
        height = static_cast<int>(std::ceil(natural.y * scale));
    } else if (width <= 0) {
        width = static_cast<int>(std::ceil(height * natural.x / natural.y));
    } else if (height <= 0) {
        height = static_cast<int>(std::ceil(width * natural.y / natural.x));
    }
    if (width > kMaxSide || height > kMaxSide) {
        Log::Error(Log::Cat("Picture ", name, " is too large to draw (", width, " x ", height, ")"));
        g_object_unref(h);
        return std::nullopt;
    }
    width = std::max(width, 1);
    height = std::max(height, 1);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    // librsvg fits the picture into the viewport keeping its aspect. To fill both sides, the
    // viewport takes the natural size and cairo scales each axis: 20 by 10 into 40 by 40 is scaled
    // by 2 and 4.
    if (stretch) {
        cairo_scale(cr, width / natural.x, height / natural.y);
        viewport = {0, 0, natural.x, natural.y};
    }
    GError* err = nullptr;
    const bool ok = rsvg_handle_render_document(h, cr, &viewport, &err);
    // The context and the handle are finished with whether or not drawing worked, so they are
    // released before the check. The surface stays, as its pixels are read below.
    cairo_destroy(cr);
    g_object_unref(h);
    if (!ok) {
        Log::Error(Log::Cat("Picture ", name, " cannot be drawn: ", err ? err->message : "unknown error"));
        if (err) g_error_free(err);
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    // Cairo requires a flush before the surface's memory is read directly.
    cairo_surface_flush(surface);

    // Cairo keeps premultiplied native-endian ARGB words; bitmaps are straight RGBA bytes.
    Bitmap out(width, height);
    const unsigned char* src = cairo_image_surface_get_data(surface);
    // Rows are stepped by cairo's stride in bytes, which need not equal width * 4.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(src + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            // Undoes the premultiplication with rounding: c = 64 at a = 128 gives (16320 + 64) /
            // 128 = 128. Alpha 0 gives 0 instead of dividing by zero, and the cap keeps a channel
            // slightly above its alpha from wrapping past 255.
            auto un = [a](unsigned c) {
                return static_cast<std::uint8_t>(a ? std::min(255u, (c * 255 + a / 2) / a) : 0);
            };
            out.Set(x, y, {un(r), un(g), un(b), static_cast<std::uint8_t>(a)});
        }
    }
    cairo_surface_destroy(surface);
    return out;
}

std::optional<Bitmap> Svg::RasterizeFile(const std::string& path, int width, int height, float scale) {
    auto data = ReadFile(path);
    if (!data) {
        Log::Error("Picture " + path + " cannot be read");
        return std::nullopt;
    }
    return Rasterize(*data, width, height, scale, path);
}

namespace {

// What Sharper needs to redraw a sprite. The table is keyed by address, which a later sprite may
// reuse, so the weak pointer tells whether the entry still belongs to the sprite asked about.
struct Source {
    std::weak_ptr<Sprite> sprite;
    std::uint64_t version = 0;
    std::string data;
    std::map<std::pair<int, int>, std::shared_ptr<Sprite>> sharper;  // by half-octave steps
};

std::map<const Sprite*, Source>& Sources() {
    static std::map<const Sprite*, Source> sources;
    return sources;
}

// Half-octave steps: 0 -> 1x, 1 -> 1.41x, 2 -> 2x, 3 -> 2.83x ...
int Step(float scale) { return scale <= 1.15f ? 0 : static_cast<int>(std::ceil(std::log2(scale) * 2.0f - 0.05f)); }

}  // namespace

// Call this once the sprite has its final pixels: the version recorded here must still match when
// Sharper looks, or the source is ignored.
void Svg::RememberSource(const std::shared_ptr<Sprite>& sprite, std::string svgData) {
    if (!sprite) return;
    auto& all = Sources();
    // Forget sprites that are gone, so the table stays as large as the pictures in use.
    for (auto it = all.begin(); it != all.end();) it = it->second.sprite.expired() ? all.erase(it) : std::next(it);
    Source& s = all[sprite.get()];
    // Starts from an empty entry, so copies drawn from an earlier source are dropped.
    s = Source{};
    s.sprite = sprite;
    s.version = sprite->version;
    s.data = std::move(svgData);
}

std::shared_ptr<Sprite> Svg::Sharper(const std::shared_ptr<Sprite>& sprite, glm::vec2 scale) {
    if (!sprite || !(scale.x > 0) || !(scale.y > 0)) return sprite;
    auto& all = Sources();
    auto it = all.find(sprite.get());
    if (it == all.end() || it->second.sprite.lock() != sprite || it->second.version != sprite->version) return sprite;
    constexpr int kMaxSide = 2048;
    // A scale of 1.5 gives ceil(1.17 - 0.05) = 2, a copy at 2x. The loops then lower each axis
    // until it fits: 600 pixels at step 4 would be 2400, so step 3 with 1697 is used. The small
    // slack in Step keeps a scale just over 1.41 at step 1.
    int sx = Step(scale.x), sy = Step(scale.y);
    while (sx > 0 && sprite->width * std::exp2(sx * 0.5f) > kMaxSide) --sx;
    while (sy > 0 && sprite->height * std::exp2(sy * 0.5f) > kMaxSide) --sy;
    if (sx == 0 && sy == 0) return sprite;
    Source& src = it->second;
    // Creates an empty slot on the first request for these steps; each path below fills it.
    auto& cached = src.sharper[{sx, sy}];
    if (cached) return cached;
    // Measured from the sprite's pixels, not the SVG's own size, so an icon loaded at twice its
    // size is enlarged from there.
    const int w = static_cast<int>(std::ceil(sprite->width * std::exp2(sx * 0.5f)));
    const int h = static_cast<int>(std::ceil(sprite->height * std::exp2(sy * 0.5f)));
    // Stretched because the axes may have different steps, and the copy must cover the same
    // texture coordinates as the sprite.
    auto bitmap = Rasterize(src.data, w, h, 1.0f, sprite->path.empty() ? sprite->name : sprite->path, true);
    if (!bitmap) {
        cached = sprite;  // do not try again every frame
        return sprite;
    }
    cached = Sprite::FromPixels(sprite->name, bitmap->width, bitmap->height, std::move(bitmap->pixels));
    if (!cached) {
        cached = sprite;
        return sprite;
    }
    cached->path = sprite->path;
    // The border keeps its place in texture terms: measured in the copy's pixels.
    const float kx = static_cast<float>(w) / sprite->width, ky = static_cast<float>(h) / sprite->height;
    // Uses the real ratio of sizes, as rounding up shifts it: 10 pixels at step 1 become 15, so a
    // left border of 2 becomes 3.
    cached->border = {sprite->border.left * kx, sprite->border.top * ky, sprite->border.right * kx,
                      sprite->border.bottom * ky};
    return cached;
}

// An extension in the path picks that file alone; otherwise .svg is tried before .png. The match
// is case-sensitive. pictureScale has no effect on a PNG.
std::shared_ptr<Sprite> Svg::LoadSprite(const std::string& path, float pictureScale) {
    auto endsWith = [&](const char* ext) {
        const std::size_t n = std::char_traits<char>::length(ext);
        return path.size() >= n && path.compare(path.size() - n, n, ext) == 0;
    };
    std::optional<Bitmap> bitmap;
    std::optional<std::string> svg;
    // Keeps the text in svg as well as the bitmap, since the source is remembered only after the
    // sprite exists.
    auto fromSvg = [&](const std::filesystem::path& file) {
        svg = ReadFile(file.string());
        if (!svg) Log::Error("Picture " + file.string() + " cannot be read");
        else bitmap = Rasterize(*svg, 0, 0, pictureScale, file.string());
    };
    if (endsWith(".svg")) {
        if (auto file = Paths::FindAsset(path)) fromSvg(*file);
    } else if (endsWith(".png")) {
        if (auto file = Paths::FindAsset(path)) bitmap = Png::Read(file->string());
    } else if (auto file = Paths::FindAsset(path + ".svg")) {
        fromSvg(*file);
    } else if (auto png = Paths::FindAsset(path + ".png")) {
        bitmap = Png::Read(png->string());
    }
    if (!bitmap) return nullptr;
    const std::string name = std::filesystem::path(path).stem().string();
    auto sprite = Sprite::FromPixels(name, bitmap->width, bitmap->height, std::move(bitmap->pixels));
    if (!sprite) return nullptr;
    sprite->path = path;
    // PNG sprites get no entry, so Sharper returns them unchanged.
    if (svg) RememberSource(sprite, std::move(*svg));
    return sprite;
}

void Svg::RegisterSpriteProvider(float pictureScale) {
    // The scale is captured by value because the provider is called after this function has
    // returned.
    Resources::RegisterProvider<Sprite>(
        [pictureScale](const std::string& path) { return LoadSprite(path, pictureScale); });
}

}  // namespace engine
