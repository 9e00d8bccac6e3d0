// The one long-lived holder of the game's mode. Every part changes the mode through
// SetGameState, which keeps a back stack of earlier modes and broadcasts every change (also a
// repeat of the current mode) through onStateChange. The first GameManager survives scene loads;
// a later one destroys itself, but each creation rebuilds the activity text tables.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/ClassSlot.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/core/Caller.h"
#include "game/core/GameState.h"

namespace game {

class GameManager : public engine::Component {
public:
    using OnStateChange = std::function<void(GameState)>;

    static inline engine::ClassSlot<GameManager> Instance;
    // Emptied at world teardown; listeners subscribe in OnEnable and unsubscribe in OnDisable.
    static inline engine::Event<GameState> onStateChange;
    static inline engine::Event<GameState> onTransitionComplete;

    // Last in, first out: back() is the top.
    std::vector<GameState> previousStateStack;
    // Writing these directly does not notify.
    GameState currentState = GameState::NONE;
    GameState previousState = GameState::NONE;

    void Awake() override;

    void SetGameState(GameState state);
    // Returns to the mode on top of the history. With an empty history the mode stays and there
    // is no previous mode (NONE); listeners are notified in every case.
    void OnClickBackButton();
    void OnTransitionComplete();

    // Entry points for buttons and animation events.
    void Next(int index);
    void Previous();
    void LoadNextTask();
    void NextLevel();
    void Restart();
    void SetGamePlaySate();
};

// SetGameState on the registered manager; a missing manager is reported to the caller once.
void EnterMode(GameState state, Caller where = Caller::Here());

}  // namespace game
