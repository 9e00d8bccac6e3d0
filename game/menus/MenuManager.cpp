/*
 * Moves between the entries of AllMenu by index. Next and Previous pick the target and set
 * previousMenu and currentMenu; StartTransition then runs CompleteTransition, either at once or
 * when the fade ends. CompleteTransition shows the target's template in place or starts
 * WaitForScene, which enters the mode and shows the template once the scene is active. currentMenu
 * moves before the target is known to be showable, so previousMenu is what a refused move falls
 * back to.
 */
#include "game/menus/MenuManager.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/core/Reach.h"
#include "game/core/Seams.h"
#include "game/intro/FadeController.h"
#include "game/intro/Loading.h"

namespace game {
namespace {
const std::string& ActiveScene() { return engine::World::Current()->scenes().ActiveSceneName(); }
}  // namespace

void MenuManager::Awake() {
    engine::World* w = engine::World::Current();
    // A second manager leaves before it touches Instance or the seams, so the hooks keep leading
    // to the first one.
    if (Instance && Instance.Get() != this) {
        w->Destroy(gameObject());
        return;
    }
    Instance = this;
    Seams::menuNext = [](int index) {
        if (auto* found = Reach(MenuManager::Instance)) found->Next(index);
    };
    Seams::menuPrevious = [] {
        if (auto* found = Reach(MenuManager::Instance)) found->Previous();
    };
    fadeController = FadeController::Instance.Get();
    if (!AllMenu.empty()) {
        currentMenu = 0;
        AllMenu[0].index = 0;
        // The first menu appears without a fade. previousMenu is still -1 here, so a refused first
        // menu has nothing to fall back to.
        StartTransition(false);
    }
    w->DontDestroyOnLoad(gameObject());
}

void MenuManager::OnDestroy() {
    // A duplicate being destroyed stops here; otherwise it would clear the hooks of the live
    // manager.
    if (Instance.Get() != this) return;
    Instance = nullptr;
    Seams::menuNext = nullptr;
    Seams::menuPrevious = nullptr;
}

bool MenuManager::isSceneExist(const std::string& name) { return engine::SceneManager::IsSceneInBuild(name); }

// index picks a place in the current menu's NextState, and the value there is the position in
// AllMenu: with NextState {2, 5}, Next(1) goes to menu 5. Both numbers are checked before any
// state changes.
void MenuManager::Next(int index) {
    Menu* menu = current();
    if (!menu || menu->NextState.empty()) {
        engine::Log::Error("Next state can not be zero");
        return;
    }
    if (index < 0 || index >= static_cast<int>(menu->NextState.size())) {
        engine::Log::Error("Index out of range");
        return;
    }
    const int target = menu->NextState[static_cast<std::size_t>(index)];
    if (target < 0 || target >= static_cast<int>(AllMenu.size())) {
        engine::Log::Error("Index out of range");
        return;
    }
    previousMenu = currentMenu;
    currentMenu = target;
    Menu& next = AllMenu[static_cast<std::size_t>(target)];
    if (next.previousStateMode == PreviousStateMode::UseStack) next.PreviousState = AllMenu[previousMenu].index;
    next.index = target;
    StartTransition(next.isSmoothTransition);
}

// Leaves the target's own PreviousState as it was, so repeated calls follow the chain one link at
// a time.
void MenuManager::Previous() {
    Menu* menu = current();
    if (!menu) return;
    const int target = menu->PreviousState;
    if (target < 0 || target >= static_cast<int>(AllMenu.size())) {
        engine::Log::Error("Index out of range");
        return;
    }
    previousMenu = currentMenu;
    currentMenu = target;
    StartTransition(AllMenu[static_cast<std::size_t>(target)].isSmoothTransition);
}

void MenuManager::StartTransition(bool smooth) {
    if (!fadeController) fadeController = FadeController::Instance.Get();
    if (!smooth || !fadeController) {
        CompleteTransition();
        return;
    }
    // The manager may be gone when the fade ends, so the callback holds a Ref and tests it. It is
    // set before SetFadeIn so that this fade finds it.
    engine::Ref<MenuManager> self(this);
    fadeController->onFadeEnd = [self] {
        if (MenuManager* m = self.Get()) m->CompleteTransition();
    };
    fadeController->SetFadeIn();
}

// More than a test: it also fills StatePrefab, which ShowStatePrefab and WaitForScene read later.
// A template is enough for a yes; without one the menu needs a scene that is in the build and not
// already active.
bool MenuManager::CanShowCurrentMenu() {
    Menu* menu = current();
    if (!menu) return true;
    if (menu->isLoadFromResource) menu->StatePrefab = engine::Resources::Load(menu->StatePrefabPath);
    if (menu->StatePrefab) return true;
    if (ActiveScene() == menu->StateScene) {
        engine::Log::Warning("Same Scene");
        return false;
    }
    if (isSceneExist(menu->StateScene)) {
        engine::Log::Warning("Can make Trans");
        return true;
    }
    engine::Log::Warning("Scene not found");
    return false;
}

void MenuManager::ShowStatePrefab() {
    engine::World* w = engine::World::Current();
    if (StateObject) w->Destroy(StateObject.Get());
    StateObject = nullptr;
    if (Menu* menu = current(); menu && menu->StatePrefab) StateObject = engine::Instantiate(menu->StatePrefab);
}

void MenuManager::CompleteTransition() {
    GameManager* gm = Reach(GameManager::Instance);
    if (CanShowCurrentMenu()) {
        Menu& menu = AllMenu[static_cast<std::size_t>(currentMenu)];
        // The scene change comes first even when the menu has a template. The template is shown in
        // place only if the menu's scene is already active or is not in the build.
        if (ActiveScene() != menu.StateScene && isSceneExist(menu.StateScene)) {
            Loading::SceneName = menu.StateScene;
            if (gm) gm->SetGameState(GameState::LOADING);
            if (StateObject) engine::World::Current()->Destroy(StateObject.Get());
            StateObject = nullptr;
            StartRoutine(WaitForScene(currentMenu));
        } else if (CanShowCurrentMenu()) {
            if (gm) gm->SetGameState(menu.gameState);
            ShowStatePrefab();
        }
    } else if (previousMenu >= 0) {
        currentMenu = previousMenu;
    }
    // Also reached after a refused move, and it does not wait for WaitForScene to finish.
    if (gm) gm->OnTransitionComplete();
}

engine::Routine MenuManager::WaitForScene(int menuIndex) {
    co_await engine::WaitForNextFrame{};
    co_await engine::WaitUntil([] { return ActiveScene() == Loading::SceneName; });
    if (menuIndex < 0 || menuIndex >= static_cast<int>(AllMenu.size())) co_return;
    if (GameManager* gm = Reach(GameManager::Instance))
        gm->SetGameState(AllMenu[static_cast<std::size_t>(menuIndex)].gameState);
    if (const engine::Template* prefab = AllMenu[static_cast<std::size_t>(menuIndex)].StatePrefab)
        StateObject = engine::Instantiate(prefab);
}

}  // namespace game
