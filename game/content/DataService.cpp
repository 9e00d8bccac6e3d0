// The content database's connection: first copy, health check and replacement of a damaged copy,
// the counts brought up to the record, and the queries.
#include "game/content/DataService.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SafeFile.h"
#include "game/content/CompletionRecord.h"
#include "game/content/DatabaseHealth.h"
#include "game/content/SqlStatement.h"

namespace game {
namespace {
using engine::Log;

// The order is a contract with ReadActivity, which reads by position: ActivityName is third here
// and Text(2) there. Naming the columns instead of using * makes the result independent of the
// order in the table itself.
constexpr const char* kActivityColumns =
    "Id, Description, ActivityName, IsActive, WillShowRewardedVideo, ActivityType, CompletionCount, EventId, "
    "Energy, Health, Happiness, Family, FamilyMember, RequiredLevel, Priority, IconIndex, DependingActivityId";
constexpr const char* kDetailColumns = "Id, Description, ActivityId";
constexpr const char* kEventColumns =
    "Id, Description, EventName, IsTimeBased, ActivityId, LargeIconIndex, SmallIconIndex, EventTime, "
    "DependingActivityId";
// Read by position in ReadJob, so a column added in the middle shifts the numbers after it there.
constexpr const char* kJobColumns =
    "Id, Description, JobType, Reward, Energy, Health, Happiness, RequiredLevel, CompletionCount, IconIndex";

// Reads the statement's current row, so it may be called only after a Step that returned true.
Activities ReadActivity(const SqlStatement& s) {
    Activities a;
    a.Id = s.Int(0);
    a.Description = s.Text(1);
    a.ActivityName = s.Text(2);
    a.IsActive = s.Bool(3);
    a.WillShowRewardedVideo = s.Bool(4);
    a.ActivityType = s.Int(5);
    a.CompletionCount = s.Int(6);
    a.EventId = s.Int(7);
    a.Energy = s.Int(8);
    a.Health = s.Int(9);
    a.Happiness = s.Int(10);
    a.Family = s.Int(11);
    a.FamilyMember = s.Int(12);
    a.RequiredLevel = s.Int(13);
    a.Priority = s.Int(14);
    a.IconIndex = s.Int(15);
    a.DependingActivityId = s.Int(16);
    return a;
}

ActivitiesDetail ReadDetail(const SqlStatement& s) {
    ActivitiesDetail d;
    d.Id = s.Int(0);
    d.Description = s.Text(1);
    d.ActivityId = s.Int(2);
    return d;
}

Events ReadEvent(const SqlStatement& s) {
    Events e;
    e.Id = s.Int(0);
    e.Description = s.Text(1);
    e.EventName = s.Text(2);
    e.IsTimeBased = s.Bool(3);
    e.ActivityId = s.Int(4);
    e.LargeIconIndex = s.Int(5);
    e.SmallIconIndex = s.Int(6);
    // The column is read as a double and narrowed to float, which keeps about seven significant
    // digits.
    e.EventTime = static_cast<float>(s.Real(7));
    e.DependingActivityId = s.Int(8);
    return e;
}

Jobs ReadJob(const SqlStatement& s) {
    Jobs j;
    j.Id = s.Int(0);
    j.Description = s.Text(1);
    j.JobType = s.Text(2);
    j.Reward = s.Int(3);
    j.Energy = s.Int(4);
    j.Health = s.Int(5);
    j.Happiness = s.Int(6);
    j.RequiredLevel = s.Int(7);
    j.CompletionCount = s.Int(8);
    j.IconIndex = s.Int(9);
    return j;
}

// Row is named by the caller because it can't be deduced from the arguments, while Read can. A
// query without matches gives an empty vector.
template <typename Row, typename Read>
std::vector<Row> All(SqlStatement& s, Read read) {
    std::vector<Row> rows;
    while (s.Step()) rows.push_back(read(s));
    return rows;
}

// The updates select by Id, so success means exactly one changed row. Both 0, for no such row, and
// a negative result count as failure.
bool ReportUpdate(int changed) {
    if (changed == 1) {
        Log::Info("Updated Successfully!");
        return true;
    }
    Log::Error("Updation Failed!");
    return false;
}

// lstat does not follow links, so a link whose target is gone still counts as existing.
bool Exists(const std::filesystem::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

// SQLite's files beside a database; a journal left by a damaged file must go with it, or SQLite
// would play it into the fresh copy.
const char* const kCompanions[] = {"-journal", "-wal", "-shm"};

// Gives "1 row" but "0 rows" and "3 rows".
std::string Plural(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// compare cuts its range to the length of bytes, so a short or empty file simply differs from the
// header and gives false.
bool LooksLikeSqlite(const std::string& bytes) {
    static const std::string header("SQLite format 3\0", 16);
    return bytes.compare(0, header.size(), header) == 0;
}
}  // namespace

// The packaged file is read whole and its header tested before the target is touched, so a missing
// or wrong asset leaves whatever is at target as it was. Each failure is logged here, and callers
// only need the result.
bool DataService::CopyPackagedDatabase(const std::string& databaseName, const std::filesystem::path& target) {
    auto packaged = engine::Paths::FindAsset(databaseName);
    if (!packaged) {
        Log::Error(Log::Cat("The packaged database \"", databaseName, "\" is not among the assets"));
        return false;
    }
    // The size limit is 512 times 2^20, or 536,870,912 bytes.
    engine::FileRead read = engine::ReadWholeFile(*packaged, std::size_t{512} << 20);
    if (read.status != engine::ReadStatus::Ok) {
        Log::Error(Log::Cat("The packaged database ", packaged->string(), " could not be read: ", read.error));
        return false;
    }
    if (!LooksLikeSqlite(read.text)) {
        Log::Error(Log::Cat("The packaged database ", packaged->string(), " is not an SQLite database"));
        return false;
    }
    std::string error;
    if (!engine::WriteFileAtomically(target, read.text, {}, &error)) {
        Log::Error(Log::Cat("The database could not be written to ", target.string(), ": ", error));
        return false;
    }
    return true;
}

// Gets a database file into place, opens it, then brings its counts and the record into line. With
// forceOverwrite an existing file is overwritten without a health check or salvage, so its counts
// come back only from the record, through Reconcile.
DataService::DataService(const std::string& DatabaseName, bool forceOverwrite) {
    const std::string folder = engine::Paths::DataDir().string();
    path_ = std::filesystem::path(folder + "/" + DatabaseName);
    CompletionCounts salvaged;
    bool replaced = false;
    std::string report;
    if (!Exists(path_) || forceOverwrite) {
        Log::Info("Database not in Persistent path");
        // Going on would let the open below create an empty database, and the next start would
        // find a file there and not make the first copy.
        if (!CopyPackagedDatabase(DatabaseName, path_)) return;  // no empty file may take its place
        Log::Info("Database written");
    } else if (auto fault = DatabaseFault(path_)) {
        replaced = ReplaceDamaged(DatabaseName, *fault, &salvaged, &report);
    }
    // Read-write, created if missing (2 | 4); the copy above makes sure it is not missing.
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        Log::Error(Log::Cat("The content database ", path_.string(),
                            " could not be opened: ", db_ ? sqlite3_errmsg(db_) : "out of memory"));
        // A failed open can still leave a handle that has to be released. Setting db_ to null
        // afterwards keeps the destructor from closing it again.
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return;
    }
    Log::Info(Log::Cat("Content database opened: ", path_.string()));
    // Counted before Reconcile, which adds rows to the record. Counted later, rows just salvaged
    // from the damaged file would appear in the report as if they had been recorded before.
    const std::size_t recorded =
        CompletionRecord::Read(CountedTable::Activities).size() + CompletionRecord::Read(CountedTable::Jobs).size();
    // Runs after every successful open, not only after a replacement, so counts that a previous
    // run recorded but did not get into the database are made up here.
    const int raised = Reconcile(replaced ? &salvaged : nullptr);
    // Completes the line begun in ReplaceDamaged. With 3 rows salvaged and 5 recorded it ends ";
    // carried over the completion counts of 3 rows from it and the record kept with the
    // preferences". With neither it ends "; its completion counts could not be read and none are
    // recorded with the preferences".
    if (replaced) {
        if (!salvaged.empty())
            report += "; carried over the completion counts of " + Plural(salvaged.size(), "row", "rows") + " from it";
        else report += "; its completion counts could not be read";
        if (recorded > 0)
            report += salvaged.empty() ? ", so they come from the record kept with the preferences (" +
                                             Plural(recorded, "row", "rows") + ")"
                                       : " and the record kept with the preferences";
        else if (salvaged.empty()) report += " and none are recorded with the preferences";
        Log::Error(report);
    } else if (raised > 0) {
        Log::Info(Log::Cat("Content database: the completion counts of ",
                           Plural(static_cast<std::size_t>(raised), "row", "rows"),
                           " brought up to the record kept with the preferences"));
    }
}

// Returns false when the player's file stays where it is, and the constructor then opens it
// despite the fault. Returns true once the file has been set aside, with salvaged and report
// filled in. The counts are read before the move, while the file is still at path_ with its
// companions beside it.
bool DataService::ReplaceDamaged(const std::string& databaseName, const std::string& fault, CompletionCounts* salvaged,
                                 std::string* report) {
    auto packaged = engine::Paths::FindAsset(databaseName);
    if (packaged) {
        // A packaged copy no better than the player's would be set aside at every start.
        if (auto packagedFault = DatabaseFault(*packaged)) {
            Log::Error(Log::Cat("The content database ", path_.string(), " ", fault, ", and the packaged copy ",
                                packaged->string(), " ", *packagedFault, "; keeping the player's copy"));
            return false;
        }
    }
    *salvaged = ReadCompletionCounts(path_);
    std::string error;
    const std::string suffix = ".damaged-" + engine::Clock::FileStamp(engine::Clock::Now());
    // The old file is renamed and kept, not deleted. The companions below take the path returned
    // here, so they end up beside it under matching names.
    const auto aside = engine::MoveAside(path_, suffix, &error);
    if (aside.empty()) {
        Log::Error(
            Log::Cat("The content database ", path_.string(), " ", fault, " and could not be set aside (", error, ")"));
        return false;
    }
    // The journal and the write-ahead log can hold pages that belong to the damaged file, so they
    // move along with it. The -shm file is only an index that SQLite rebuilds from the log, so it
    // is removed. Passing ec keeps a failed move from throwing.
    for (const char* companion : kCompanions) {
        const std::filesystem::path from(path_.string() + companion);
        if (!Exists(from)) continue;
        std::error_code ec;
        if (std::string(companion) == "-shm") std::filesystem::remove(from, ec);
        else std::filesystem::rename(from, aside.string() + companion, ec);
    }
    *report = "The content database " + path_.string() + " " + fault + "; kept it as " + aside.string();
    if (!CopyPackagedDatabase(databaseName, path_)) {
        *report += " but the packaged copy could not be put in its place";
        // Still true, because the player's file has been moved and the constructor logs the report
        // only after a replacement.
        return true;
    }
    *report += " and put the packaged copy in its place";
    return true;
}

// Gives each row the highest count known for it. With 1 in the database, 3 in the record and 2
// salvaged, the row is raised to 3 and the record stays. With 4 in the database and 3 in the
// record, the record becomes 4. Counts are never lowered. The result is the number of database
// rows raised, without the changes to the record.
int DataService::Reconcile(const CompletionCounts* salvaged) {
    int raised = 0;
    bool recordChanged = false;
    // The table's name is joined into the SQL because SQLite can't bind one as a parameter. It
    // comes only from the two literals below. extra is null when nothing was salvaged.
    auto bring = [&](const char* table, CountedTable which, const std::map<int, int>* extra) {
        const std::map<int, int> record = CompletionRecord::Read(which);
        // The rows are collected first so that no UPDATE runs while a SELECT is still stepping
        // through the same table. Recorded Ids without a row in the database are passed over and
        // stay in the record.
        std::vector<std::pair<int, int>> current;  // Id, count in the database
        {
            SqlStatement s(db_, std::string("SELECT Id, CompletionCount FROM ") + table);
            while (s.Step()) current.emplace_back(s.Int(0), s.Int(1));
        }
        for (const auto& [id, inDb] : current) {
            // A negative count is treated as 0. Since 0 is above it, the row is then corrected in
            // the database and counted as raised.
            int wanted = std::max(inDb, 0);
            if (auto it = record.find(id); it != record.end()) wanted = std::max(wanted, it->second);
            if (extra)
                if (auto it = extra->find(id); it != extra->end()) wanted = std::max(wanted, it->second);
            if (wanted > inDb) {
                // The rule of UpdateActivity: an event's activity, once done, is switched off.
                SqlStatement u(db_, std::string("UPDATE ") + table + " SET CompletionCount = ?1" +
                                        (which == CountedTable::Activities
                                             ? ", IsActive = CASE WHEN EventId > 0 THEN 0 ELSE IsActive END"
                                             : "") +
                                        " WHERE Id = ?2");
                u.Bind(1, std::int64_t{wanted}).Bind(2, std::int64_t{id});
                if (u.Execute() == 1) ++raised;
            }
            const auto it = record.find(id);
            // The test for above 0 keeps rows that were never completed out of the record.
            if (wanted > 0 && (it == record.end() || it->second < wanted)) {
                CompletionRecord::Set(which, id, wanted);
                recordChanged = true;
            }
        }
    };
    bring("Activities", CountedTable::Activities, salvaged ? &salvaged->activities : nullptr);
    bring("Jobs", CountedTable::Jobs, salvaged ? &salvaged->jobs : nullptr);
    // Set changes only memory, so one flush covers both tables, and a start that changes nothing
    // writes no file.
    if (recordChanged) engine::Prefs::Player().Flush();
    return raised;
}

DataService::~DataService() {
    if (db_) sqlite3_close_v2(db_);
}

// Leaves out activities that belong to an event (EventId above 0) and those switched off. Required
// level and prerequisite are not filtered, so the caller gets locked activities too. Id as the
// last sort key gives rows with equal level and priority a fixed order.
std::vector<Activities> DataService::GetAllEligibleActivities(ActivityType activityType) {
    SqlStatement s(db_, std::string("SELECT ") + kActivityColumns +
                            " FROM Activities WHERE ActivityType = ?1 AND EventId = ?2 AND IsActive = ?3"
                            " ORDER BY RequiredLevel ASC, Priority ASC, Id ASC");
    s.Bind(1, std::int64_t{static_cast<std::int32_t>(activityType)}).Bind(2, std::int64_t{0}).Bind(3, std::int64_t{1});
    return All<Activities>(s, ReadActivity);
}

// An Id without a row is logged as an error and gives an empty result, so callers must test it
// before use.
std::optional<Activities> DataService::GetActivity(int activityId) {
    SqlStatement s(db_, std::string("SELECT ") + kActivityColumns + " FROM Activities WHERE Id = ?1 LIMIT 1");
    s.Bind(1, std::int64_t{activityId});
    if (s.Step()) return ReadActivity(s);
    Log::Error(Log::Cat("No activity has the Id ", activityId));
    return std::nullopt;
}

// Finds the activities that name this one as their prerequisite, again without those of events.
// Unlike the eligible list it includes activities that are switched off, and with no ORDER BY the
// order is not guaranteed.
std::vector<Activities> DataService::GetAllDependentActivities(int activityId) {
    SqlStatement s(db_, std::string("SELECT ") + kActivityColumns +
                            " FROM Activities WHERE DependingActivityId = ?1 AND EventId = ?2");
    s.Bind(1, std::int64_t{activityId}).Bind(2, std::int64_t{0});
    return All<Activities>(s, ReadActivity);
}

// Writes every column, not only the changed ones, so an object fetched before another update would
// put the older values back. The Id only selects the row and can't be changed this way.
bool DataService::UpdateActivity(const Activities& a) {
    SqlStatement s(db_,
                   "UPDATE Activities SET Description = ?1, ActivityName = ?2, IsActive = ?3, "
                   "WillShowRewardedVideo = ?4, ActivityType = ?5, CompletionCount = ?6, EventId = ?7, Energy = ?8, "
                   "Health = ?9, Happiness = ?10, Family = ?11, FamilyMember = ?12, RequiredLevel = ?13, "
                   "Priority = ?14, IconIndex = ?15, DependingActivityId = ?16 WHERE Id = ?17");
    // The numbers follow the ?n marks in the SQL, not the columns of ReadActivity, because Id
    // comes last here.
    s.Bind(1, a.Description)
        .Bind(2, a.ActivityName)
        .Bind(3, std::int64_t{a.IsActive})
        .Bind(4, std::int64_t{a.WillShowRewardedVideo})
        .Bind(5, std::int64_t{a.ActivityType})
        .Bind(6, std::int64_t{a.CompletionCount})
        .Bind(7, std::int64_t{a.EventId})
        .Bind(8, std::int64_t{a.Energy})
        .Bind(9, std::int64_t{a.Health})
        .Bind(10, std::int64_t{a.Happiness})
        .Bind(11, std::int64_t{a.Family})
        .Bind(12, std::int64_t{a.FamilyMember})
        .Bind(13, std::int64_t{a.RequiredLevel})
        .Bind(14, std::int64_t{a.Priority})
        .Bind(15, std::int64_t{a.IconIndex})
        .Bind(16, std::int64_t{a.DependingActivityId})
        .Bind(17, std::int64_t{a.Id});
    return Finish(s);
}

// Shared end of both updates. lastError_ is replaced each time, so it describes the latest update
// only and is empty after one that changed a row.
bool DataService::Finish(SqlStatement& s) {
    const int changed = s.Execute();
    lastError_ = changed < 0 ? s.error() : changed == 0 ? "no row has that Id" : "";
    return ReportUpdate(changed);
}

std::vector<ActivitiesDetail> DataService::GetActivityDetails(int activityID) {
    SqlStatement s(db_, std::string("SELECT ") + kDetailColumns + " FROM ActivitiesDetail WHERE ActivityId = ?1");
    s.Bind(1, std::int64_t{activityID});
    return All<ActivitiesDetail>(s, ReadDetail);
}

// Includes jobs above the player's level. Id settles the order of jobs with the same level.
std::vector<Jobs> DataService::GetAllJobs() {
    SqlStatement s(db_, std::string("SELECT ") + kJobColumns + " FROM Jobs ORDER BY RequiredLevel ASC, Id ASC");
    return All<Jobs>(s, ReadJob);
}

// A whole-row write like UpdateActivity, with the same need for a freshly fetched object.
bool DataService::UpdateJob(const Jobs& j) {
    SqlStatement s(db_,
                   "UPDATE Jobs SET Description = ?1, JobType = ?2, Reward = ?3, Energy = ?4, Health = ?5, "
                   "Happiness = ?6, RequiredLevel = ?7, CompletionCount = ?8, IconIndex = ?9 WHERE Id = ?10");
    s.Bind(1, j.Description)
        .Bind(2, j.JobType)
        .Bind(3, std::int64_t{j.Reward})
        .Bind(4, std::int64_t{j.Energy})
        .Bind(5, std::int64_t{j.Health})
        .Bind(6, std::int64_t{j.Happiness})
        .Bind(7, std::int64_t{j.RequiredLevel})
        .Bind(8, std::int64_t{j.CompletionCount})
        .Bind(9, std::int64_t{j.IconIndex})
        .Bind(10, std::int64_t{j.Id});
    return Finish(s);
}

// With no ORDER BY, callers can't rely on the order of the events.
std::vector<Events> DataService::GetAllTimeBasedEvents() {
    SqlStatement s(db_, std::string("SELECT ") + kEventColumns + " FROM Events WHERE IsTimeBased = ?1");
    s.Bind(1, std::int64_t{1});
    return All<Events>(s, ReadEvent);
}

// Finds the events that wait for this activity. Passing 0 would give the events that have no
// prerequisite.
std::vector<Events> DataService::GetAllDependingEvents(int activityId) {
    SqlStatement s(db_, std::string("SELECT ") + kEventColumns + " FROM Events WHERE DependingActivityId = ?1");
    s.Bind(1, std::int64_t{activityId});
    return All<Events>(s, ReadEvent);
}

// An activity outside any event has EventId 0, so callers should test for that first, or the
// lookup logs an error.
std::optional<Events> DataService::GetEvent(int eventID) {
    SqlStatement s(db_, std::string("SELECT ") + kEventColumns + " FROM Events WHERE Id = ?1 LIMIT 1");
    s.Bind(1, std::int64_t{eventID});
    if (s.Step()) return ReadEvent(s);
    Log::Error(Log::Cat("No event has the Id ", eventID));
    return std::nullopt;
}

}  // namespace game
