// PNG files for screenshots and pictures, through libpng. A write goes to a fresh temporary file
// (created exclusively, never through a link, mode 0600) that is synced and renamed over the
// target only once complete, so a failed write never leaves a broken picture and a link planted
// beside the target is never followed.
#pragma once
#include <optional>
#include <string>

#include "engine/render/Bitmap.h"

namespace engine {

class Png {
public:
    // "" on success, else the reason (also written to the console as an error).
    static std::string Write(const std::string& path, const Bitmap& bitmap);
    static std::optional<Bitmap> Read(const std::string& path);
};

}  // namespace engine
