/*
 * Holds the game's current mode and a stack of the modes before it, and tells onStateChange
 * listeners about moves. SetGameState goes forward and pushes the mode being left;
 * OnClickBackButton pops it again. Code elsewhere enters a mode through EnterMode, which needs the
 * Instance that Awake sets.
 */
#include "game/core/GameManager.h"

#include "game/core/Reach.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/Constants.h"
#include "game/core/Seams.h"

namespace game {
namespace {
// The hooks are cleared here as well: a program that uses them only through the mode machine
// might not link the hooks' own file, whose teardown registration would then never run.
const bool registered = (engine::OnWorldTeardown([] {
                             GameManager::onStateChange.Clear();
                             GameManager::onTransitionComplete.Clear();
                             Seams::Clear();
                         }),
                         true);
}  // namespace

// The first manager to wake becomes Instance and is kept across scene loads; a later one has its
// object destroyed. Either way the activity text tables are rebuilt.
void GameManager::Awake() {
    if (!Instance) {
        previousStateStack.clear();
        previousStateStack.reserve(10);
        Instance = this;
        engine::World::Current()->DontDestroyOnLoad(gameObject());
    } else if (Instance.Get() != this) {
        engine::World::Current()->Destroy(gameObject());
    }
    Constants::Init();
}

// Asking for the mode already current pushes nothing, yet listeners are still called.
void GameManager::SetGameState(GameState state) {
    if (state != currentState) {
        previousStateStack.push_back(currentState);
        previousState = currentState;
        currentState = state;
    }
    if (onStateChange.HasListeners()) onStateChange.Invoke(state);
}

// Example: with LOADING, GAMEPLAY stacked and LOADING current, going back makes GAMEPLAY current
// and LOADING previous. On an empty stack the mode stays, previousState becomes NONE and listeners
// are still called.
void GameManager::OnClickBackButton() {
    if (!previousStateStack.empty()) {
        currentState = previousStateStack.back();
        previousStateStack.pop_back();
    }
    previousState = previousStateStack.empty() ? GameState::NONE : previousStateStack.back();
    onStateChange.Invoke(currentState);
}

void GameManager::OnTransitionComplete() { onTransitionComplete.Invoke(currentState); }

void GameManager::Next(int index) { Seams::MenuNext(index); }

void GameManager::Previous() { Seams::MenuPrevious(); }

void GameManager::LoadNextTask() { SetGameState(GameState::GAMEPLAY); }

void GameManager::NextLevel() {
    LoadNextTask();
    Seams::ShowAdOnActivityComplete();
}

void GameManager::Restart() {
    // Set before the mode change, because listeners run inside SetGameState and may read the name
    // there.
    Seams::loadingSceneName = engine::World::Current()->scenes().ActiveSceneName();
    SetGameState(GameState::LOADING);
    // Both switches go through SetGameState, so a restart from GAMEPLAY leaves GAMEPLAY and then
    // LOADING on the back stack.
    Invoke("SetGamePlaySate", 2.0f, &GameManager::SetGamePlaySate);
}

void GameManager::SetGamePlaySate() { SetGameState(GameState::GAMEPLAY); }

// Does nothing when Reach yields no manager; where passes on the place of the original call.
void EnterMode(GameState state, Caller where) {
    if (GameManager* gm = Reach(GameManager::Instance, where)) gm->SetGameState(state);
}

}  // namespace game
