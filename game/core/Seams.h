// Calls into parts of the game that are built on top of this layer (the HUD, the ad policy,
// menu navigation, the match-3 kit, the player character). Each hook may be empty: callers skip
// an empty hook. The owning component fills its hook when it comes alive and clears it when it
// goes; every hook is emptied when a world is torn down.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace game {

struct Seams {
    // HUDManager::UpdatePlayerStatsUI(isFirstTime): refresh the stat display.
    static inline std::function<void(bool isFirstTime)> updatePlayerStatsUI;
    // HUDManager: empty the experience bar at once (after a level-up).
    static inline std::function<void()> emptyXpBar;
    // Ad policy: ShowAdOnActivityComplete.
    static inline std::function<void()> showAdOnActivityComplete;
    // MenuManager::Next(index) and MenuManager::Previous().
    static inline std::function<void(int index)> menuNext;
    static inline std::function<void()> menuPrevious;
    // The player character's busy flag.
    static inline std::function<bool()> isPlayerBusy;
    // The name of the activity or job type last started (ActionName of the activity launcher).
    static inline std::function<std::string()> actionName;
    // TutorialManager::CleanDirt(duration): fade the tutorial's dirt out while she cleans.
    static inline std::function<void(float duration)> cleanDirt;
    // The target names of the running match-3 level.
    static inline std::function<std::vector<std::string>()> levelTargets;

    // Loading::SceneName: the scene the loading screen loads next.
    static inline std::string loadingSceneName;

    static void Clear();
};

// Helpers that skip an empty hook.
void UpdatePlayerStatsUI(bool isFirstTime);
bool IsPlayerBusy();

}  // namespace game
