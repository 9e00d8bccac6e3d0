// PNG reading and writing through libpng's simplified API; writes go through a stdio stream on
// an exclusively created temporary file.
#include "engine/render/Png.h"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/SafeFile.h"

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
    // The error_code overload reports a failed lookup as false instead of throwing, so a target
    // that does not exist yet passes.
    if (std::filesystem::is_directory(path, ec)) return Fail("PNG " + path + ": is a folder");

    std::string error;
    TempFile temp = CreateTempFileFor(path, &error);
    if (temp.fd < 0) return Fail("PNG " + path + ": cannot write (" + error + ")");
    // From here the stream owns the descriptor and fclose closes it; only when fdopen fails must
    // it be closed by hand.
    std::FILE* out = ::fdopen(temp.fd, "wb");
    if (!out) {
        // Saved first, because close and unlink may overwrite errno.
        const int err = errno;
        ::close(temp.fd);
        ::unlink(temp.path.c_str());
        return Fail("PNG " + path + ": cannot write (" + std::strerror(err) + ")");
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.width);
    image.height = static_cast<png_uint_32>(bitmap.height);
    image.format = PNG_FORMAT_RGBA;
    // The first 0 keeps 8-bit samples as they are; the second, the row stride, means tightly
    // packed rows, top row first.
    const bool written = png_image_write_to_stdio(&image, out, 0, bitmap.pixels.data(), 0, nullptr) != 0;
    // An empty reason means success so far; each later step fills it only on failure.
    std::string why = written ? "" : image.message;
    png_image_free(&image);
    // The data must be on disk before the rename makes it the picture.
    if (written && (std::fflush(out) != 0 || ::fsync(::fileno(out)) != 0)) why = std::strerror(errno);
    // The stream is closed even after an error, but a close failure never replaces an earlier
    // reason.
    if (std::fclose(out) != 0 && why.empty()) why = std::strerror(errno);
    if (!why.empty()) {
        ::unlink(temp.path.c_str());
        return Fail("PNG " + path + ": cannot write (" + why + ")");
    }
    if (::rename(temp.path.c_str(), path.c_str()) != 0) {
        why = std::strerror(errno);
        ::unlink(temp.path.c_str());
        return Fail("PNG " + path + ": cannot write (" + why + ")");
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
    // Set between the two read calls, this makes libpng convert any colour type to four 8-bit
    // channels, so a 10 x 10 picture needs 400 bytes.
    image.format = PNG_FORMAT_RGBA;
    Bitmap out(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        Log::Error("PNG " + path + ": cannot read (" + image.message + ")");
        png_image_free(&image);
        return std::nullopt;
    }
    // No png_image_free is needed here, since a finished read releases libpng's state itself.
    return out;
}

}  // namespace engine
