// The scene's access to the content database: opens it through DataService at creation (the
// last one created is Instance) and offers the game's queries, some with filters applied in
// memory. Rows whose prerequisite or offered activity cannot be found are left out.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/ClassSlot.h"
#include "engine/core/Component.h"
#include "game/content/DataService.h"

namespace game {

class DatabaseManager : public engine::Component {
public:
    static inline engine::ClassSlot<DatabaseManager> Instance;

    std::unique_ptr<DataService> dataService;

    void Awake() override;
    void Start() override;

    // Active ordinary activities of a category by required level then priority, without those
    // whose prerequisite has not been completed yet.
    std::vector<Activities> GetAllEligibleActivities(ActivityType activityType);
    std::optional<Activities> GetActivity(int activityId);
    std::vector<Activities> GetAllDependentActivities(int activityId);
    // An activity offered by an event is switched off (on the object too) before it is written.
    void UpdateActivity(Activities& activity);
    std::vector<ActivitiesDetail> GetActivityDetails(int activityID);
    std::vector<Jobs> GetAllJobs();
    void UpdateJob(const Jobs& job);
    // Time-based events without those whose prerequisite is not completed or whose activity needs
    // a higher level than the player's.
    std::vector<Events> GetAllEligibleTimeBasedEvents();
    std::vector<Events> GetAllDependingEvents(int activityId);
    std::optional<Events> GetEvent(int eventID);
};

}  // namespace game
