// Builds the rows of the jobs panel from a pool of row widgets (grown on demand, never
// destroyed), counts the rows a player can start now for the jobs badge, and rests a row after
// its job succeeded.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/ClassSlot.h"
#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"

namespace game {

class JobContainer;

class JobsUIManager : public engine::Component {
public:
    static inline engine::ClassSlot<JobsUIManager> Instance;

    const engine::Template* rowTemplate = nullptr;
    engine::Ref<engine::Transform> contentPanel;
    std::vector<engine::Ref<JobContainer>> jobContainers;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InstantiateUpdateJobContainers();
    std::int32_t GetActiveJobsCount() const;
    void DisableEnableJob(JobContainer* jc);
    void OnBackButtonClick();
    // The row of a job type (any letter case), or nothing.
    JobContainer* FindRow(const std::string& jobType) const;

private:
    engine::Routine RestRow(engine::Ref<JobContainer> jc, float seconds);
};

}  // namespace game
