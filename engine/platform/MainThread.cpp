#include "engine/platform/MainThread.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// The arguments are copied into the coroutine frame, so the routine owns them.
Routine Deliver(std::function<void()> fn, float realSeconds, std::weak_ptr<void> lifeline, bool tied) {
    if (realSeconds > 0) co_await WaitForSecondsRealtime(realSeconds);
    else co_await WaitForNextFrame{};
    if (tied && lifeline.expired()) co_return;
    fn();
}

}  // namespace

void RunLater(std::function<void()> fn, float realSeconds, const std::shared_ptr<void>& lifeline) {
    World* world = World::Current();
    if (!world) {
        Log::Error("Platform: no world to deliver a callback on; dropped");
        return;
    }
    world->routines().Start(Deliver(std::move(fn), realSeconds, lifeline, lifeline != nullptr), nullptr);
}

}  // namespace engine
