/*
 * Runs the fade as a routine started by OnEnable, which moves a CanvasGroup's opacity by unscaled
 * frame time.
 */
#include "game/minigames/casino/CasinoFade.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void CasinoFade::OnEnable() {
    SetOpacity(0);
    StartRoutine(Play());
}

void CasinoFade::SetOpacity(float alpha) {
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->alpha = alpha;
        group->blocksRaycasts = alpha > 0;
    }
}

engine::Routine CasinoFade::Play() {
    playing_ = true;
    // With a time of 0 the loop is skipped, so the division never sees a zero.
    for (float t = 0; t < coverTime; t += engine::Time::unscaledDeltaTime()) {
        SetOpacity(t / coverTime);
        co_await engine::WaitForNextFrame{};
    }
    // The last frame seldom lands exactly on coverTime; this makes the cover complete before the
    // handler runs.
    SetOpacity(1);
    if (onCovered) {
        const auto covered = onCovered;  // the handler may replace it
        covered();
    }
    co_await engine::WaitForSecondsRealtime(holdTime);
    for (float t = 0; t < revealTime; t += engine::Time::unscaledDeltaTime()) {
        SetOpacity(1 - t / revealTime);
        co_await engine::WaitForNextFrame{};
    }
    SetOpacity(0);
    playing_ = false;
}

}  // namespace game
