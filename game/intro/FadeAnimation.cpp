/*
 * Drives an overlay's opacity through cover, hold and reveal in one coroutine. Play checks the
 * state name and restarts that coroutine, SetOpacity writes each step to the CanvasGroup, and the
 * FadeController on the same object is told when the screen is covered and when the fade is over.
 */
#include "game/intro/FadeAnimation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/intro/FadeController.h"

namespace game {

void FadeAnimation::Awake() { SetOpacity(0); }

void FadeAnimation::SetOpacity(float alpha) {
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->alpha = alpha;
        group->blocksRaycasts = alpha > 0;
        group->interactable = alpha > 0;
    }
}

void FadeAnimation::Play(const std::string& state) {
    if (state != "FadeIn") {
        engine::Log::Warning("Fade animation has no state \"" + state + "\"");
        return;
    }
    if (running_.IsRunning()) StopRoutine(running_);
    running_ = StartRoutine(FadeIn());
}

engine::Routine FadeAnimation::FadeIn() {
    playing_ = true;
    // The ratio stays below 1 in here (0.15 s of 0.3 s gives 0.5), so full opacity is set after
    // the loop. A coverTime of 0 skips the loop and with it the division.
    for (float t = 0; t < coverTime; t += engine::Time::unscaledDeltaTime()) {
        SetOpacity(t / coverTime);
        co_await engine::WaitForNextFrame{};
    }
    SetOpacity(1);
    if (auto* fade = GetComponent<FadeController>()) fade->OnBecomeVisible();
    co_await engine::WaitForSecondsRealtime(holdTime);
    for (float t = 0; t < revealTime; t += engine::Time::unscaledDeltaTime()) {
        SetOpacity(1 - t / revealTime);
        co_await engine::WaitForNextFrame{};
    }
    SetOpacity(0);
    // Cleared before the callback, so code run from there sees isPlaying() as false.
    playing_ = false;
    if (auto* fade = GetComponent<FadeController>()) fade->OnFadeComplete();
}

}  // namespace game
