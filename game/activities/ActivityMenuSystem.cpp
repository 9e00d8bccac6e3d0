/*
 * Runs a menu as a small state machine over AllMenu. Awake prepares the completion record and
 * opens entry 0; Next and Previous move currentMenu, and OnTransitionComplete then swaps the
 * screen object to match. A forward step or the end may first put up a loading overlay, whose
 * callback performs the delayed half. Screens call back into the host through the link set when
 * they are shown, and reported_ keeps a closing popup from adding a cancellation to a result
 * already given.
 */
#include "game/activities/ActivityMenuSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/activities/ActivityActionManager.h"
#include "game/activities/ActivityDetailPopup.h"
#include "game/activities/ActivityLoading.h"
#include "game/activities/ActivityProgressFillPanel.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/Reach.h"
#include "game/core/Seams.h"

namespace game {
namespace {
// Keeps what follows the last slash, so "ActivityMenus/LOADING" gives "LOADING"; a path without a
// slash is returned whole.
std::string TemplateName(const engine::Template& tmpl) {
    const auto slash = tmpl.path.find_last_of('/');
    return slash == std::string::npos ? tmpl.path : tmpl.path.substr(slash + 1);
}

// Depth-first search: a child is tested before its own descendants, and those before the next
// sibling. The root itself is not tested, and null means no match.
engine::GameObject* FindChild(engine::Transform* root, const std::string& name) {
    for (engine::Transform* child : root->children()) {
        if (child->gameObject()->name == name) return child->gameObject();
        if (engine::GameObject* deeper = FindChild(child, name)) return deeper;
    }
    return nullptr;
}
}  // namespace

std::shared_ptr<Activities> ActivityMenuSystem::currentActivity() const {
    ActivityActionManager* launcher = Reach(ActivityActionManager::Instance);
    return launcher ? launcher->currentActivity() : nullptr;
}

// The record is made before Enter, so the first screen already finds it. With no screens
// currentMenu stays null, which turns Next and Previous into no-ops.
void ActivityMenuSystem::Awake() {
    isNext = true;
    InitializeCompletionData();
    if (AllMenu.empty()) {
        engine::Log::Error("Activity menu " + gameObject()->name + " has no screens");
        return;
    }
    currentMenu = &AllMenu.front();
    currentMenu->index = 0;
    Enter();
}

// A second call keeps the existing record, because screens hold shared pointers to it and a new
// one would drop what they wrote. Without an activity the stats are zero and only the XP is paid.
void ActivityMenuSystem::InitializeCompletionData() {
    if (isCompletionDataInitialize && completionData) return;
    const std::shared_ptr<Activities> a = currentActivity();
    if (a) {
        completionData = std::make_shared<MiniGameCompletionData>(a->Health, a->Happiness, a->Family, 0, a->Energy,
                                                                  Constants::XPOnActivityComplete());
        completionData->selectionDetail = a->ActivityName;
    } else {
        completionData = std::make_shared<MiniGameCompletionData>(0, 0, 0, 0, 0, Constants::XPOnActivityComplete());
    }
    isCompletionDataInitialize = true;
}

void ActivityMenuSystem::Enter() {
    if (currentMenu && currentMenu->enableLoadingOnStart) InstantiateLoading(false);
    else OnTransitionComplete();
}

// A negative index, an empty NextState or a negative target ends the activity; an index or target
// past its list is logged and the screen stays. With three screens and NextState {2, -1}, Next(0)
// opens entry 2, Next(1) ends and Next(2) only logs.
void ActivityMenuSystem::Next(std::int32_t index) {
    if (!currentMenu) return;
    if (index >= 0 && !currentMenu->NextState.empty()) {
        if (static_cast<std::size_t>(index) >= currentMenu->NextState.size()) {
            engine::Log::Error("Index out of range");
            return;
        }
        const std::int32_t target = currentMenu->NextState[static_cast<std::size_t>(index)];
        if (target >= 0) {
            if (static_cast<std::size_t>(target) >= AllMenu.size()) {
                engine::Log::Error("Index out of range");
                return;
            }
            previousMenu = currentMenu;
            currentMenu = &AllMenu[static_cast<std::size_t>(target)];
            // In UseStack mode the way back is rewritten to the entry just left; Custom keeps the
            // target the template gave.
            if (currentMenu->previousStateMode == MiniGameMenu::PreviousStateMode::UseStack)
                currentMenu->PreviousState = previousMenu->index;
            // Stored so that the next forward step can use it as its own way back.
            currentMenu->index = target;
            isNext = true;
            Enter();
            return;
        }
    }
    EndActivity();
}

void ActivityMenuSystem::Previous() {
    if (!currentMenu) return;
    const std::int32_t target = currentMenu->PreviousState;
    if (target < 0) {
        // Closing a completion popup comes back here after it reported: a sequence reports once.
        if (!reported_) OnActivityComeleted(true);
        EndActivity();
        return;
    }
    if (static_cast<std::size_t>(target) >= AllMenu.size()) {
        engine::Log::Error("Index out of range");
        return;
    }
    // Going back calls OnTransitionComplete directly instead of Enter, so no loading overlay
    // appears even if the target asks for one at its start.
    previousMenu = currentMenu;
    currentMenu = &AllMenu[static_cast<std::size_t>(target)];
    isNext = false;
    OnTransitionComplete();
}

void ActivityMenuSystem::OnTransitionComplete() {
    if (!currentMenu) return;
    // Loading comes before any destruction, so a missing template leaves the shown screen up and
    // currentMenu returns to the entry it belongs to.
    const engine::Template* tmpl = engine::Resources::Load(currentMenu->screenPath);
    if (!tmpl) {
        engine::Log::Error("Screen Not Found : " + currentMenu->screenPath);
        if (previousMenu) currentMenu = previousMenu;
        return;
    }
    engine::World* world = engine::World::Current();
    const std::string objectName = TemplateName(*tmpl) + "SubMenu";
    // Going back always removes the shown screen. Going forward spares it when the entry just left
    // has autoDestroy off; it then stays under the host to be found again by name.
    if (engine::GameObject* shown = StateObject.Get())
        if (!isNext || !previousMenu || previousMenu->autoDestroy) {
            world->Destroy(shown);
            StateObject = engine::Ref<engine::GameObject>();
        }
    engine::GameObject* screen = nullptr;
    // A screen that was kept is looked up on the way back, with its state intact; an autoDestroy
    // one is built anew. Both branches depend on the same objectName.
    if (isNext || currentMenu->autoDestroy) {
        screen = engine::Instantiate(tmpl, transform());
        if (screen) screen->name = objectName;
    } else {
        screen = FindChild(transform(), objectName);
    }
    StateObject = screen;
    if (!screen) {
        engine::Log::Error("Not Found " + objectName);
        return;
    }
    if (auto* popup = screen->GetComponent<ActivityDetailPopup>()) popup->SetMenuSystem(this);
    if (auto* progress = screen->GetComponent<ActivityProgressFillPanel>()) progress->menuSystem = this;
}

void ActivityMenuSystem::OnActivityComeleted(bool isCanceled) {
    // Set before the callback runs, so a call back into Previous from there cannot report a second
    // time.
    reported_ = true;
    if (!OnActivityComelete || !completionData) return;
    // Copy: the launcher may end this host while it runs.
    const ActivityCompleteCallback report = OnActivityComelete;
    report(completionData->winRatio, completionData->GetDetailString(), isCanceled);
}

void ActivityMenuSystem::EndActivity() {
    if (currentMenu && currentMenu->enableLoadingOnEnd) InstantiateLoading(true);
    else OnEndActivity();
}

void ActivityMenuSystem::InstantiateLoading(bool isActivityEnd) {
    const engine::Template* tmpl = engine::Resources::Load(LoadingMenuPath);
    // The overlay gets no parent, so it is not destroyed along with the host.
    engine::GameObject* overlay = tmpl ? engine::Instantiate(tmpl, nullptr) : nullptr;
    auto* loading = overlay ? overlay->GetComponent<ActivityLoading>() : nullptr;
    if (!loading) {
        // Without the overlay the step runs at once rather than never.
        engine::Log::Error("Loading overlay not found : " + std::string(LoadingMenuPath));
        if (isActivityEnd) OnEndActivity();
        else OnTransitionComplete();
        return;
    }
    // The callback holds a Ref and checks it, since the host may be gone by the time the overlay
    // finishes.
    engine::Ref<ActivityMenuSystem> self(this);
    loading->OnComplete = [self, isActivityEnd] {
        if (ActivityMenuSystem* host = self.Get()) {
            if (isActivityEnd) host->OnEndActivity();
            else host->OnTransitionComplete();
        }
    };
}

// Nothing is reported here, so a result has to be given before the sequence gets this far.
void ActivityMenuSystem::OnEndActivity() {
    Seams::EnableHud(true);
    GameManager* gm = Reach(GameManager::Instance);
    if (gm && gm->currentState != GameState::ENJOYING) gm->SetGameState(GameState::GAMEPLAY);
    engine::World::Current()->Destroy(gameObject());
}

}  // namespace game
