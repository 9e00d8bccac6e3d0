/*
 * Reports one win or loss to whoever launched the game. The launcher hands over its callbacks
 * first; both buttons then lead to Finish, which calls them, does the extra steps of a job and
 * removes the object.
 */
#include "game/minigames/DemoMiniGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/activities/ActivityActionManager.h"
#include "game/activities/ActivityLoading.h"
#include "game/core/GameManager.h"
#include "game/core/Reach.h"

namespace game {

void DemoMiniGame::Awake() {
    if (engine::Button* b = completeButton.Get()) b->onClick.Subscribe([this] { OnJobComplete(false); });
    if (engine::Button* b = failButton.Get()) b->onClick.Subscribe([this] { OnJobFailed(false); });
}

void DemoMiniGame::OnJobDone(JobCallback complete, JobCallback fail) {
    jobComplete = std::move(complete);
    jobFailed = std::move(fail);
}

void DemoMiniGame::OnActivityDone(ActivityCompleteCallback callback) { activityDone = std::move(callback); }

void DemoMiniGame::OnJobComplete(bool isCanceled) { Finish(true, isCanceled); }

void DemoMiniGame::OnJobFailed(bool isCanceled) { Finish(false, isCanceled); }

void DemoMiniGame::Finish(bool won, bool isCanceled) {
    if (finished_) return;  // one result per game
    finished_ = true;
    // One non-null job callback is enough to count as a job.
    const bool asJob = jobComplete || jobFailed;
    ActivityActionManager* launcher = Reach(ActivityActionManager::Instance);
    // Set before the job callback runs, so the callback can already see the result: 3 stars by
    // default for a win, 0 for a loss.
    if (asJob && launcher) launcher->jobStars = won ? stars : 0;
    const JobCallback job = won ? jobComplete : jobFailed;
    if (job) job();
    if (activityDone) activityDone(won ? 1.0f : -1.0f, "", isCanceled);
    if (asJob) {
        // As the job game it stands in for the puzzle's way home: the paying overlay (a won level
        // only) and back to play.
        if (launcher)
            if (engine::GameObject* overlay = launcher->InstantiateLoading())
                if (auto* loading = overlay->GetComponent<ActivityLoading>()) loading->jobReward = won;
        GameManager* gm = Reach(GameManager::Instance);
        // Another mode, perhaps set by the callbacks above, is left alone.
        if (gm && gm->currentState == GameState::MATCH3GAME) gm->SetGameState(GameState::GAMEPLAY);
    }
    engine::World::Current()->Destroy(gameObject());
}

}  // namespace game
