/*
 * Builds and maintains the rows of the jobs panel. InstantiateUpdateJobContainers pairs row i with
 * job i of JobManager's list and reuses the rows it already has. DisableEnableJob hides the row of
 * a finished job, and RestRow brings it back after a delay. These steps can change what
 * GetActiveJobsCount returns, so Seams::ModifyActiveJobsCount is called after them.
 */
#include "game/jobs/JobsUIManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/Reach.h"
#include "game/core/Seams.h"
#include "game/jobs/JobContainer.h"
#include "game/jobs/JobManager.h"

namespace game {

void JobsUIManager::Awake() { Instance = this; }

void JobsUIManager::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void JobsUIManager::Start() {
    // The job list is read first.
    if (JobManager* jobs = Reach(JobManager::Instance)) {
        // JobManager's own Start may not have run yet; filling the list here makes the panel
        // independent of that order.
        if (jobs->jobsList.empty()) jobs->FillJobs();
    }
    InstantiateUpdateJobContainers();
}

void JobsUIManager::InstantiateUpdateJobContainers() {
    JobManager* jobs = Reach(JobManager::Instance);
    const std::size_t n = jobs ? jobs->jobsList.size() : 0;
    for (std::size_t i = 0; i < n; ++i) {
        // Null both past the end of the list and for a slot whose row was destroyed. The new row
        // then goes into that same slot, which keeps row and job indices equal.
        JobContainer* row = i < jobContainers.size() ? jobContainers[i].Get() : nullptr;
        if (!row) {
            engine::GameObject* go = engine::Instantiate(rowTemplate, contentPanel.Get());
            row = go ? go->GetComponent<JobContainer>() : nullptr;
            if (!row) {
                engine::Log::Error("JobsUIManager: the row template makes no job row");
                // Later jobs would use the same template, so the loop gives up and keeps the rows
                // made so far.
                break;
            }
            if (i < jobContainers.size()) jobContainers[i] = row;
            else jobContainers.emplace_back(row);
        }
        row->SetJobData(jobs->jobsList[i]);
        row->UpdateJobUI();
        // This also shows a row that is still resting, so a refresh ends its rest early.
        row->gameObject()->SetActive(true);
    }
    // Surplus rows are hidden, not destroyed, so a longer list can use them again: with 3 jobs and
    // 5 rows, rows 3 and 4 go dark.
    for (std::size_t i = n; i < jobContainers.size(); ++i)
        if (JobContainer* row = jobContainers[i].Get()) row->gameObject()->SetActive(false);
    Seams::ModifyActiveJobsCount();
}

std::int32_t JobsUIManager::GetActiveJobsCount() const {
    std::int32_t count = 0;
    for (const auto& ref : jobContainers)
        if (JobContainer* row = ref.Get(); row && row->IsActive()) ++count;
    return count;
}

// The delay comes from JobManager, or is 5 seconds without one. The routine is started on this
// component, not on the row being hidden.
void JobsUIManager::DisableEnableJob(JobContainer* jc) {
    if (!jc) return;
    jc->gameObject()->SetActive(false);
    Seams::ModifyActiveJobsCount();
    float seconds = 5.0f;
    if (JobManager* jobs = Reach(JobManager::Instance)) seconds = jobs->jobDisablingTime;
    StartRoutine(RestRow(engine::Ref<JobContainer>(jc), seconds));
}

engine::Routine JobsUIManager::RestRow(engine::Ref<JobContainer> jc, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    // The row may have been destroyed during the wait, hence the Ref.
    if (JobContainer* row = jc.Get()) row->gameObject()->SetActive(true);
    Seams::ModifyActiveJobsCount();
}

void JobsUIManager::OnBackButtonClick() { engine::World::Current()->Destroy(gameObject()); }

// Compares without regard to case and returns the first match, or null; hidden and locked rows are
// found too.
JobContainer* JobsUIManager::FindRow(const std::string& jobType) const {
    auto upper = [](std::string s) {
        // The lambda takes an unsigned char because toupper is undefined for negative values,
        // which a plain char can hold.
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        return s;
    };
    for (const auto& ref : jobContainers)
        if (JobContainer* row = ref.Get(); row && upper(row->job.JobType) == upper(jobType)) return row;
    return nullptr;
}

}  // namespace game
