// The HUD's interactive side: category and jobs panels with their slides, badges, buttons, the
// tap catcher, tutorial pointers and the camera lock.
#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/TouchCamera.h"
#include "engine/input/TouchInputController.h"
#include "engine/tween/Tween.h"
#include "game/activities/ActivityManager.h"
#include "game/analytics/GAManager.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/Reach.h"
#include "game/hud/HUDManager.h"
#include "game/hud/TutorialManager.h"
#include "game/jobs/JobsUIManager.h"
#include "game/stats/UserPrefs.h"

namespace game {
namespace {
// Changes only the colour of the normal state and skips a missing button.
void Tint(engine::Button* button, engine::Color color) {
    if (button) button->colors.normalColor = color;
}
constexpr engine::Color PressedGrey{0.62f, 0.62f, 0.62f, 1.0f};

void Show(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}
// Without a slide the wait is zero, so the routines still get to their closing steps.
float SlideTime(const engine::SlideTween* slide) { return slide ? slide->totalTime() : 0.0f; }
}  // namespace

// --- category panels ---

void HUDManager::OnTaskButtonClick(const std::string& task) { OnTaskButtonClick(task, true); }

// Returns true if the category was already open when called, even if this call then closes it. It
// returns false if the category was just opened, the name is unknown or a slide is running. With
// toggleMenu false an open category is left as it is.
bool HUDManager::OnTaskButtonClick(const std::string& task, bool toggleMenu) {
    // Set by the task panel's two slide routines, so a click that comes during a slide is dropped
    // before it makes a sound.
    if (animationWait) return false;
    PlayEffect(SoundNames::BUTTONCLICK);
    // Pointing at the member flag lets the rest of the method handle all three categories alike.
    bool* open = task == "Family"      ? &isFamilyPanelAcive
                 : task == "Health"    ? &isHealthPanelAcive
                 : task == "Happiness" ? &isHappinessPanelAcive
                                       : nullptr;
    if (!open) return false;
    if (*open) {
        if (toggleMenu) {
            ResetTaskPanelsStatus();
            StartRoutine(SlideTaskPanelOut());
            HideTapCatcher();
        }
        return true;
    }
    if ((task == "Family" || task == "Health") && !UserPrefs::isTutorialFinished) {
        LogDesign(task == "Family" ? "Tutorial:FamilyActivityPanel" : "Tutorial:HealthActivityPanel");
        if (TutorialManager* tutorial = TutorialManager::Instance.Get())
            task == "Family" ? tutorial->HideFamilyPointer() : tutorial->HideHealthPointer();
    }
    LogDesign("HUD:" + task + "Clicked");
    // Clearing all three flags before setting one keeps at most one category open.
    ResetTaskPanelsStatus();
    OpenCategory(task);
    *open = true;
    // When changing from Happiness to Health, for example, the panel is already in view: only its
    // rows, strip and button tints change, and no slide plays.
    if (taskPanel && !taskPanel->activeSelf()) StartRoutine(SlideTaskPanelIn());
    // Must come before ShowTapCatcher: closing the jobs panel hides the catcher, which would
    // otherwise stay off for the category just opened.
    if (isJobsPanelActive) ActivateDeactivateJobsPanel(true);
    // A tap outside repeats the category's own click, and as the category is open by then, that
    // click closes it.
    ShowTapCatcher([this](const std::string& name) { OnTaskButtonClick(name); }, task);
    return false;
}

// The first choice treats any other name as Happiness; OnTaskButtonClick has already turned
// unknown names away.
void HUDManager::OpenCategory(const std::string& task) {
    if (task == "Family") OpenFamilyTasksPanel(true);
    else if (task == "Health") OpenHealthTasksPanel(true);
    else OpenHappinessTasksPanel(true);
    Tint(familyTaskButton.Get(), task == "Family" ? PressedGrey : engine::Colors::White);
    Tint(healthTaskButton.Get(), task == "Health" ? PressedGrey : engine::Colors::White);
    Tint(happinessTaskButton.Get(), task == "Happiness" ? PressedGrey : engine::Colors::White);
    Show(familyActivityPanel, task == "Family");
    Show(healthActivityPanel, task == "Health");
    Show(happinessActivityPanel, task == "Happiness");
}

// The flag is passed on to ActivityManager: OpenCategory gives true for a fresh opening,
// UpdateOpenedPanels false for a refresh.
void HUDManager::OpenFamilyTasksPanel(bool resetPanelPosition) {
    if (ActivityManager* am = Reach(ActivityManager::Instance))
        am->ShowTasksPanel(ActivityType::Family, resetPanelPosition);
}

void HUDManager::OpenHealthTasksPanel(bool resetPanelPosition) {
    if (ActivityManager* am = Reach(ActivityManager::Instance))
        am->ShowTasksPanel(ActivityType::Health, resetPanelPosition);
}

void HUDManager::OpenHappinessTasksPanel(bool resetPanelPosition) {
    if (ActivityManager* am = Reach(ActivityManager::Instance))
        am->ShowTasksPanel(ActivityType::Happiness, resetPanelPosition);
}

// Refreshes the rows of the open category without touching tints, strips or slides. Since at most
// one flag is set, the first match is enough.
void HUDManager::UpdateOpenedPanels() {
    if (isFamilyPanelAcive) OpenFamilyTasksPanel(false);
    else if (isHealthPanelAcive) OpenHealthTasksPanel(false);
    else if (isHappinessPanelAcive) OpenHappinessTasksPanel(false);
}

// Closes by repeating the click on the open category, so it has no effect while animationWait is
// set.
void HUDManager::DisableActiveTaskPanel() {
    if (isHappinessPanelAcive) OnTaskButtonClick("Happiness", true);
    else if (isHealthPanelAcive) OnTaskButtonClick("Health", true);
    else if (isFamilyPanelAcive) OnTaskButtonClick("Family", true);
}

// Resets tints, flags and the selection marker only. The panel stays on screen, so a caller that
// is closing it must start SlideTaskPanelOut as well.
void HUDManager::ResetTaskPanelsStatus() {
    Tint(familyTaskButton.Get(), engine::Colors::White);
    Tint(healthTaskButton.Get(), engine::Colors::White);
    Tint(happinessTaskButton.Get(), engine::Colors::White);
    isFamilyPanelAcive = isHappinessPanelAcive = isHealthPanelAcive = false;
    if (ActivityManager* am = Reach(ActivityManager::Instance))
        if (am->selectionObject) am->selectionObject->SetActive(false);
}

engine::Routine HUDManager::SlideTaskPanelIn() {
    PlayEffect(SoundNames::POPUP);
    Show(taskPanel, true);
    if (taskPanelSlide) taskPanelSlide->PlayForward();
    // Stays set for the length of the slide, during which OnTaskButtonClick refuses clicks.
    animationWait = true;
    co_await engine::WaitForSeconds(SlideTime(taskPanelSlide.Get()));
    animationWait = false;
}

engine::Routine HUDManager::SlideTaskPanelOut() {
    PlayEffect(SoundNames::POPUP);
    if (taskPanelSlide) taskPanelSlide->PlayReverse();
    animationWait = true;
    co_await engine::WaitForSeconds(SlideTime(taskPanelSlide.Get()));
    animationWait = false;
    // Panel and strips are switched off only after the wait, so they remain visible on the way
    // out.
    Show(taskPanel, false);
    Show(familyActivityPanel, false);
    Show(healthActivityPanel, false);
    Show(happinessActivityPanel, false);
}

// --- other buttons ---

void HUDManager::OnClickBtn(const std::string& btnName) {
    PlayEffect(SoundNames::BUTTONCLICK);
    if (btnName == "SETTINGS") {
        EnterMode(GameState::SETTINGS);
    } else if (btnName == "PAUSE") {
        EnterMode(GameState::PAUSED);
    } else if (btnName == "Jobs") {
        // The task panel goes first because closing it hides the tap catcher, which opening the
        // jobs panel then shows again with its own action.
        DisableActiveTaskPanel();
        ActivateDeactivateJobsPanel(false);
    } else if (btnName == "ImproveEnergy") {
        EnterMode(GameState::IMPROVEENERGY);
    } else if (btnName == "EditCharacter") {
        if (!UserPrefs::isTutorialFinished)
            if (TutorialManager* tutorial = TutorialManager::Instance.Get()) tutorial->HideEditCharacterPointer();
        EnterMode(GameState::PlayerCustomizationMenu);
    }
}

// --- jobs panel ---

void HUDManager::ActivateDeactivateJobsPanel(bool forceDeactivate) {
    // True only ever closes, and does nothing if the panel is closed already; false toggles.
    if (forceDeactivate) {
        if (isJobsPanelActive) CloseJobsPanel();
        return;
    }
    if (isJobsPanelActive) {
        CloseJobsPanel();
        return;
    }
    LogDesign("HUD:JobsClicked");
    PlayEffect(SoundNames::POPUP);
    // SlideJobsPanelOut reads this flag after its wait, so it has to be set on opening for an
    // earlier slide-out to leave the panel on.
    isJobsPanelActive = true;
    if (jobsButton)
        if (auto* image = jobsButton->GetComponent<engine::Image>(); image && jobsButtonPressedSprite)
            image->sprite = jobsButtonPressedSprite;
    StartRoutine(SlideJobsPanelIn());
    if (JobsUIManager* jobs = Reach(JobsUIManager::Instance)) jobs->InstantiateUpdateJobContainers();
    // Opening the panel is what the arrow asks for, so doing it while the arrow is shown completes
    // the jobs tutorial.
    if (!UserPrefs::isJobTutorialFinished && jobsTutorialArrowGlow && jobsTutorialArrowGlow->activeSelf())
        DeactivateJobsTutorial();
    // A tap outside runs OnClickBtn("Jobs"), which finds the panel open and closes it.
    ShowTapCatcher([this](const std::string& name) { OnClickBtn(name); }, "Jobs");
}

void HUDManager::CloseJobsPanel() {
    PlayEffect(SoundNames::POPUP);
    // Cleared before the slide starts, since SlideJobsPanelOut hides the panel only if the flag is
    // still false at its end.
    isJobsPanelActive = false;
    if (jobsButton)
        if (auto* image = jobsButton->GetComponent<engine::Image>(); image && jobsButtonUpSprite)
            image->sprite = jobsButtonUpSprite;
    StartRoutine(SlideJobsPanelOut());
    HideTapCatcher();
}

engine::Routine HUDManager::SlideJobsPanelIn() {
    Show(jobsPanel, true);
    if (jobsPanelSlide) jobsPanelSlide->PlayForward();
    // Rewinds the list to its first row; the content is pinned to the top of the viewport.
    if (jobsPanelContent) jobsPanelContent->anchoredPosition.y = 0;
    // Locking the button for the slide does for this panel what animationWait does for the task
    // panel.
    if (jobsButton) jobsButton->interactable = false;
    co_await engine::WaitForSeconds(SlideTime(jobsPanelSlide.Get()));
    if (jobsButton) jobsButton->interactable = true;
}

engine::Routine HUDManager::SlideJobsPanelOut() {
    if (jobsPanelSlide) jobsPanelSlide->PlayReverse();
    if (jobsButton) jobsButton->interactable = false;
    co_await engine::WaitForSeconds(SlideTime(jobsPanelSlide.Get()));
    if (jobsButton) jobsButton->interactable = true;
    // A reopening during the slide keeps the panel.
    if (!isJobsPanelActive) Show(jobsPanel, false);
}

// --- badges ---

void HUDManager::ModifyActiveEventsCount(ActivityType activityType, std::int32_t count) {
    engine::Text* badge = nullptr;
    switch (activityType) {
        case ActivityType::Happiness: badge = activeHappinessEventsCountText.Get(); break;
        case ActivityType::Health: badge = activeHealthEventsCountText.Get(); break;
        case ActivityType::Family: badge = activeFamilyEventsCountText.Get(); break;
        // Other activity types have no badge in the HUD.
        default: return;
    }
    if (!badge) return;
    badge->text = std::to_string(count);
    engine::Transform* group = badge->transform()->parent();
    if (group) {
        // A badge with nothing to count sits back in grey.
        if (auto* dot = group->gameObject()->GetComponent<engine::Image>())
            dot->color = count > 0 ? engine::Color{0.88f, 0.27f, 0.25f, 1.0f} : engine::Color{0.6f, 0.55f, 0.5f, 1.0f};
        // A count of zero starts no pulse; one that is already running is left to end by its own
        // timer.
        if (count > 0) StartTweening(group->gameObject(), 3.0f);
    }
}

void HUDManager::ModifyActiveJobsCount() {
    if (!activeJobsCountText) return;
    JobsUIManager* jobs = Reach(JobsUIManager::Instance);
    // Without a jobs manager the badge shows 0 in grey. Unlike the category badges, this one is
    // recoloured but not pulsed here.
    const std::int32_t count = jobs ? jobs->GetActiveJobsCount() : 0;
    activeJobsCountText->text = std::to_string(count);
    if (engine::Transform* group = activeJobsCountText->transform()->parent())
        if (auto* dot = group->gameObject()->GetComponent<engine::Image>())
            dot->color = count > 0 ? engine::Color{0.88f, 0.27f, 0.25f, 1.0f} : engine::Color{0.6f, 0.55f, 0.5f, 1.0f};
}

void HUDManager::StartTweening(engine::GameObject* g, float duration) {
    if (!g) return;
    auto* pulse = g->GetComponent<engine::ScaleTween>();
    if (pulse) {
        // Switching it on starts the pulse; a running one starts over.
        pulse->SetEnabled(false);
        pulse->SetEnabled(true);
    } else {
        // For objects without a ScaleTween of their own, such as those not built by AddBadge or
        // AddPulse.
        engine::Tween::Scale(g->transform(), glm::vec3(1.15f), 0.25f)
            .SetLoop(engine::LoopMode::PingPong)
            .SetOwner(this);
    }
    engine::Ref<engine::GameObject> target(g);
    // The path gives each object a timer of its own, and cancelling the old one extends the pulse:
    // calls at 0 s and 2 s with a duration of 3 s stop it at 5 s, not at 3 s.
    const std::string name = "StopTweening:" + g->Path();
    CancelInvoke(name);
    // The object may be destroyed before the timer fires, so the callback holds a Ref and checks
    // it instead of keeping the raw pointer.
    Invoke(name, duration, [target] {
        engine::GameObject* go = target.Get();
        if (!go) return;
        if (auto* tween = go->GetComponent<engine::ScaleTween>()) tween->SetEnabled(false);
        else engine::Tween::Cancel(go->transform());
        // The tween can be stopped in mid-swing, so the scale is put back to 1 by hand.
        go->transform()->SetLocalScale(glm::vec3(1.0f));
    });
}

// --- tutorial pointers ---

void HUDManager::ActivateJobsTutorial() { Show(jobsTutorialArrowGlow, true); }

// Besides hiding the arrow it records the tutorial as finished and saves at once, so
// ActivateDeactivateJobsPanel does not call it again.
void HUDManager::DeactivateJobsTutorial() {
    Show(jobsTutorialArrowGlow, false);
    UserPrefs::isJobTutorialFinished = true;
    UserPrefs::Save();
}

void HUDManager::ActivateEventsTutorial() { Show(eventsTutorialArrowGlow, true); }

void HUDManager::DeactivateEventsTutorial() {
    Show(eventsTutorialArrowGlow, false);
    UserPrefs::isEventsTutorialFinished = true;
    UserPrefs::Save();
}

// --- tap catcher ---

void HUDManager::ShowTapCatcher(std::function<void(const std::string&)> action, const std::string& argument) {
    // There is one slot for all panels: a new call replaces the previous action and argument, and
    // HideTapCatcher leaves both in place.
    tapAction = std::move(action);
    actionString = argument;
    Show(tapAnyWhereButton, true);
}

void HUDManager::HideTapCatcher() { Show(tapAnyWhereButton, false); }

void HUDManager::TapAnywhereAction() {
    if (tapAction) {
        // The action may replace the remembered one.
        auto action = tapAction;
        // The action receives this by reference, so it needs a copy that a nested ShowTapCatcher
        // cannot overwrite.
        const std::string argument = actionString;
        action(argument);
    }
    HideTapCatcher();
}

// --- category buttons and camera ---

void HUDManager::EnableActivitiesButton() {
    for (auto* b : {familyTaskButton.Get(), healthTaskButton.Get(), happinessTaskButton.Get()})
        if (b) b->interactable = true;
}

void HUDManager::DisableActivitiesButton() {
    // Only the buttons stop reacting; an open panel and its flag stay as they are.
    for (auto* b : {familyTaskButton.Get(), healthTaskButton.Get(), happinessTaskButton.Get()})
        if (b) b->interactable = false;
}

void HUDManager::OnEnableCameraControls(bool isEnable) {
    if (isEnable) {
        // Locking waits 0.1 s under this name, so unlocking within that time also drops the
        // pending lock. Otherwise the camera would lock again just after being released.
        CancelInvoke("DisableCameraControls");
        if (auto* camera = engine::World::Current()->FindObjectOfType<engine::TouchCamera>()) camera->isLocked = false;
    } else {
        Invoke("DisableCameraControls", 0.1f, &HUDManager::DisableCameraControls);
    }
}

void HUDManager::DisableCameraControls() {
    if (auto* camera = engine::World::Current()->FindObjectOfType<engine::TouchCamera>()) camera->isLocked = true;
}

// Reads the flags, not what is visible: the name is already empty while a panel is still sliding
// out.
std::string HUDManager::OpenPanelName() const {
    if (isHappinessPanelAcive) return "Happiness";
    if (isHealthPanelAcive) return "Health";
    if (isFamilyPanelAcive) return "Family";
    if (isJobsPanelActive) return "Jobs";
    return "";
}

}  // namespace game
