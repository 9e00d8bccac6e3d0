// The casino's pictures as sprites: each is drawn from its SVG (see CasinoSvg.h) the first time
// it is asked for, at its authored size, and kept as a shared asset under "casino/" + name, so
// every later use shares one sprite; a picture shown larger is drawn again from the same SVG
// (the renderer's sharper copies). Names: "cards/<card>", "cards/back", "chips/<value>",
// "symbols/<symbol>", "marks/red",
// "marks/black", "wheel", "ball", "lever",
// "reelshade", "ring". An unknown name gives nothing, with an error line.
#pragma once
#include <memory>
#include <string>

#include "engine/ui/Sprite.h"

namespace game::casino {

std::shared_ptr<engine::Sprite> CasinoPicture(const std::string& name);

}  // namespace game::casino
