// A ready humanoid controller to build on: floats "Forward" and "Turn"; a base layer whose
// "Grounded" state (tag "Idle") blends Idle into Walk by "Forward" (the walk's root motion
// sets the pace); and an upper-body layer (index 1, weight 0) whose "Carry" state holds both
// forearms up. Scene builders add their own parameters, states and transitions to it.
#pragma once
#include <memory>

#include "engine/anim/AnimatorController.h"

namespace engine {

std::shared_ptr<AnimatorController> MakeLocomotionController();

}  // namespace engine
