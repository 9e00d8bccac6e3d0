/*
 * Turns a button press into a report of how the level ended, or into a plain callback. Awake hooks
 * the button to PerformTransition, which runs Transition at once or through a timed Invoke. The
 * flags and duration are read at the press or later, but the button must be set before Awake.
 */
#include "game/minigames/match3/SceneTransition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ads/AdsManager.h"
#include "game/core/Reach.h"
#include "game/minigames/match3/Match3MiniGame.h"

namespace game {

void SceneTransition::Awake() {
    if (engine::Button* b = button.Get()) b->onClick.Subscribe([this] { PerformTransition(); });
}

void SceneTransition::PerformTransition() {
    if (AdsManager* ads = Reach(AdsManager::Instance)) ads->HideCP();
    if (duration > 0) Invoke("Transition", duration, [this] { Transition(); });
    else Transition();
}

void SceneTransition::Transition() {
    if (!isLevelEnd) {
        if (onTransition) onTransition();
        return;
    }
    if (!oneTimeCheck) return;
    // Cleared when the transition runs, not at the press, so a second one arriving after the delay
    // stops at the check above.
    oneTimeCheck = false;
    Match3MiniGame* game = transform()->root()->gameObject()->GetComponent<Match3MiniGame>();
    if (!game) {
        engine::Log::Error("The puzzle's end control found no Match3MiniGame on its screen");
        return;
    }
    if (isWin) game->OnJobComplete();
    else game->OnJobFailed();
}

}  // namespace game
