/*
 * Starts the screen fade and forwards its two moments to the callbacks set at that time. SetFadeIn
 * hands over to FadeAnimation, which calls back OnBecomeVisible and then OnFadeComplete. Neither
 * callback is cleared after it runs, so it fires again on the next fade unless replaced.
 */
#include "game/intro/FadeController.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/Reach.h"

namespace game {

void FadeController::Awake() {
    if (!Instance) Instance = this;
}

void FadeController::Start() {
    if (!image) image = GetComponent<engine::Image>();
    if (!animator) animator = GetComponent<FadeAnimation>();
}

void FadeController::OnDestroy() {
    // Only the registered controller empties the slot; destroying a later one leaves the first in
    // place.
    if (Instance.Get() == this) Instance = nullptr;
}

void FadeController::SetFadeIn() {
    if (!image) image = GetComponent<engine::Image>();
    if (image) {
        // From LOADING to MAINMENU only the picture is switched off. The animation still plays, so
        // the callbacks still come.
        GameManager* gm = Reach(GameManager::Instance);
        const bool fromLoadingToMenu =
            gm && gm->currentState == GameState::MAINMENU && gm->previousState == GameState::LOADING;
        image->SetEnabled(!fromLoadingToMenu);
    }
    if (!animator) animator = GetComponent<FadeAnimation>();
    if (animator) animator->Play("FadeIn");
}

void FadeController::OnFadeComplete() {
    if (onFadeEnd) {
        // The callback may start another fade and set a new one: run a copy.
        OnFadeEnd callback = onFadeEnd;
        callback();
    }
}

void FadeController::OnBecomeVisible() {
    if (onBecomeVisible) {
        OnFadeEnd callback = onBecomeVisible;
        callback();
    }
}

}  // namespace game
