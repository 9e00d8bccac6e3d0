/*
 * Converts between RGBA bitmaps and PNG files with libpng's simplified API. Write() turns down an
 * empty path, an empty picture or a folder before creating anything, then goes through a temporary
 * file that it removes on failure. Read() takes the size from the header first, then decodes into
 * a bitmap of that size.
 */
#include "engine/render/Png.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::string Fail(const std::string& why) {
    Log::Error(why);
    return why;
}
}  // namespace

std::string Png::Write(const std::string& path, const Bitmap& bitmap) {
    if (path.empty()) return Fail("Screenshot: no file name given");
    if (bitmap.empty()) return Fail("PNG " + path + ": the picture is empty");
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return Fail("PNG " + path + ": is a folder");

    // Sits beside the target so that the rename stays within one filesystem.
    const std::string tmp = path + ".tmp";
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.width);
    image.height = static_cast<png_uint_32>(bitmap.height);
    image.format = PNG_FORMAT_RGBA;
    // The row stride of 0 tells libpng that rows are packed without padding.
    if (!png_image_write_to_file(&image, tmp.c_str(), 0, bitmap.pixels.data(), 0, nullptr)) {
        std::string why = image.message;
        png_image_free(&image);
        std::filesystem::remove(tmp, ec);
        return Fail("PNG " + path + ": cannot write (" + why + ")");
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return Fail("PNG " + path + ": cannot write (" + ec.message() + ")");
    }
    return "";
}

std::optional<Bitmap> Png::Read(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        Log::Error("PNG " + path + ": cannot read (" + image.message + ")");
        png_image_free(&image);
        return std::nullopt;
    }
    // Must come after the begin call, which fills in the file's own format; libpng then converts
    // grey or palette pictures to four channels.
    image.format = PNG_FORMAT_RGBA;
    Bitmap out(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        Log::Error("PNG " + path + ": cannot read (" + image.message + ")");
        png_image_free(&image);
        return std::nullopt;
    }
    return out;
}

}  // namespace engine
