/*
 * Holds the jobs in memory and records each success. The list is filled from DatabaseManager by
 * Start, or earlier by the jobs panel, in which case filled_ keeps Start from reading it again.
 * OnJobCompleted changes the entry in place, so a later FindJob sees the new count.
 */
#include "game/jobs/JobManager.h"

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/activities/ActivityActionManager.h"
#include "game/content/DatabaseManager.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/Reach.h"
#include "game/core/Seams.h"
#include "game/stats/UserPrefs.h"

namespace game {

void JobManager::Awake() { Instance = this; }

void JobManager::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void JobManager::Start() {
    if (!filled_) FillJobs();
}

void JobManager::FillJobs() {
    jobsList.clear();
    if (DatabaseManager* db = Reach(DatabaseManager::Instance)) jobsList = db->GetAllJobs();
    // Set even when no database was found; the panel's Start calls FillJobs again if the list is
    // empty.
    filled_ = true;
    Seams::ModifyActiveJobsCount();
}

// An id that is not in the list changes nothing.
void JobManager::OnJobCompleted(std::int32_t jobId) {
    for (Jobs& job : jobsList) {
        if (job.Id != jobId) continue;
        // The count and the reward it is owed (paid when the loading overlay closes) reach the
        // save together, before the database.
        const auto saveOnce = engine::Prefs::Player().HoldFlushes();
        job.CompletionCount += 1;
        // Three stars on a job with a reward of 50 owe 150. Without a launcher the count still
        // rises, but no reward is noted.
        if (ActivityActionManager* launcher = Reach(ActivityActionManager::Instance))
            UserPrefs::OweJobReward(launcher->jobStars * job.Reward, Constants::xpOnActivityComplete);
        if (DatabaseManager* db = Reach(DatabaseManager::Instance)) db->UpdateJob(job);
        engine::Log::Info("JobComplete : " + std::to_string(job.CompletionCount));
        return;
    }
}

void JobManager::InstantiateJobsMenu() {
    if (GameManager* gm = Reach(GameManager::Instance)) gm->SetGameState(GameState::JOBMENU);
}

// The pointer leads into jobsList, so it must not be kept across FillJobs, which replaces the
// entries. An unknown id gives null.
const Jobs* JobManager::FindJob(std::int32_t jobId) const {
    for (const Jobs& job : jobsList)
        if (job.Id == jobId) return &job;
    return nullptr;
}

}  // namespace game
