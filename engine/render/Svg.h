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
    // `nameForErrors`) when the data is not a picture. With `stretch` the picture fills width x
    // height even where that changes its aspect (as a stretched image shows it); otherwise it is
    // fitted and centred.
    static std::optional<Bitmap> Rasterize(const std::string& svgData, int width = 0, int height = 0,
                                           float scale = 1.0f, const std::string& nameForErrors = "SVG",
                                           bool stretch = false);
    static std::optional<Bitmap> RasterizeFile(const std::string& path, int width = 0, int height = 0,
                                               float scale = 1.0f);
    // The intrinsic size in pixels (0, 0 when unknown).
    static glm::ivec2 IntrinsicSize(const std::string& svgData);

    // Sharper copies for pictures shown larger than their size: a sprite made from SVG remembers
    // its source, and Sharper() draws it again at `scale` (per axis, rounded up to half-octave
    // steps, at most 2048 pixels a side) and caches the result; the copy has the same border
    // and texture coordinates, so it stands in for the sprite anywhere. Sprites without a source,
    // whose pixels were replaced since, or shown at about their size come back unchanged.
    static void RememberSource(const std::shared_ptr<Sprite>& sprite, std::string svgData);
    static std::shared_ptr<Sprite> Sharper(const std::shared_ptr<Sprite>& sprite, glm::vec2 scale);

    // Registers the Sprite provider described above (idempotent).
    static void RegisterSpriteProvider(float pictureScale = 1.0f);
    // The provider's work, for a given resource path; null when no asset matches.
    static std::shared_ptr<Sprite> LoadSprite(const std::string& path, float pictureScale = 1.0f);
};

}  // namespace engine
