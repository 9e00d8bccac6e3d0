// The speed-up of the gameplay scene: the SpeedUpActivity object and its hint, a pill at the
// bottom of the screen that asks the player to hold a finger anywhere. Nothing of the hint takes
// touches, so the long press it asks for reaches the house through it.
#pragma once
#include "engine/core/World.h"

namespace game {

class SpeedUpActivity;

// Builds "SpeedUpHint" (a canvas, hidden) and "SpeedUpActivity" wired to it.
SpeedUpActivity* BuildSpeedUp(engine::World& w);

}  // namespace game
