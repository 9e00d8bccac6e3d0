// The first scene, "Intro": the procedurally drawn splash video over a still of its first frame,
// the still of its last frame shown when the clip ends, and the intro component that loads the
// saved preferences and the gameplay scene in the background.
#pragma once
#include "engine/core/World.h"

namespace game {

constexpr const char* IntroSceneName = "Intro";

void BuildIntroScene(engine::World& world);

}  // namespace game
