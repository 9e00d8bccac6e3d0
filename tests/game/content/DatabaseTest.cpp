// The content database: first-run copy, the filtered and ordered queries, write-back of
// completions, lookups by missing ids, and values that stay values.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "game/content/DatabaseManager.h"
#include "game/stats/PlayerStatsManager.h"
#include "game/stats/UserPrefs.h"
#include "tests/support/game/ContentDatabaseFixture.h"

namespace {
using content_test::Activity;
using content_test::Exec;
using content_test::Scalar;
using game::ActivityType;
using game::DatabaseManager;

// Each test builds a packaged file, opens the manager on it, and compares the manager's answers
// with what Scalar reads from the player's copy. Open may be called again after Restart to play a
// later session.
class DatabaseTest : public content_test::ContentTest {
protected:
    DatabaseManager* Open() { return Spawn<DatabaseManager>("DatabaseManager"); }
    // The row order is kept, so comparing the result with a list checks the sorting as well as the
    // selection.
    static std::vector<int> Ids(const std::vector<game::Activities>& rows) {
        std::vector<int> ids;
        for (const auto& r : rows) ids.push_back(r.Id);
        return ids;
    }
};

// Opens the database in two sessions and changes the packaged file between them, to show that the
// copy is made in the first session and then left alone.
TEST_F(DatabaseTest, TheFirstRunCopiesThePackagedFileOnceAndLaterRunsKeepThePlayersCopy) {
    CreatePackaged(Insert({1, "Tidy up"}));
    log.Restart();
    DatabaseManager* db = Open();
    EXPECT_TRUE(log.Has("Database not in Persistent path"));
    EXPECT_TRUE(log.Has("Database written"));
    EXPECT_EQ(DatabaseManager::Instance.Get(), db);
    EXPECT_TRUE(std::filesystem::exists(copy()));
    // No temporary neighbour may remain once the copy is complete.
    EXPECT_FALSE(std::filesystem::exists(copy().string() + ".tmp"));
    EXPECT_EQ(db->dataService->path(), copy());

    auto a = db->GetActivity(1);
    ASSERT_TRUE(a);
    ++a->CompletionCount;
    db->UpdateActivity(*a);

    Restart();
    // The packaged name now differs from the copied one, so reading "Tidy up" with a count of 1
    // below proves that the second session used the player's file.
    Exec(packaged, "UPDATE Activities SET ActivityName = 'Changed in a new version'");
    log.Restart();
    db = Open();
    EXPECT_FALSE(log.Has("Database not in Persistent path"));
    EXPECT_EQ(db->GetActivity(1)->ActivityName, "Tidy up");
    EXPECT_EQ(db->GetActivity(1)->CompletionCount, 1);
}

// Uses the data service directly, with a name that is not among the assets. The service stays
// closed, and its queries and updates answer with empty results or false instead of failing.
TEST_F(DatabaseTest, WithoutAPackagedFileNothingIsLeftInTheDataFolderAndQueriesComeBackEmpty) {
    log.Restart();
    {
        game::DataService service("NoSuchContent.db", false);
        EXPECT_FALSE(service.IsOpen());
        // An empty file in its place would stop every later copy.
        EXPECT_FALSE(std::filesystem::exists(engine::Paths::DataDir() / "NoSuchContent.db"));
        EXPECT_TRUE(service.GetAllEligibleActivities(ActivityType::Family).empty());
        EXPECT_FALSE(service.GetActivity(1));
        EXPECT_FALSE(service.UpdateActivity(game::Activities{}));
    }
    EXPECT_TRUE(log.Contains("\"NoSuchContent.db\" is not among the assets", engine::LogLevel::Error));
    EXPECT_FALSE(log.Has("Database written"));

    // The asset appears under the same name afterwards. The second service can copy it because the
    // first one left no file in the data folder.
    Exec(assets / "NoSuchContent.db", content_test::kSchema + Insert({1, "Tidy up"}));
    game::DataService later("NoSuchContent.db", false);
    EXPECT_TRUE(later.GetActivity(1));
}

// Here the packaged file exists but its content is plain text, so it is turned down before
// anything appears at the player's path.
TEST_F(DatabaseTest, APackagedFileThatIsNoDatabaseIsNotCopied) {
    std::ofstream(packaged) << "not a database at all";
    DatabaseManager* db = Open();
    EXPECT_FALSE(db->dataService->IsOpen());
    EXPECT_FALSE(std::filesystem::exists(copy()));
}

TEST_F(DatabaseTest, ForcingTheCopyReplacesThePlayersFile) {
    CreatePackaged(Insert({1, "Tidy up"}));
    { game::DataService first(game::Constants::DatabaseName, false); }
    // The 9 marks the player's file. The packaged row still has 0, so reading 0 after the forced
    // open shows that the file was replaced.
    Exec(copy(), "UPDATE Activities SET CompletionCount = 9");
    game::DataService forced(game::Constants::DatabaseName, true);
    EXPECT_EQ(forced.GetActivity(1)->CompletionCount, 0);
}

// Rows 4, 5 and 6 each break one condition: another category, an event's activity, switched off.
// Rows 1 to 3 are inserted against the expected order, so insertion order cannot pass for sorting.
TEST_F(DatabaseTest, EligibleActivitiesAreActiveOrdinaryRowsOfTheCategoryByLevelThenPriority) {
    Activity rows[] = {{1, "A", 2, 3, 0},
                       {2, "B", 2, 1, 2},
                       {3, "C", 2, 1, 1},
                       {4, "Other category", 1, 1, 0},
                       {5, "Event one", 2, 1, 0, 3},
                       {6, "Switched off", 2, 1, 0}};
    // Index 5 is the row with Id 6.
    rows[5].active = 0;
    std::string sql;
    for (const auto& r : rows) sql += Insert(r);
    CreatePackaged(sql);
    DatabaseManager* db = Open();
    auto family = db->GetAllEligibleActivities(ActivityType::Family);
    EXPECT_EQ(Ids(family), (std::vector<int>{3, 2, 1}));  // (1,1), (1,2), (3,0)
    EXPECT_EQ(Ids(db->GetAllEligibleActivities(ActivityType::Health)), std::vector<int>{4});
    EXPECT_TRUE(db->GetAllEligibleActivities(ActivityType::Happiness).empty());
}

// Rows 3 and 4 wait for activity 1, which has no completion, and row 6 names activity 99, which
// does not exist. Row 5 passes because activity 2 was completed once, and row 7 because a
// prerequisite of 0 means none. That leaves 1, 2, 5 and 7 in priority order.
TEST_F(DatabaseTest, RowsWithUncompletedOrMissingPrerequisitesAreLeftOutAndTheRestKeepTheirOrder) {
    Activity rows[] = {{1, "Pre, not done", 0, 1, 0}, {2, "Pre, done", 0, 1, 1}, {3, "A", 0, 2, 0, 0, 1},
                       {4, "B", 0, 2, 1, 0, 1},       {5, "C", 0, 2, 2, 0, 2},   {6, "D", 0, 2, 3, 0, 99},
                       {7, "E", 0, 2, 4, 0, 0}};
    rows[1].completions = 1;
    std::string sql;
    for (const auto& r : rows) sql += Insert(r);
    CreatePackaged(sql);
    DatabaseManager* db = Open();
    EXPECT_EQ(Ids(db->GetAllEligibleActivities(ActivityType::Happiness)), (std::vector<int>{1, 2, 5, 7}));
    // A prerequisite that does not exist hides the row, but it is also logged as an error so that
    // the content mistake can be found.
    EXPECT_TRUE(log.Contains("No activity has the Id 99", engine::LogLevel::Error));
}

// Completes one ordinary activity and one that belongs to event 5, then reads both rows from the
// file. Only the event's row is switched off.
TEST_F(DatabaseTest, CompletingAnActivityWritesItBackAndAnEventActivityIsSwitchedOff) {
    CreatePackaged(Insert({1, "Ordinary"}) + Insert({2, "Offered by event 5", 0, 1, 0, 5}));
    DatabaseManager* db = Open();
    // The rows are copied out of the returned optionals, so raising the counts changes nothing in
    // the database until UpdateActivity is called.
    auto ordinary = *db->GetActivity(1);
    auto offered = *db->GetActivity(2);
    ordinary.CompletionCount += 1;
    offered.CompletionCount += 1;
    log.Restart();
    db->UpdateActivity(ordinary);
    db->UpdateActivity(offered);
    EXPECT_FALSE(offered.IsActive);  // the caller's object too
    EXPECT_TRUE(ordinary.IsActive);
    EXPECT_TRUE(log.Has("Updated Successfully!"));
    EXPECT_EQ(Scalar(copy(), "SELECT CompletionCount FROM Activities WHERE Id = 1"), "1");
    EXPECT_EQ(Scalar(copy(), "SELECT IsActive FROM Activities WHERE Id = 1"), "1");
    EXPECT_EQ(Scalar(copy(), "SELECT IsActive FROM Activities WHERE Id = 2"), "0");
    EXPECT_EQ(Scalar(copy(), "SELECT CompletionCount FROM Activities WHERE Id = 2"), "1");
    // Completions go to the player's copy; the packaged file keeps its 0.
    EXPECT_EQ(Scalar(packaged, "SELECT CompletionCount FROM Activities WHERE Id = 1"), "0");
}

// Updates an activity and a job whose Ids match no row. An update must not turn into an insert, so
// the Jobs table stays empty.
TEST_F(DatabaseTest, AnUpdateThatMatchesNoRowIsReported) {
    CreatePackaged(Insert({1, "Ordinary"}));
    DatabaseManager* db = Open();
    game::Activities ghost;
    ghost.Id = 42;
    log.Restart();
    db->UpdateActivity(ghost);
    EXPECT_TRUE(log.Has("Updation Failed!"));
    game::Jobs job;
    job.Id = 7;
    db->UpdateJob(job);
    EXPECT_EQ(Scalar(copy(), "SELECT COUNT(*) FROM Jobs"), "0");
}

TEST_F(DatabaseTest, TextWithQuotesAndSqlIsStoredAsText) {
    CreatePackaged(Insert({1, "Ordinary"}) + "INSERT INTO Jobs VALUES (1, 'x', 'Cook', 10, 1, 1, 1, 1, 0, 0);");
    DatabaseManager* db = Open();
    auto a = *db->GetActivity(1);
    // The text holds both kinds of quotes and a statement that would drop Jobs if it were pasted
    // into the SQL. Reading it back unchanged, with the job still there, shows that it was handled
    // as a plain value.
    a.ActivityName = "Grandma's \"tea\"'); DROP TABLE Jobs;--";
    db->UpdateActivity(a);
    EXPECT_EQ(db->GetActivity(1)->ActivityName, a.ActivityName);
    EXPECT_EQ(db->GetAllJobs().size(), 1u);
}

// Of the rows that name activity 1 as prerequisite, 2 is active, 3 is switched off and 4 belongs
// to an event, so 2 and 3 are expected. Row 5 has no prerequisite.
TEST_F(DatabaseTest, DependentActivitiesIncludeSwitchedOffRowsButNeverEventRows) {
    Activity rows[] = {{1, "Root"},
                       {2, "Follow-up", 0, 1, 0, 0, 1},
                       {3, "Off follow-up", 0, 1, 0, 0, 1},
                       {4, "Event follow-up", 0, 1, 0, 2, 1},
                       {5, "Unrelated"}};
    rows[2].active = 0;
    std::string sql;
    for (const auto& r : rows) sql += Insert(r);
    CreatePackaged(sql);
    DatabaseManager* db = Open();
    auto ids = Ids(db->GetAllDependentActivities(1));
    // The order of dependants is not part of what is checked, so the Ids are sorted before the
    // comparison.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{2, 3}));
}

// Event 1 is tied to an activity of level 5, event 2 waits for activity 2 to be completed, and
// event 3 has no condition. Event 4 is not time based and event 5 names activity 77, which does
// not exist, so neither is listed at any point.
TEST_F(DatabaseTest, TimeBasedEventsWaitForTheirPrerequisiteAndTheLevelOfTheirActivity) {
    Activity level5{1, "Level five", 0, 5};
    Activity notDone{2, "Not done"};
    CreatePackaged(Insert(level5) + Insert(notDone) + InsertEvent(1, "Needs level 5", 1, 1, 0) +
                   InsertEvent(2, "Needs a completion", 1, 0, 2) + InsertEvent(3, "Plain", 1, 0, 0) +
                   InsertEvent(4, "Follows an activity", 0, 0, 0) + InsertEvent(5, "Missing activity", 1, 77, 0));
    // One below the level of activity 1, so that raising it by one later is enough to let event 1
    // through.
    game::UserPrefs::level = 4;
    DatabaseManager* db = Open();
    // Queries again on each call, so the same helper shows the effect of the changes made between
    // calls.
    auto names = [&] {
        std::vector<std::string> out;
        for (const auto& e : db->GetAllEligibleTimeBasedEvents()) out.push_back(e.EventName);
        return out;
    };
    EXPECT_EQ(names(), std::vector<std::string>{"Plain"});
    game::UserPrefs::level = 5;
    // Written straight into the file while the manager has it open; the next query must see it
    // rather than an earlier reading.
    Exec(copy(), "UPDATE Activities SET CompletionCount = 1 WHERE Id = 2");
    EXPECT_EQ(names(), (std::vector<std::string>{"Needs level 5", "Needs a completion", "Plain"}));
}

// The test above sets the level by hand; here it has to follow the stats object while the game
// runs.
TEST_F(DatabaseTest, ThePlayersLevelComesFromTheRunningStats) {
    CreatePackaged(Insert({1, "Level two", 0, 2}) + InsertEvent(1, "Needs level 2", 1, 1, 0));
    game::UserPrefs::Load();
    auto* stats = Spawn<game::PlayerStatsManager>("Stats");
    DatabaseManager* db = Open();
    world->Step(1.0f / 60);
    EXPECT_TRUE(db->GetAllEligibleTimeBasedEvents().empty());
    // The 100 points lift the player to the level of activity 1, which is 2, so the event that was
    // held back is now listed.
    stats->IncreaseXp(100);
    EXPECT_EQ(db->GetAllEligibleTimeBasedEvents().size(), 1u);
}

TEST_F(DatabaseTest, LookupsByMissingIdsReturnNothingAndSayWhich) {
    CreatePackaged(Insert({1, "Only"}) + InsertEvent(1, "Only event", 1, 0, 0));
    DatabaseManager* db = Open();
    EXPECT_FALSE(db->GetActivity(2));
    EXPECT_FALSE(db->GetEvent(9));
    EXPECT_TRUE(log.Contains("No activity has the Id 2", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("No event has the Id 9", engine::LogLevel::Error));
    // A lookup that succeeds shows that the misses above came from the Ids and not from a database
    // that failed to open.
    EXPECT_EQ(db->GetEvent(1)->EventName, "Only event");
}

// The jobs are inserted with required levels 4, 1 and 8, so sorting by level gives Typist,
// Waitress, Teacher, which differs from the Id order.
TEST_F(DatabaseTest, JobsComeByLevelAndTheirCompletionsAreWrittenBack) {
    CreatePackaged(
        "INSERT INTO Jobs VALUES (1, 'Serve', 'Waitress', 500, 10, 2, 3, 4, 0, 1);"
        "INSERT INTO Jobs VALUES (2, 'Type', 'Typist', 300, 8, 1, 1, 1, 0, 0);"
        "INSERT INTO Jobs VALUES (3, 'Teach', 'Teacher', 900, 12, 3, 3, 8, 0, 2);");
    DatabaseManager* db = Open();
    auto jobs = db->GetAllJobs();
    ASSERT_EQ(jobs.size(), 3u);
    EXPECT_EQ(jobs[0].JobType, "Typist");
    EXPECT_EQ(jobs[1].JobType, "Waitress");
    EXPECT_EQ(jobs[2].JobType, "Teacher");
    EXPECT_EQ(jobs[1].Reward, 500);
    EXPECT_EQ(jobs[1].RequiredLevel, 4);
    jobs[1].CompletionCount = 3;
    db->UpdateJob(jobs[1]);
    // jobs[1] is the Waitress, whose Id is 1, so the write has to find its row by Id and not by
    // list position.
    EXPECT_EQ(Scalar(copy(), "SELECT CompletionCount FROM Jobs WHERE Id = 1"), "3");
}

// Most columns hold distinct values, so two columns read in the wrong order would show up in the
// text form. The gains, such as Energy 5 and Health 2, are not in the row given here; they come
// from the Insert helper.
TEST_F(DatabaseTest, DetailsAndRowsReadEveryColumn) {
    CreatePackaged(Insert({3, "Tea", 1, 2, 4, 0, 0, 0, 1, 3}) +
                   "INSERT INTO ActivitiesDetail VALUES (1, 'Boil the water', 3);"
                   "INSERT INTO ActivitiesDetail VALUES (2, 'Elsewhere', 4);" +
                   InsertEvent(1, "Make tea", 1, 3, 0, 1.5));
    DatabaseManager* db = Open();
    auto details = db->GetActivityDetails(3);
    // The second detail line belongs to activity 4 and must be filtered out.
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].ToString(), "[Id=1, Description=Boil the water, ActivityId=3]");
    auto a = *db->GetActivity(3);
    EXPECT_EQ(a.ToString(),
              "[Id=3, Description=About Tea, ActivityName=Tea, IsActive=True, WillShowRewardedVideo=False, "
              "ActivityType=1, CompletionCount=0, EventId=0, Energy=5, Health=2, Happiness=3, Family=4, "
              "FamilyMember=3, RequiredLevel=2, Priority=4, IconIndex=0, DependingActivityId=0]");
    auto e = *db->GetEvent(1);
    EXPECT_FLOAT_EQ(e.EventTime, 1.5f);
    EXPECT_EQ(e.SmallIconIndex, -1);
    EXPECT_TRUE(e.IsTimeBased);
    EXPECT_EQ(db->GetAllDependingEvents(0).size(), 1u);
}

// A second manager takes over the instance even though the first one has not been removed.
TEST_F(DatabaseTest, TheLastManagerCreatedIsTheInstance) {
    CreatePackaged(Insert({1, "Only"}));
    Open();
    DatabaseManager* second = Open();
    EXPECT_EQ(DatabaseManager::Instance.Get(), second);
}

}  // namespace
