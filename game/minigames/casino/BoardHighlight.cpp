/*
 * Pulses an Image's opacity along a cosine whose phase runs from 0 to 1 each period.
 */
#include "game/minigames/casino/BoardHighlight.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"

namespace game {

void BoardHighlight::SetOn(bool on) {
    on_ = on;
    phase_ = 0;
    if (engine::Image* img = image()) img->color = engine::Color(1, 1, 1, on ? peak : 0.0f);
}

void BoardHighlight::Update() {
    if (!on_) return;
    phase_ += engine::Time::unscaledDeltaTime() / period;
    // Keeps the fraction only; opacity is peak at phase 0 and a tenth of it at 0.5.
    phase_ -= std::floor(phase_);
    if (engine::Image* img = image())
        img->color.a = peak * (0.55f + 0.45f * std::cos(2.0f * std::numbers::pi_v<float> * phase_));
}

}  // namespace game
