// Stand-ins for parts of the start-up that later features take over. Each is called from one
// place only (the gameplay scene builder) and goes away with the feature that replaces it:
// - the first-run tutorial sets isTutorialFinished when it ends.
#pragma once

namespace game {

// On a fresh install, marks the tutorial finished (and saves), so that everything that waits for
// the tutorial (the event schedule, the speed-up) runs from the first start.
void MarkTutorialFinishedUntilTutorialExists();

}  // namespace game
