// The automation console's view of the first run and of making the house hers: the speed-up
// (`state.speedUp`), and the commands `finger` and `key`, which put a finger (or the mouse's
// left button) or a key down and leave it there until a later call lifts it, so that a test can
// look at the game while something is held. Registered once at start-up.
#pragma once

namespace game {

void RegisterFirstRunAutomation();

}  // namespace game
