// The smallest mini-game: two buttons that report a result. Played as a job it calls the job's
// success or failure callback (and, on success, gives the level its stars and opens the paying
// overlay); played as an activity it reports multiplier 1 (success) or -1 (failure) with an
// empty detail. Either way its object is removed afterwards.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "game/activities/MiniGameInterface.h"

namespace game {

class DemoMiniGame : public engine::Component, public MiniGameInterface {
public:
    JobCallback jobComplete;
    JobCallback jobFailed;
    ActivityCompleteCallback activityDone;
    // The stars a won job level earns.
    std::int32_t stars = 3;
    engine::Ref<engine::Button> completeButton;
    engine::Ref<engine::Button> failButton;

    void Awake() override;

    void OnJobDone(JobCallback complete, JobCallback fail) override;
    void OnActivityDone(ActivityCompleteCallback callback) override;
    void OnJobComplete(bool isCanceled);
    void OnJobFailed(bool isCanceled);

private:
    void Finish(bool won, bool isCanceled);
    bool finished_ = false;
};

}  // namespace game
