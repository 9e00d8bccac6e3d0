#include "game/scenes/StandIns.h"

#include "engine/core/ClassSlot.h"
#include "engine/core/Log.h"
#include "game/core/GameManager.h"
#include "game/stats/UserPrefs.h"

namespace game {
namespace {
bool g_prefsLoaded = false;
const bool registered = (engine::OnWorldTeardown([] { g_prefsLoaded = false; }), true);
}  // namespace

void LoadPreferencesUntilIntroExists() {
    if (g_prefsLoaded) return;
    g_prefsLoaded = true;
    UserPrefs::Load();
    MarkTutorialFinishedUntilTutorialExists();
}

void MarkTutorialFinishedUntilTutorialExists() {
    if (!UserPrefs::isFirstlaunch || UserPrefs::isTutorialFinished) return;
    UserPrefs::isTutorialFinished = true;
    UserPrefs::Save();
    engine::Log::Info("First run: the tutorial is marked finished");
}

void GameplayEntry::Start() {
    if (GameManager::Instance) GameManager::Instance->SetGameState(GameState::GAMEPLAY);
}

}  // namespace game
