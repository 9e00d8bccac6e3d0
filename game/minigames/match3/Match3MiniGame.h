// The link between a job and the match-3 level it is played as. The launcher creates the puzzle
// screen for a job and hands this component the job's success and failure callbacks; the screen
// reports the level's end here once (through its end-of-level control). A won job counts in the
// player's jobs done, gives the launcher the stars earned and runs the success callback; a lost
// one runs the failure callback; either way the loading overlay follows, paying a won job as it
// closes, and its transition closes the puzzle dialog. The names of the level's goal kinds are
// kept in levelTargets for the themed pictures (Seams::levelTargets while this lives).
#pragma once
#include <string>
#include <vector>

#include "engine/core/ClassSlot.h"
#include "engine/core/Component.h"
#include "engine/match3/Goals.h"
#include "game/activities/MiniGameInterface.h"

namespace game {

class Match3MiniGame : public engine::Component, public MiniGameInterface {
public:
    static inline engine::ClassSlot<Match3MiniGame> Instance;
    static constexpr const char* LoadingMenuPath = "ActivityMenus/LOADING";

    JobCallback OnJobComelete;
    JobCallback OnJobFail;
    std::string JobName;
    std::vector<std::string> levelTargets;
    // Stars the finished level earned (0 for a lost one), handed to the launcher's reward.
    std::int32_t stars = 0;

    void Awake() override;
    void OnDestroy() override;

    void OnJobDone(JobCallback complete, JobCallback fail) override;
    // The puzzle serves jobs only: an activity cannot be reported through it.
    void OnActivityDone(ActivityCompleteCallback callback) override;
    void SetLevelGoals(const std::vector<engine::match3::Goal>& goals);
    void OnJobComplete();
    void OnJobFailed();
    void OnClickBackButton() {}

private:
    void ShowLoadingScreen(bool jobReward);
    void CloseDialog();
    bool reported_ = false;
};

}  // namespace game
