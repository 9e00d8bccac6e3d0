#include "game/content/DatabaseManager.h"

#include "engine/core/World.h"
#include "game/core/Constants.h"
#include "game/core/Reach.h"
#include "game/stats/PlayerStatsManager.h"
#include "game/stats/UserPrefs.h"

namespace game {
namespace {
int CurrentLevel() {
    if (PlayerStatsManager* stats = Reach(PlayerStatsManager::Instance)) return stats->level();
    return UserPrefs::level;
}
}  // namespace

void DatabaseManager::Awake() {
    Instance = this;
    dataService = std::make_unique<DataService>(Constants::DatabaseName, false);
}

void DatabaseManager::Start() { engine::World::Current()->DontDestroyOnLoad(gameObject()); }

std::vector<Activities> DatabaseManager::GetAllEligibleActivities(ActivityType activityType) {
    std::vector<Activities> rows = dataService->GetAllEligibleActivities(activityType);
    std::erase_if(rows, [this](const Activities& a) {
        if (a.DependingActivityId <= 0) return false;
        auto prerequisite = dataService->GetActivity(a.DependingActivityId);
        return !prerequisite || prerequisite->CompletionCount <= 0;
    });
    return rows;
}

std::optional<Activities> DatabaseManager::GetActivity(int activityId) { return dataService->GetActivity(activityId); }

std::vector<Activities> DatabaseManager::GetAllDependentActivities(int activityId) {
    return dataService->GetAllDependentActivities(activityId);
}

void DatabaseManager::UpdateActivity(Activities& activity) {
    if (activity.EventId > 0) activity.IsActive = false;
    dataService->UpdateActivity(activity);
}

std::vector<ActivitiesDetail> DatabaseManager::GetActivityDetails(int activityID) {
    return dataService->GetActivityDetails(activityID);
}

std::vector<Jobs> DatabaseManager::GetAllJobs() { return dataService->GetAllJobs(); }

void DatabaseManager::UpdateJob(const Jobs& job) { dataService->UpdateJob(job); }

std::vector<Events> DatabaseManager::GetAllEligibleTimeBasedEvents() {
    std::vector<Events> rows = dataService->GetAllTimeBasedEvents();
    const int level = CurrentLevel();
    std::erase_if(rows, [this, level](const Events& e) {
        if (e.DependingActivityId > 0) {
            auto prerequisite = dataService->GetActivity(e.DependingActivityId);
            if (!prerequisite || prerequisite->CompletionCount <= 0) return true;
        }
        if (e.ActivityId > 0) {
            auto offered = dataService->GetActivity(e.ActivityId);
            if (!offered || level < offered->RequiredLevel) return true;
        }
        return false;
    });
    return rows;
}

std::vector<Events> DatabaseManager::GetAllDependingEvents(int activityId) {
    return dataService->GetAllDependingEvents(activityId);
}

std::optional<Events> DatabaseManager::GetEvent(int eventID) { return dataService->GetEvent(eventID); }

}  // namespace game
