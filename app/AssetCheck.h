// Before anything starts: the asset folder and the content database must be where the game
// looks (beside an installed binary, or the source and build trees of a developer build). When
// they are not, one clear error names what is missing and where it was looked for, and the run
// stops with a non-zero exit instead of starting a game with nothing in it.
#pragma once
#include <ostream>

namespace app {

// True when every file the game cannot start without is found; otherwise writes why to `err`.
bool CheckAssets(std::ostream& err);

}  // namespace app
