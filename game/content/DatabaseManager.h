// The scene's access to the content database: opens it through DataService at creation (the
// last one created is Instance) and offers the game's queries, some with filters applied in
// memory. Rows whose prerequisite or offered activity cannot be found are left out.
// A completion written back is first counted in the record kept with the preferences and reaches
// the database only after that save is on disk (with the payment of the completion, when the
// caller holds the store's flushes around both). A database write that fails is an error line
// and stays pending: reads see the pending rows, and they are written at the next write, every
// half minute, and at quit, until one succeeds.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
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
    void Update() override;
    void OnApplicationQuit() override;

    // Active ordinary activities of a category by required level then priority, without those
    // whose prerequisite has not been completed yet.
    std::vector<Activities> GetAllEligibleActivities(ActivityType activityType);
    std::optional<Activities> GetActivity(int activityId);
    std::vector<Activities> GetAllDependentActivities(int activityId);
    // An activity offered by an event is switched off (on the object too) before it is written.
    // False when the change could not be saved now (writeError() says why); it is then pending.
    // Under held preference flushes the database write waits for the hold's end, and the answer
    // is true unless a write already failed.
    bool UpdateActivity(Activities& activity);
    std::vector<ActivitiesDetail> GetActivityDetails(int activityID);
    std::vector<Jobs> GetAllJobs();
    bool UpdateJob(const Jobs& job);
    // Time-based events without those whose prerequisite is not completed or whose activity needs
    // a higher level than the player's.
    std::vector<Events> GetAllEligibleTimeBasedEvents();
    std::vector<Events> GetAllDependingEvents(int activityId);
    std::optional<Events> GetEvent(int eventID);

    // Writes the pending rows now; true when none is left.
    bool WritePending();
    std::size_t pendingWrites() const { return pendingActivities_.size() + pendingJobs_.size(); }
    // Why the last save of a change failed; empty after one that worked.
    const std::string& writeError() const { return writeError_; }

private:
    void Overlay(Activities& row) const;
    void Overlay(Jobs& row) const;
    // Saves the record and then writes the pending rows, now or when a held flush ends.
    void SaveThenWrite();
    bool WriteRows(bool recordSaved);

    std::map<int, Activities> pendingActivities_;
    std::map<int, Jobs> pendingJobs_;
    std::string writeError_;
    bool hadFailed_ = false;
    double retryClock_ = 0;
};

}  // namespace game
