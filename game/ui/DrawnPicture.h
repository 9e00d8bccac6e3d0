// Pictures the game draws itself as SVG (an option's thumbnail made from its model, a colour
// swatch): rasterised through the renderer's picture path at the size asked for, remembered with
// their source so that a larger display draws them again sharply, and kept by name so that each
// is drawn once. Without a picture maker the sprite is a named stand-in of the same size.
#pragma once
#include <memory>
#include <string>

#include "engine/ui/Sprite.h"

namespace game::ui {

// The sprite drawn from `svg` at width x height pixels, cached under `name` until the world is
// torn down.
std::shared_ptr<engine::Sprite> DrawnPicture(const std::string& name, const std::string& svg, int width, int height);

}  // namespace game::ui
