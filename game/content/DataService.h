// The connection to the content database and its queries. At construction the packaged
// "Orrindale.db" is copied into the data folder if no copy is there yet (or when forced): the
// bytes go to a temporary file that is renamed into place, so an interrupted first start never
// leaves half a database. A copy that is there but damaged (see DatabaseHealth.h) is set aside
// as "Orrindale.db.damaged-YYYYmmdd-HHMMSS" and replaced by the packaged one, with one error line;
// its completion counts are carried over where they can still be read. Then the counts are
// brought up to the record kept with the preferences (CompletionRecord.h), which repairs a crash
// between a completion's save and its database write. Every value is bound as a query
// parameter. A lookup by an id with no row returns nothing and writes an error line.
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

class SqlStatement;
struct CompletionCounts;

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
    // Writes every column of the row with the activity's Id; false when no row matched or the
    // write failed (lastError() then says why).
    bool UpdateActivity(const Activities& activity);
    std::vector<ActivitiesDetail> GetActivityDetails(int activityID);
    std::vector<Jobs> GetAllJobs();
    bool UpdateJob(const Jobs& job);
    const std::string& lastError() const { return lastError_; }
    std::vector<Events> GetAllTimeBasedEvents();
    std::vector<Events> GetAllDependingEvents(int activityId);
    std::optional<Events> GetEvent(int eventID);

    // Copies the packaged database to target through a temporary file; false (with an error
    // line) when the packaged file is missing, unreadable or not an SQLite database.
    static bool CopyPackagedDatabase(const std::string& databaseName, const std::filesystem::path& target);

private:
    // Sets a damaged copy aside and puts the packaged one in its place; the counts read from the
    // damaged copy go to *salvaged. False when the copy must be left where it is.
    bool ReplaceDamaged(const std::string& databaseName, const std::string& fault, CompletionCounts* salvaged,
                        std::string* report);
    // Raises the database's counts to the record's (and the damaged copy's), and the record's to
    // the database's; the number of rows raised in the database.
    int Reconcile(const CompletionCounts* salvaged);
    bool Finish(SqlStatement& s);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    std::string lastError_;
};

}  // namespace game
