// The job list: every job of the content database in required-level order, read once per start
// of the game. A success raises the job's completion count (its next level number) and saves it.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/ClassSlot.h"
#include "engine/core/Component.h"
#include "game/content/Jobs.h"

namespace game {

class JobManager : public engine::Component {
public:
    static inline engine::ClassSlot<JobManager> Instance;

    std::vector<Jobs> jobsList;
    float jobDisablingTime = 5.0f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void FillJobs();
    void OnJobCompleted(std::int32_t jobId);
    void InstantiateJobsMenu();
    const Jobs* FindJob(std::int32_t jobId) const;

private:
    bool filled_ = false;
};

}  // namespace game
