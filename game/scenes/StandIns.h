// Stand-ins for parts of the start-up that later features take over. Each is called from one
// place only (the gameplay scene builder) and goes away with the feature that replaces it:
// - the intro loads the saved preferences before the gameplay scene starts;
// - the first-run tutorial sets isTutorialFinished when it ends;
// - the HUD enters GAMEPLAY before its first frame.
#pragma once
#include "engine/core/Component.h"

namespace game {

// Loads the saved preferences once per run, before the gameplay managers start.
void LoadPreferencesUntilIntroExists();

// On a fresh install, marks the tutorial finished (and saves), so that everything that waits for
// the tutorial (the event schedule, the speed-up) runs from the first start.
void MarkTutorialFinishedUntilTutorialExists();

// Enters GAMEPLAY before its first frame, as the HUD will.
class GameplayEntry : public engine::Component {
public:
    void Start() override;
};

}  // namespace game
