// The one way a part of the game calls a part that sits on a higher floor (docs/architecture.md):
// the higher part fills a hook here when it comes alive and empties it when it goes, and the
// lower part calls it through the matching operation below. An empty hook is not skipped in
// silence: the call writes one warning naming the missing part and the caller (once per caller)
// and answers with its neutral value. Every hook is emptied when a world is torn down.
// Calls to parts on a lower floor never come through here: they reach the manager's Instance.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/core/ActivityType.h"
#include "game/core/Caller.h"
#include "game/core/SoundNames.h"

namespace game {

struct Seams {
    // The HUD: stat display, task and jobs panels, badges, the events tutorial arrow, visibility.
    static inline std::function<void(bool isFirstTime)> updatePlayerStatsUI;
    static inline std::function<void()> emptyXpBar;
    static inline std::function<void()> updateOpenedPanels;
    static inline std::function<void(ActivityType type, std::int32_t count)> modifyActiveEventsCount;
    static inline std::function<bool(const std::string& task, bool toggleMenu)> onTaskButtonClick;
    static inline std::function<void()> disableActiveTaskPanel;
    static inline std::function<void(const std::string& btnName)> onClickBtn;
    static inline std::function<void()> modifyActiveJobsCount;
    static inline std::function<void()> activateEventsTutorial;
    static inline std::function<void()> deactivateEventsTutorial;
    static inline std::function<void(bool isActive)> enableHud;
    static inline std::function<void(bool interactable)> setHudInteractable;
    // The first-run tutorial: the next step, and the dirt that fades while she cleans.
    static inline std::function<void()> tutorialNext;
    static inline std::function<void(float duration)> cleanDirt;
    // The speed-up back at normal game speed.
    static inline std::function<void()> normalSpeed;
    // The sound manager's effects.
    static inline std::function<void(SoundNames sound)> playSoundEffects;
    // The player character: its busy flag, and the action the launcher hands it.
    static inline std::function<bool()> isPlayerBusy;
    static inline std::function<void(const std::string& actionName)> callPlayerAction;
    // The event cards: an offered activity under way, an event ended by its completion.
    static inline std::function<void(std::int32_t eventId, bool happening)> setEventHappening;
    static inline std::function<void(std::int32_t eventId)> deactivateEvent;
    // Menu navigation: MenuManager::Next(index) and MenuManager::Previous().
    static inline std::function<void(int index)> menuNext;
    static inline std::function<void()> menuPrevious;
    // The ad policy after a finished activity.
    static inline std::function<void()> showAdOnActivityComplete;
    // The activity launcher: the name of the activity or job type last started.
    static inline std::function<std::string()> actionName;
    // The running match-3 level: its target names.
    static inline std::function<std::vector<std::string>()> levelTargets;

    // Loading::SceneName: the scene the loading screen loads next (a value, not a call).
    static inline std::string loadingSceneName;

    static void UpdatePlayerStatsUI(bool isFirstTime, Caller where = Caller::Here());
    static void EmptyXpBar(Caller where = Caller::Here());
    static void UpdateOpenedPanels(Caller where = Caller::Here());
    static void ModifyActiveEventsCount(ActivityType type, std::int32_t count, Caller where = Caller::Here());
    // True when that category panel was open already.
    static bool OnTaskButtonClick(const std::string& task, bool toggleMenu, Caller where = Caller::Here());
    static void DisableActiveTaskPanel(Caller where = Caller::Here());
    static void OnClickBtn(const std::string& btnName, Caller where = Caller::Here());
    static void ModifyActiveJobsCount(Caller where = Caller::Here());
    static void ActivateEventsTutorial(Caller where = Caller::Here());
    // False when there is no HUD to hear it (the caller then marks the tutorial done itself).
    static bool DeactivateEventsTutorial(Caller where = Caller::Here());
    static void EnableHud(bool isActive, Caller where = Caller::Here());
    static void SetHudInteractable(bool interactable, Caller where = Caller::Here());
    static void TutorialNext(Caller where = Caller::Here());
    static void CleanDirt(float duration, Caller where = Caller::Here());
    static void NormalSpeed(Caller where = Caller::Here());
    static void PlaySoundEffects(SoundNames sound, Caller where = Caller::Here());
    static bool IsPlayerBusy(Caller where = Caller::Here());
    static void CallPlayerAction(const std::string& actionName, Caller where = Caller::Here());
    static void SetEventHappening(std::int32_t eventId, bool happening, Caller where = Caller::Here());
    static void DeactivateEvent(std::int32_t eventId, Caller where = Caller::Here());
    static void MenuNext(int index, Caller where = Caller::Here());
    static void MenuPrevious(Caller where = Caller::Here());
    static void ShowAdOnActivityComplete(Caller where = Caller::Here());
    // Empty when no launcher is there.
    static std::string ActionName(Caller where = Caller::Here());
    static std::vector<std::string> LevelTargets(Caller where = Caller::Here());

    static void Clear();
};

}  // namespace game

namespace game {
// The two upward calls used most, under their short names.
inline bool IsPlayerBusy(Caller where = Caller::Here()) { return Seams::IsPlayerBusy(where); }
inline void UpdatePlayerStatsUI(bool isFirstTime, Caller where = Caller::Here()) {
    Seams::UpdatePlayerStatsUI(isFirstTime, where);
}
}  // namespace game
