#include "engine/render/Svg.h"

#include <librsvg/rsvg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Png.h"
#include "engine/storage/Paths.h"
#include "engine/ui/Sprite.h"

namespace engine {

namespace {

constexpr int kMaxSide = 4096;

RsvgHandle* Open(const std::string& data, const std::string& name) {
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(data.data()), data.size(), &err);
    if (!h) {
        Log::Error(Log::Cat("Picture ", name, " is not a valid SVG: ", err ? err->message : "unknown error"));
        if (err) g_error_free(err);
    }
    return h;
}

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

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

glm::ivec2 Svg::IntrinsicSize(const std::string& data) {
    RsvgHandle* h = Open(data, "SVG");
    if (!h) return {0, 0};
    const glm::dvec2 s = SizeOf(h);
    g_object_unref(h);
    return {static_cast<int>(std::ceil(s.x)), static_cast<int>(std::ceil(s.y))};
}

std::optional<Bitmap> Svg::Rasterize(const std::string& data, int width, int height, float scale,
                                     const std::string& name) {
    RsvgHandle* h = Open(data, name);
    if (!h) return std::nullopt;
    const glm::dvec2 natural = SizeOf(h);
    if (!(scale > 0) || !std::isfinite(scale)) scale = 1.0f;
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
    GError* err = nullptr;
    const bool ok = rsvg_handle_render_document(h, cr, &viewport, &err);
    cairo_destroy(cr);
    g_object_unref(h);
    if (!ok) {
        Log::Error(Log::Cat("Picture ", name, " cannot be drawn: ", err ? err->message : "unknown error"));
        if (err) g_error_free(err);
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    cairo_surface_flush(surface);

    // Cairo keeps premultiplied native-endian ARGB words; bitmaps are straight RGBA bytes.
    Bitmap out(width, height);
    const unsigned char* src = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(src + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            auto un = [a](unsigned c) { return static_cast<std::uint8_t>(a ? std::min(255u, (c * 255 + a / 2) / a) : 0); };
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

std::shared_ptr<Sprite> Svg::LoadSprite(const std::string& path, float pictureScale) {
    auto endsWith = [&](const char* ext) {
        const std::size_t n = std::char_traits<char>::length(ext);
        return path.size() >= n && path.compare(path.size() - n, n, ext) == 0;
    };
    std::optional<Bitmap> bitmap;
    if (endsWith(".svg")) {
        if (auto file = Paths::FindAsset(path)) bitmap = RasterizeFile(file->string(), 0, 0, pictureScale);
    } else if (endsWith(".png")) {
        if (auto file = Paths::FindAsset(path)) bitmap = Png::Read(file->string());
    } else if (auto file = Paths::FindAsset(path + ".svg")) {
        bitmap = RasterizeFile(file->string(), 0, 0, pictureScale);
    } else if (auto png = Paths::FindAsset(path + ".png")) {
        bitmap = Png::Read(png->string());
    }
    if (!bitmap) return nullptr;
    const std::string name = std::filesystem::path(path).stem().string();
    auto sprite = Sprite::FromPixels(name, bitmap->width, bitmap->height, std::move(bitmap->pixels));
    if (sprite) sprite->path = path;
    return sprite;
}

void Svg::RegisterSpriteProvider(float pictureScale) {
    Resources::RegisterProvider<Sprite>([pictureScale](const std::string& path) { return LoadSprite(path, pictureScale); });
}

}  // namespace engine
