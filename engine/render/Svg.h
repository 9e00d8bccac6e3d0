// Pictures drawn from SVG with librsvg and cairo into straight-alpha RGBA bitmaps, and the
// sprite provider that turns a resource path ("Icons/Coin") into a sprite from the asset file
// "<path>.svg" (or "<path>" when it already ends in .svg, or a .png of that name). Icons are
// rasterised at `pictureScale` times their intrinsic size (the sprite's size in pixels).
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Bitmap.h"

namespace engine {

class Sprite;

class Svg {
public:
    // width/height 0: the picture's own size (times scale). Nothing (with an error line naming
    // `nameForErrors`) when the data is not a picture.
    static std::optional<Bitmap> Rasterize(const std::string& svgData, int width = 0, int height = 0,
                                           float scale = 1.0f, const std::string& nameForErrors = "SVG");
    static std::optional<Bitmap> RasterizeFile(const std::string& path, int width = 0, int height = 0,
                                               float scale = 1.0f);
    // The intrinsic size in pixels (0, 0 when unknown).
    static glm::ivec2 IntrinsicSize(const std::string& svgData);

    // Registers the Sprite provider described above (idempotent).
    static void RegisterSpriteProvider(float pictureScale = 1.0f);
    // The provider's work, for a given resource path; null when no asset matches.
    static std::shared_ptr<Sprite> LoadSprite(const std::string& path, float pictureScale = 1.0f);
};

}  // namespace engine
