// What the automation console's "state" shows of the HUD: the open panel ("Happiness",
// "Health", "Family", "Jobs" or "") and the dialogs on screen by their mode names.
#pragma once

namespace game {

void RegisterHudAutomation();

}  // namespace game
