// The heads-up display of the gameplay scene.
// Stat display: the header (level, experience bar, coins and gems with eased counters), the
// energy bar that drains visibly after a cost of 2 or more and counts down to the next refill
// point, the health, happiness and family bars and one small bar per family relation. Every stat
// change refreshes it; bars and counters then ease towards their targets, touching only those
// that still move.
// Panels and buttons: the task panel with the rows of one category at a time, the jobs panel,
// the event and jobs badges, the settings / pause / energy / character buttons and the tap
// catcher that closes whichever panel is open (the two panels never show together).
// The rows inside the panels belong to the activity catalogue and the jobs list; the HUD gives
// them a content transform each (taskPanelContent, jobsPanelContent).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/ClassSlot.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Ui.h"
#include "game/core/ActivityType.h"

namespace game {

class HUDManager : public engine::Component {
public:
    static inline engine::ClassSlot<HUDManager> Instance;

    // --- stat display ---
    engine::Ref<engine::Image> energyFiller, healthFiller, happinessFiller, familyFiller, xpFiller;
    engine::Ref<engine::Image> husbandFiller, sonFiller, grandpaFiller, grandmaFiller;
    engine::Ref<engine::Text> levelText, xpText, coinsText, gemsText, energyText, remainingEnergyIncreaseTimeText;
    // The "Scale" pulses of the header and of the three stat bars.
    engine::Ref<engine::ScaleTween> headerAnimator, healthAnimator, happinessAnimator, familyAnimator;
    engine::Ref<engine::GameObject> energyBarEffect;
    engine::Ref<engine::CanvasGroup> hudGroup;
    engine::Ref<engine::Image> furnitureLoadingFiller;

    float displayHealth = 0, displayHappiness = 0, displayFamily = 0, displayXp = 0;
    float displayCoin = 0, displayGems = 0;
    float currentCoin = 0, currentGems = 0;
    float lerpSpeed = 5;
    bool isFirstTime = true;

    // --- panels and buttons ---
    engine::Ref<engine::GameObject> taskPanel;
    engine::Ref<engine::SlideTween> taskPanelSlide;
    engine::Ref<engine::GameObject> familyActivityPanel, healthActivityPanel, happinessActivityPanel;
    engine::Ref<engine::Button> familyTaskButton, happinessTaskButton, healthTaskButton;
    engine::Ref<engine::Text> activeHappinessEventsCountText, activeHealthEventsCountText, activeFamilyEventsCountText;
    bool isFamilyPanelAcive = false, isHappinessPanelAcive = false, isHealthPanelAcive = false;
    bool animationWait = false;

    engine::Ref<engine::GameObject> jobsPanel;
    engine::Ref<engine::SlideTween> jobsPanelSlide;
    engine::Ref<engine::Button> jobsButton;
    std::shared_ptr<engine::Sprite> jobsButtonUpSprite, jobsButtonPressedSprite;
    engine::Ref<engine::Text> activeJobsCountText;
    bool isJobsPanelActive = false;

    engine::Ref<engine::GameObject> jobsTutorialArrowGlow, eventsTutorialArrowGlow;
    engine::Ref<engine::GameObject> tapAnyWhereButton;
    std::function<void(const std::string&)> tapAction;
    std::string actionString;

    // Where the activity rows and the job rows go (their scroll views sit two levels up).
    engine::Ref<engine::RectTransform> taskPanelContent;
    engine::Ref<engine::RectTransform> jobsPanelContent;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Stat display.
    void UpdatePlayerStatsUI(bool isFirstTime);
    engine::Routine EnergyFillerRoutine();
    void NotFirstTime();
    void EnableHud(bool isActive);
    void EnableInteractbaleHUD();
    void DisableInteractbaleHUD();
    void EmptyXpBar();

    // Panels and buttons.
    void OnTaskButtonClick(const std::string& task);
    bool OnTaskButtonClick(const std::string& task, bool toggleMenu);
    void OpenFamilyTasksPanel(bool resetPanelPosition);
    void OpenHealthTasksPanel(bool resetPanelPosition);
    void OpenHappinessTasksPanel(bool resetPanelPosition);
    void UpdateOpenedPanels();
    void DisableActiveTaskPanel();
    void ResetTaskPanelsStatus();
    void OnClickBtn(const std::string& btnName);
    void ActivateDeactivateJobsPanel(bool forceDeactivate);
    void ModifyActiveEventsCount(ActivityType activityType, std::int32_t count);
    void ModifyActiveJobsCount();
    void StartTweening(engine::GameObject* g, float duration);
    void ActivateJobsTutorial();
    void DeactivateJobsTutorial();
    void ActivateEventsTutorial();
    void DeactivateEventsTutorial();
    void TapAnywhereAction();
    void EnableActivitiesButton();
    void DisableActivitiesButton();
    void OnEnableCameraControls(bool isEnable);
    void DisableCameraControls();

    // Which panel is open: "Happiness", "Health", "Family", "Jobs" or "" (for the console).
    std::string OpenPanelName() const;

private:
    engine::Routine SlideTaskPanelIn();
    engine::Routine SlideTaskPanelOut();
    engine::Routine SlideJobsPanelIn();
    engine::Routine SlideJobsPanelOut();
    void CloseJobsPanel();
    void ShowTapCatcher(std::function<void(const std::string&)> action, const std::string& argument);
    void HideTapCatcher();
    void OpenCategory(const std::string& task);
    std::string XpLine(float fill) const;
    void SetCountdown();
    void PlacePulse(engine::ScaleTween* tween);
    float EnergyEffectX(float fill) const;

    bool countersMoving_ = false;
    bool barsMoving_ = false;
};

}  // namespace game
