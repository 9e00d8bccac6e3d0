// The tutorial's screens, laid out like the rest of the HUD: the "Tutorial" canvas (the speech
// bubble with Tavi's portrait, her typed text and the Next button, and the tutorial-complete
// popup) carrying the TutorialManager, and what the tutorial adds to the HUD itself so that
// sibling order can put taught widgets above it: the dimming overlay with its soft light, the
// pointers at the family, health and character-editor buttons, the four HUD groups, and the
// overlay over the task list's lower rows. Object names are listed in docs/automation.md.
#pragma once
#include "engine/core/World.h"

namespace game {

class HUDManager;
class SpeedUpActivity;
class TutorialManager;

// Everything above, wired to the HUD's widgets and the speed-up; the house's parts (positions,
// mess, table arrow, cameras, the mother) are wired by the scene builder.
TutorialManager* BuildTutorial(engine::World& w, HUDManager& hud, SpeedUpActivity* speedUp);

}  // namespace game
