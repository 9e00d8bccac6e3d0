// A furniture model's picture for the panel's option rows, drawn from the model's own parts: a
// small orthographic view from the front right and above, every face of every shape shaded by
// one warm light and painted far to near, over a soft shadow on the floor. The result is SVG
// text, fitted to a square picture whatever the model's size.
#pragma once
#include <string>

#include "game/scenes/house/FurnitureModels.h"

namespace game::house {

std::string FurniturePictureSvg(const ModelParts& parts, int pixels = 256);

}  // namespace game::house
