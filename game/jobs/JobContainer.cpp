/*
 * Shows one job as a panel row and carries it through a run. The panel calls SetJobData and then
 * UpdateJobUI. A press on the start button reaches OnStartClicked, which gives the job and two
 * callbacks to ActivityActionManager and then takes the costs. Success returns through
 * OnJobCompleted, which updates JobManager first, then this row, then the panel. The row works on
 * its own copy of the job, so a change in JobManager's list has to be copied across.
 */
#include "game/jobs/JobContainer.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "game/activities/ActivityActionManager.h"
#include "game/analytics/FBAnalyticsManager.h"
#include "game/analytics/GAManager.h"
#include "game/core/IconsManager.h"
#include "game/core/Reach.h"
#include "game/core/Seams.h"
#include "game/jobs/JobManager.h"
#include "game/jobs/JobsUIManager.h"
#include "game/stats/PlayerStatsManager.h"
#include "game/stats/UserPrefs.h"

namespace game {
namespace {
// A cost of 12 shows as "-12"; a cost of zero or less hides the whole group, icon included if it
// sits there. A text without a parent is hidden by itself.
void ShowCost(const engine::Ref<engine::Text>& text, std::int32_t cost) {
    engine::Text* t = text.Get();
    if (!t) return;
    engine::Transform* parent = t->transform()->parent();
    engine::GameObject* group = parent ? parent->gameObject() : t->gameObject();
    if (cost > 0) t->text = "-" + std::to_string(cost);
    group->SetActive(cost > 0);
}

}  // namespace

void JobContainer::Awake() {
    // Capturing this ties the handler to the row, which owns neither the button nor its lifetime
    // beyond the reference.
    if (engine::Button* b = startButton.Get()) b->onClick.Subscribe([this] { OnStartClicked(); });
}

// Only stores the copy; the widgets keep the old job until UpdateJobUI runs.
void JobContainer::SetJobData(const Jobs& shown) { job = shown; }

void JobContainer::UpdateJobUI() {
    if (engine::Image* icon = iconImage.Get()) {
        if (IconsManager* icons = Reach(IconsManager::Instance)) icon->sprite = icons->GetJobIcon(job.IconIndex);
        // The image keeps its size when there is no sprite or the sprite has no width.
        if (icon->sprite && icon->sprite->width > 0) icon->SetNativeSize();
    }
    gameObject()->name = job.JobType;  // the console reaches a row by its job type
    if (engine::Text* h = headingText.Get()) h->text = job.JobType;
    if (engine::Text* d = descriptionText.Get()) d->text = job.Description;
    ShowCost(energyText, job.Energy);
    ShowCost(healthText, job.Health);
    ShowCost(happinessText, job.Happiness);
    if (engine::Text* r = rewardText.Get()) r->text = "+" + std::to_string(job.Reward);
    PlayerStatsManager* stats = Reach(PlayerStatsManager::Instance);
    // Without a stats manager the level held in UserPrefs decides. Reaching the required level is
    // enough: for a job of level 4, level 3 is locked and level 4 is open.
    const std::int32_t level = stats ? stats->level() : UserPrefs::level;
    const bool locked = level < job.RequiredLevel;
    if (engine::Button* b = startButton.Get()) b->interactable = !locked;
    if (engine::GameObject* lock = lockedImage.Get()) lock->SetActive(locked);
    if (locked)
        if (engine::Text* u = unlockText.Get())
            u->text = "Requires Level " + std::to_string(job.RequiredLevel) + " to unlock";
}

void JobContainer::OnStartClicked() {
    LogDesign("Job:" + WithoutBlanks(job.JobType) + ":Start");
    // The callbacks can run long after this click, when the row may be gone, so they hold a Ref
    // and check it.
    engine::Ref<JobContainer> self(this);
    if (ActivityActionManager* launcher = Reach(ActivityActionManager::Instance))
        launcher->CheckCurrentJob(
            job,
            [self] {
                if (JobContainer* row = self.Get()) row->OnJobCompleted();
            },
            [self] {
                if (JobContainer* row = self.Get()) row->OnJobFailed();
            });
    if (PlayerStatsManager* stats = Reach(PlayerStatsManager::Instance)) {
        // The absolute value makes the sign in the data irrelevant: 10 and -10 both take 10 away.
        stats->IncreaseDecreaseEnergy(-std::abs(job.Energy));
        stats->IncreaseDecreaseHealth(-std::abs(job.Health));
        stats->IncreaseDecreaseHappiness(-std::abs(job.Happiness));
    }
}

void JobContainer::OnJobCompleted() {
    engine::Log::Info("Job " + std::to_string(job.Id) + " Completed!");
    const std::string blankFree = WithoutBlanks(job.JobType);
    LogDesign("Job:" + blankFree + ":Complete");
    if (FBAnalyticsManager* fb = Reach(FBAnalyticsManager::Instance)) fb->LogJobMissionCompleteEvent(blankFree);
    if (JobManager* jobs = Reach(JobManager::Instance)) {
        // Must come before the lookup below, which reads the count this call has just raised.
        jobs->OnJobCompleted(job.Id);
        // Without this copy the next start would hand the launcher the old completion count.
        if (const Jobs* counted = jobs->FindJob(job.Id)) job.CompletionCount = counted->CompletionCount;
    }
    if (JobsUIManager* ui = Reach(JobsUIManager::Instance)) ui->DisableEnableJob(this);
    Seams::OnClickBtn("Jobs");
}

void JobContainer::OnJobFailed() { engine::Log::Info("Job " + std::to_string(job.Id) + " Failed!"); }

// A row without a lock object counts as unlocked. JobsUIManager uses this for its count, so a
// resting row, which is hidden, is left out.
bool JobContainer::IsActive() const {
    const engine::GameObject* lock = lockedImage.Get();
    return gameObject()->activeSelf() && !(lock && lock->activeSelf());
}

}  // namespace game
