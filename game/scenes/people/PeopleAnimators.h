// The animator controllers of the house's people, on the engine's locomotion controller (walk
// blend by "Forward", upper-body "Carry" layer 1): the mother's carries every parameter her
// activities set; the family's carries "Sit", "Sleep", "Reset", "Clapping" and "Chatting"; the
// neighbours' carries "Chatting"; the menu's dressing figure twirls on "Customize". Built once
// and shared.
#pragma once
#include "engine/anim/AnimatorController.h"

namespace game {

engine::ControllerPtr MotherAnimatorController();
engine::ControllerPtr FamilyAnimatorController();
engine::ControllerPtr NeighbourAnimatorController();
// The customisation menu's character: standing ("Idle", tagged "Idle"), and a twirl in front of
// the mirror on the trigger "Customize".
engine::ControllerPtr DressingAnimatorController();

}  // namespace game
