/*
 * Advances the shared clock. The delta is clamped before it is scaled, so with the default maximum
 * a two-second stall adds a third of a second to unscaled time.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::BeginFrame(float unscaledDt) {
    if (unscaledDt < 0) unscaledDt = 0;
    if (unscaledDt > s_.maximumDeltaTime) unscaledDt = s_.maximumDeltaTime;
    ++s_.frameCount;
    s_.unscaledDeltaTime = unscaledDt;
    s_.deltaTime = unscaledDt * s_.timeScale;
    s_.unscaledTime += unscaledDt;
    s_.time += s_.deltaTime;
}

void Time::BeginFixedStep() {
    s_.inFixed = true;
    s_.fixedTime += s_.fixedDeltaTime;
}

void Time::EndFixedStep() { s_.inFixed = false; }

void Time::Reset() { s_ = detail::TimeState{}; }

}  // namespace engine
