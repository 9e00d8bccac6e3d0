// How the platform stand-ins answer: never inside the call that asked, but on a later frame of
// the current world, from its routine runner (no threads). Delays are real (unscaled) seconds,
// so a paused game (time scale 0, as while an ad shows) still gets its answers. A call tied to
// a service's lifeline is dropped once that service is gone (replaced or torn down).
#pragma once
#include <functional>
#include <memory>

namespace engine {

// Runs `fn` at least one frame from now and not before `realSeconds` have passed. Without a
// world there is no frame to run it on: it is dropped with an error line.
void RunLater(std::function<void()> fn, float realSeconds = 0, const std::shared_ptr<void>& lifeline = nullptr);

}  // namespace engine
