// The calls the activities, jobs and events make into the parts around them: the HUD's panels
// and badges, the tutorial, the speed-up, the ad policy and the household. They are gathered here
// so that each reads as one line at its call site and a part that is not in the scene is simply
// skipped (a notification with nobody to hear it), as the game does with every fire-and-forget call.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "game/content/ActivityType.h"

namespace game {

struct LoopCalls {
    // HUD (task and jobs panels, badges, tutorial pointers, the whole HUD's visibility).
    static void UpdateOpenedPanels();
    static void ModifyActiveEventsCount(ActivityType type, std::int32_t count);
    // True when that category panel was open already.
    static bool OnTaskButtonClick(const std::string& task, bool toggleMenu);
    static void DisableActiveTaskPanel();
    static void OnClickBtn(const std::string& btnName);
    static void ModifyActiveJobsCount();
    static void ActivateEventsTutorial();
    static void DeactivateEventsTutorial();
    static void EnableHud(bool isActive);

    // The first-run tutorial moves one step on.
    static void TutorialNext();
    // The speed-up returns to normal game speed.
    static void NormalSpeed();

    // Ad policy.
    static std::int32_t ActivityShowCount();
    static void SetActivityShowCount(std::int32_t count);
    static bool IsVideoAdLoaded();
    static void ShowRewardedVideoForActivityPopup();
    static void ShowCPOnLevelEnd();
    static void HideCP();
    static void ShowAdOnActivityComplete();
    // Subscribes to watched videos of the activity popup's reward kind; 0 when there is no ad policy.
    static engine::EventToken SubscribeActivityPopupReward(std::function<void()> onReward);
    static void UnsubscribeReward(engine::EventToken token);

    // The husband's seated routine ("Make tea").
    static void StartSittingActivity();
    static void StopSittingActivity();
};

}  // namespace game
