/*
 * Runs two timers from creation: with the default 2 s, the transition comes at 2.0 s and the
 * close, which destroys the overlay, at 2.2 s.
 */
#include "game/activities/ActivityLoading.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/activities/ActivityActionManager.h"
#include "game/core/Reach.h"

namespace game {

void ActivityLoading::Awake() {
    Invoke("Transition", loadingTime, [this] { Transition(); });
    Invoke("Close", loadingTime * 1.1f, [this] { Close(); });
}

void ActivityLoading::Transition() {
    if (OnComplete) {
        // Calls a copy, so the callback may replace OnComplete while it runs.
        const auto call = OnComplete;
        call();
    }
}

void ActivityLoading::Close() {
    if (jobReward)
        if (ActivityActionManager* launcher = Reach(ActivityActionManager::Instance)) launcher->AddJobReward();
    engine::World::Current()->Destroy(gameObject());
}

}  // namespace game
