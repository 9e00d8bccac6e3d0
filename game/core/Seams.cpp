// The upward calls: each runs its hook, or warns once per caller and answers its neutral value.
#include "game/core/Seams.h"

#include "engine/core/ClassSlot.h"
#include "game/core/Reach.h"

namespace game {
namespace {
// The comma expression exists for its side effect: it registers the teardown callback during
// static initialisation. Without it, hooks filled by one world's objects would still be set in the
// next.
const bool registered = (engine::OnWorldTeardown([] { Seams::Clear(); }), true);

// Runs `hook` with `args`, or reports `part` missing to the caller and answers `fallback`.
template <typename R, typename... Sig, typename... Args>
R Call(const std::function<R(Sig...)>& hook, const char* part, Caller where, R fallback, Args&&... args) {
    // A filled hook's answer is passed on unchanged; the fallback counts only when the hook is
    // empty.
    if (hook) return hook(std::forward<Args>(args)...);
    ReportMissing(part, where);
    return fallback;
}
// Overload for hooks that return nothing. The first Call cannot match them, because R would have
// to be void for the hook and also the type of a real fallback argument, so here everything after
// where goes to the hook.
template <typename... Sig, typename... Args>
void Call(const std::function<void(Sig...)>& hook, const char* part, Caller where, Args&&... args) {
    if (hook) return hook(std::forward<Args>(args)...);
    ReportMissing(part, where);
}

// This name is part of the warning's key. Two empty HUD hooks called from the same source line
// therefore give one warning, not two.
constexpr const char* kHud = "HUDManager";
}  // namespace

// The hooks are listed by hand: one added to the header must be added here too, or it keeps its
// target after the world is torn down.
void Seams::Clear() {
    updatePlayerStatsUI = nullptr;
    emptyXpBar = nullptr;
    updateOpenedPanels = nullptr;
    modifyActiveEventsCount = nullptr;
    onTaskButtonClick = nullptr;
    disableActiveTaskPanel = nullptr;
    onClickBtn = nullptr;
    modifyActiveJobsCount = nullptr;
    activateEventsTutorial = nullptr;
    deactivateEventsTutorial = nullptr;
    enableHud = nullptr;
    setHudInteractable = nullptr;
    tutorialNext = nullptr;
    cleanDirt = nullptr;
    normalSpeed = nullptr;
    playSoundEffects = nullptr;
    isPlayerBusy = nullptr;
    callPlayerAction = nullptr;
    setEventHappening = nullptr;
    deactivateEvent = nullptr;
    menuNext = nullptr;
    menuPrevious = nullptr;
    showAdOnActivityComplete = nullptr;
    actionName = nullptr;
    levelTargets = nullptr;
    // A plain value rather than a hook, but it is reset as well, so a scene name chosen in one
    // world does not carry over.
    loadingSceneName.clear();
}

// Each operation hands on the where it received. Letting Call's report use a location from this
// file instead would make all users of an operation share one warning.
void Seams::UpdatePlayerStatsUI(bool isFirstTime, Caller where) { Call(updatePlayerStatsUI, kHud, where, isFirstTime); }
void Seams::EmptyXpBar(Caller where) { Call(emptyXpBar, kHud, where); }
void Seams::UpdateOpenedPanels(Caller where) { Call(updateOpenedPanels, kHud, where); }
void Seams::ModifyActiveEventsCount(ActivityType type, std::int32_t count, Caller where) {
    Call(modifyActiveEventsCount, kHud, where, type, count);
}
bool Seams::OnTaskButtonClick(const std::string& task, bool toggleMenu, Caller where) {
    // The false before task is the fallback, not a hook argument: without a HUD the panel reads as
    // not open before.
    return Call(onTaskButtonClick, kHud, where, false, task, toggleMenu);
}
void Seams::DisableActiveTaskPanel(Caller where) { Call(disableActiveTaskPanel, kHud, where); }
void Seams::OnClickBtn(const std::string& btnName, Caller where) { Call(onClickBtn, kHud, where, btnName); }
void Seams::ModifyActiveJobsCount(Caller where) { Call(modifyActiveJobsCount, kHud, where); }
void Seams::ActivateEventsTutorial(Caller where) { Call(activateEventsTutorial, kHud, where); }
bool Seams::DeactivateEventsTutorial(Caller where) {
    // Written out instead of using Call, because the hook returns nothing while the caller needs
    // to know whether it ran.
    if (!deactivateEventsTutorial) {
        ReportMissing(kHud, where);
        return false;
    }
    deactivateEventsTutorial();
    return true;
}
void Seams::EnableHud(bool isActive, Caller where) { Call(enableHud, kHud, where, isActive); }
void Seams::SetHudInteractable(bool interactable, Caller where) { Call(setHudInteractable, kHud, where, interactable); }
void Seams::TutorialNext(Caller where) { Call(tutorialNext, "TutorialManager", where); }
void Seams::CleanDirt(float duration, Caller where) { Call(cleanDirt, "TutorialManager", where, duration); }
void Seams::NormalSpeed(Caller where) { Call(normalSpeed, "SpeedUpActivity", where); }
void Seams::PlaySoundEffects(SoundNames sound, Caller where) { Call(playSoundEffects, "SoundManager", where, sound); }
// Without a player character the answer is "not busy", so code waiting on this flag is not held
// up.
bool Seams::IsPlayerBusy(Caller where) { return Call(isPlayerBusy, "PlayerAIController", where, false); }
void Seams::CallPlayerAction(const std::string& actionName, Caller where) {
    Call(callPlayerAction, "PlayerActionController", where, actionName);
}
void Seams::SetEventHappening(std::int32_t eventId, bool happening, Caller where) {
    Call(setEventHappening, "EventsUIManager", where, eventId, happening);
}
void Seams::DeactivateEvent(std::int32_t eventId, Caller where) {
    Call(deactivateEvent, "EventManager", where, eventId);
}
void Seams::MenuNext(int index, Caller where) { Call(menuNext, "MenuManager", where, index); }
void Seams::MenuPrevious(Caller where) { Call(menuPrevious, "MenuManager", where); }
void Seams::ShowAdOnActivityComplete(Caller where) { Call(showAdOnActivityComplete, "AdsManager", where); }
// The fallback must have exactly the hook's return type, since R is deduced from both; a bare ""
// would not compile.
std::string Seams::ActionName(Caller where) { return Call(actionName, "ActivityActionManager", where, std::string()); }
std::vector<std::string> Seams::LevelTargets(Caller where) {
    // An empty list makes the tile pickers in Match3Sprites.cpp treat every kind as a non-target
    // and load the plain pictures.
    return Call(levelTargets, "match-3 level", where, std::vector<std::string>());
}

}  // namespace game
