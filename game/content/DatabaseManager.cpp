// The game's content queries with their in-memory filters, and completions written back in the
// order that survives a crash: the record (with the payment) saved first, the database after.
#include "game/content/DatabaseManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "game/content/CompletionRecord.h"
#include "game/core/Constants.h"
#include "game/core/Reach.h"
#include "game/stats/PlayerStatsManager.h"
#include "game/stats/UserPrefs.h"

namespace game {
namespace {
// Seconds of real time between retries of pending writes; each failed try writes error lines.
constexpr double kRetrySeconds = 30.0;

// The live stats manager has priority; the level in the preferences serves when none can be
// reached.
int CurrentLevel() {
    if (PlayerStatsManager* stats = Reach(PlayerStatsManager::Instance)) return stats->level();
    return UserPrefs::level;
}
}  // namespace

// The false keeps a copy already in the data folder. The queries below use dataService without a
// null check, so they may only be called after this has run.
void DatabaseManager::Awake() {
    Instance = this;
    dataService = std::make_unique<DataService>(Constants::DatabaseName, false);
}

void DatabaseManager::Start() { engine::World::Current()->DontDestroyOnLoad(gameObject()); }

// Retries run on unscaled time, so a game slowed or paused through the time scale still writes its
// rows. The clock stands still, without being reset, while nothing is pending; the first retry
// after a new failure can thus come sooner than 30 seconds.
void DatabaseManager::Update() {
    if (pendingActivities_.empty() && pendingJobs_.empty()) return;
    retryClock_ += engine::Time::unscaledDeltaTime();
    if (retryClock_ < kRetrySeconds) return;
    retryClock_ = 0;
    WritePending();
}

void DatabaseManager::OnApplicationQuit() {
    if (pendingWrites() > 0 && !WritePending())
        engine::Log::Error(engine::Log::Cat(
            "Content database: ", pendingWrites(), " changed rows could not be written before quitting (", writeError_,
            "); the record kept with the preferences brings them back at the next start"));
}

// Brings a row read from the database up to date. A pending row replaces it whole, since it is the
// newer version of every column.
void DatabaseManager::Overlay(Activities& row) const {
    if (auto it = pendingActivities_.find(row.Id); it != pendingActivities_.end()) {
        row = it->second;
        return;
    }
    // A count the record has and the database missed (a failed write at start) still counts.
    const int recorded = CompletionRecord::Get(CountedTable::Activities, row.Id);
    // With 3 in the record and 2 in the row, the row is given 3. An event's activity is also
    // switched off, as UpdateActivity would have done with the completion that the database
    // missed.
    if (recorded > row.CompletionCount) {
        row.CompletionCount = recorded;
        if (row.EventId > 0) row.IsActive = false;
    }
}

void DatabaseManager::Overlay(Jobs& row) const {
    if (auto it = pendingJobs_.find(row.Id); it != pendingJobs_.end()) {
        row = it->second;
        return;
    }
    // Takes the higher count, so a stale record can't lower what the database holds.
    row.CompletionCount = std::max(row.CompletionCount, CompletionRecord::Get(CountedTable::Jobs, row.Id));
}

std::vector<Activities> DatabaseManager::GetAllEligibleActivities(ActivityType activityType) {
    std::vector<Activities> rows = dataService->GetAllEligibleActivities(activityType);
    for (auto& row : rows) Overlay(row);
    // The prerequisite is looked up through this class's GetActivity, not the data service, so a
    // completion still waiting to be written already unlocks what follows it. An id of zero or
    // less means no prerequisite. The order of the query is kept.
    std::erase_if(rows, [this](const Activities& a) {
        if (a.DependingActivityId <= 0) return false;
        auto prerequisite = GetActivity(a.DependingActivityId);
        return !prerequisite || prerequisite->CompletionCount <= 0;
    });
    return rows;
}

std::optional<Activities> DatabaseManager::GetActivity(int activityId) {
    auto row = dataService->GetActivity(activityId);
    if (row) Overlay(*row);
    return row;
}

std::vector<Activities> DatabaseManager::GetAllDependentActivities(int activityId) {
    std::vector<Activities> rows = dataService->GetAllDependentActivities(activityId);
    for (auto& row : rows) Overlay(row);
    return rows;
}

// The record and the pending row must both be set before SaveThenWrite, because the write may
// happen inside that call and takes its rows from the pending map. A second update of the same Id
// replaces the first, so only the latest state is written.
bool DatabaseManager::UpdateActivity(Activities& activity) {
    if (activity.EventId > 0) activity.IsActive = false;
    CompletionRecord::Set(CountedTable::Activities, activity.Id, activity.CompletionCount);
    pendingActivities_[activity.Id] = activity;
    SaveThenWrite();
    return writeError_.empty();
}

std::vector<ActivitiesDetail> DatabaseManager::GetActivityDetails(int activityID) {
    return dataService->GetActivityDetails(activityID);
}

std::vector<Jobs> DatabaseManager::GetAllJobs() {
    std::vector<Jobs> rows = dataService->GetAllJobs();
    for (auto& row : rows) Overlay(row);
    return rows;
}

// Follows the same order as UpdateActivity: record, pending row, then save.
bool DatabaseManager::UpdateJob(const Jobs& job) {
    CompletionRecord::Set(CountedTable::Jobs, job.Id, job.CompletionCount);
    pendingJobs_[job.Id] = job;
    SaveThenWrite();
    return writeError_.empty();
}

// With flushes held, the callback runs after this method has returned. It therefore goes through a
// Ref and does nothing if the manager can no longer be reached by then.
void DatabaseManager::SaveThenWrite() {
    engine::Ref<DatabaseManager> self(this);
    engine::Prefs::Player().FlushThen([self](bool saved) {
        if (DatabaseManager* me = self.Get()) me->WriteRows(saved);
    });
}

// While flushes are held the rows are still pending on return, so the answer is false although
// nothing has failed.
bool DatabaseManager::WritePending() {
    if (pendingWrites() == 0) return true;
    SaveThenWrite();
    return pendingWrites() == 0;
}

// Runs once the save of the preferences has ended and tries every pending row, not just the one
// that caused the save.
bool DatabaseManager::WriteRows(bool recordSaved) {
    if (!recordSaved) {
        // The database must never get ahead of the saved record: a crash would then leave a
        // completion counted that the saved stats never paid.
        writeError_ = "the preferences could not be saved, so the content database was not written either";
        engine::Log::Error(
            engine::Log::Cat("Content database: ", pendingWrites(), " changed rows wait (", writeError_, ")"));
        return false;
    }
    writeError_.clear();
    if (!dataService->IsOpen()) {
        writeError_ = "the content database could not be written (it is not open)";
        hadFailed_ = true;
        return false;
    }
    // A failed row stays and the loop goes on, so one bad row doesn't hold up the others. A row
    // whose Id isn't in the database is dropped, since trying again couldn't succeed. That case is
    // recognised by the exact text of lastError(), so the wording here and in the data service
    // must stay the same.
    for (auto it = pendingActivities_.begin(); it != pendingActivities_.end();) {
        if (dataService->UpdateActivity(it->second) || dataService->lastError() == "no row has that Id") {
            it = pendingActivities_.erase(it);
        } else {
            writeError_ = dataService->lastError();
            ++it;
        }
    }
    for (auto it = pendingJobs_.begin(); it != pendingJobs_.end();) {
        if (dataService->UpdateJob(it->second) || dataService->lastError() == "no row has that Id") {
            it = pendingJobs_.erase(it);
        } else {
            writeError_ = dataService->lastError();
            ++it;
        }
    }
    // Several failures leave only the last message. The count is taken after the loops, so it
    // covers just the rows that remain.
    if (!writeError_.empty()) {
        writeError_ = "the content database could not be written (" + writeError_ + ")";
        engine::Log::Error(engine::Log::Cat("Content database: ", pendingWrites(), " changed rows kept pending (",
                                            writeError_, "); they are written as soon as the database takes them"));
    } else if (hadFailed_) {
        engine::Log::Info("Content database: the pending changes are written");
    }
    // Remembered for the next call, so that the line about a recovery is logged once after a
    // failure and not after each ordinary write.
    hadFailed_ = !writeError_.empty();
    return writeError_.empty();
}

// An event with neither id set passes unfiltered. The level is read once for the whole list, and
// equal is enough: at level 5 an activity requiring 5 stays and one requiring 6 goes. Both lookups
// see pending completions through GetActivity.
std::vector<Events> DatabaseManager::GetAllEligibleTimeBasedEvents() {
    std::vector<Events> rows = dataService->GetAllTimeBasedEvents();
    const int level = CurrentLevel();
    std::erase_if(rows, [this, level](const Events& e) {
        if (e.DependingActivityId > 0) {
            auto prerequisite = GetActivity(e.DependingActivityId);
            if (!prerequisite || prerequisite->CompletionCount <= 0) return true;
        }
        if (e.ActivityId > 0) {
            auto offered = GetActivity(e.ActivityId);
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
