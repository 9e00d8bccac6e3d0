// The connection to the content database and its queries. At construction the packaged
// "Orrindale.db" is copied into the data folder if no copy is there yet (or when forced): the
// bytes go to a temporary file that is renamed into place, so an interrupted first start never
// leaves half a database. Every value is bound as a query parameter. A lookup by an id with no
// row returns nothing and writes an error line.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/content/Activities.h"
#include "game/content/ActivitiesDetail.h"
#include "game/content/Events.h"
#include "game/content/Jobs.h"
#include "game/core/ActivityType.h"

struct sqlite3;

namespace game {

class DataService {
public:
    DataService(const std::string& DatabaseName, bool forceOverwrite);
    ~DataService();
    DataService(const DataService&) = delete;
    DataService& operator=(const DataService&) = delete;

    bool IsOpen() const { return db_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }

    // Active ordinary activities of one category, by required level then priority.
    std::vector<Activities> GetAllEligibleActivities(ActivityType activityType);
    std::optional<Activities> GetActivity(int activityId);
    // Ordinary activities (no event) that name this one as their prerequisite, active or not.
    std::vector<Activities> GetAllDependentActivities(int activityId);
    // Writes every column of the row with the activity's Id; false when no row matched.
    bool UpdateActivity(const Activities& activity);
    std::vector<ActivitiesDetail> GetActivityDetails(int activityID);
    std::vector<Jobs> GetAllJobs();
    bool UpdateJob(const Jobs& job);
    std::vector<Events> GetAllTimeBasedEvents();
    std::vector<Events> GetAllDependingEvents(int activityId);
    std::optional<Events> GetEvent(int eventID);

    // Copies the packaged database to target through a temporary file; false (with an error
    // line) when the packaged file is missing, unreadable or not an SQLite database.
    static bool CopyPackagedDatabase(const std::string& databaseName, const std::filesystem::path& target);

private:
    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
};

}  // namespace game
