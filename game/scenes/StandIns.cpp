/*
 * Turns on one saved preference flag, writing the preferences only on a first launch with the flag
 * still unset.
 */
#include "game/scenes/StandIns.h"

#include "engine/core/Log.h"
#include "game/stats/UserPrefs.h"

namespace game {
void MarkTutorialFinishedUntilTutorialExists() {
    if (!UserPrefs::isFirstlaunch || UserPrefs::isTutorialFinished) return;
    UserPrefs::isTutorialFinished = true;
    UserPrefs::Save();
    engine::Log::Info("First run: the tutorial is marked finished");
}

}  // namespace game
