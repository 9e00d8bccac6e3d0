// The player's content database when it is damaged, cannot be written or fell behind the record
// kept with the preferences: the catalogue is never empty, nothing counted is lost, and a write
// that fails is an error that stays pending until the database takes it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/content/CompletionRecord.h"
#include "game/content/DatabaseHealth.h"
#include "game/content/DatabaseManager.h"
#include "tests/support/game/ContentDatabaseFixture.h"

namespace {
using content_test::Exec;
using content_test::Scalar;
using game::CompletionRecord;
using game::CountedTable;
using game::DatabaseManager;

// Each test starts from the same packaged content: activity 1 stands alone, activity 2 has 1 as
// its prerequisite, activity 3 belongs to event 4, and there is one job. InFile reads the player's
// copy directly, so a test can tell what reached the file from what the manager answers.
class DatabaseRecoveryTest : public content_test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        CreatePackaged(Insert({1, "Tidy up"}) + Insert({2, "Deep clean", 0, 1, 10, 0, 1}) +
                       Insert({3, "Party", 0, 1, 0, 4}) +
                       "INSERT INTO Jobs VALUES (1, 'Bake', 'Baker', 60, 5, 1, 0, 1, 0, 0);");
    }
    DatabaseManager* Open() { return Spawn<DatabaseManager>("DatabaseManager"); }
    // The leading "0" lets an empty result parse as 0, where std::stoi would throw on an empty
    // string; "3" becomes "03" and still reads as 3.
    int InFile(const std::string& table, int id) {
        return std::stoi("0" +
                         Scalar(copy(), "SELECT CompletionCount FROM " + table + " WHERE Id = " + std::to_string(id)));
    }
    // rfind with position 0 is a starts-with test, so it collects the entries beside the copy
    // whose names begin with the set-aside prefix.
    std::vector<std::filesystem::path> Aside() {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(copy().parent_path()))
            if (e.path().filename().string().rfind("Orrindale.db.damaged-", 0) == 0) out.push_back(e.path());
        return out;
    }
};

// Runs seven kinds of damage twice, with the saved record kept and with it lost, which makes 14
// rounds. Each round plays a healthy session, damages the file, reopens it and checks the log, the
// replacement and the counts.
TEST_F(DatabaseRecoveryTest, ADamagedCopyIsSetAsideReplacedAndKeepsItsCounts) {
    struct Damage {
        const char* name;
        std::function<void(const std::filesystem::path&)> apply;
        bool activitiesReadable;  // counts still readable from the damaged file itself
        bool jobsReadable;
        const char* why;
    };
    // Opening the stream truncates the old content, and the temporary closes at the end of the
    // statement, so the bytes are on disk before the database is opened again.
    auto bytes = [](const std::filesystem::path& f, const std::string& b) { std::ofstream(f, std::ios::binary) << b; };
    const std::vector<Damage> damages{
        {"zero bytes", [&](auto& f) { bytes(f, ""); }, false, false, "is empty"},
        {"truncated", [](auto& f) { std::filesystem::resize_file(f, 3000); }, false, false, ""},
        {"random bytes", [&](auto& f) { bytes(f, std::string(5000, '\x5a')); }, false, false,
         "is not an SQLite database"},
        {"a table dropped", [](auto& f) { Exec(f, "DROP TABLE Events"); }, true, true, "has no table Events"},
        {"a column renamed", [](auto& f) { Exec(f, "ALTER TABLE Activities RENAME COLUMN Priority TO Rank"); }, true,
         true, "has no column Priority in table Activities"},
        {"no activity rows", [](auto& f) { Exec(f, "DELETE FROM Activities"); }, false, true, "holds no activity"},
        {"a folder in its place",
         [](auto& f) {
             // The file has to go first, because a directory cannot be created under a name that a
             // file still holds.
             std::filesystem::remove(f);
             std::filesystem::create_directory(f);
         },
         false, false, "is not a file"},
    };
    for (const bool recordKept : {true, false}) {
        for (const auto& damage : damages) {
            SCOPED_TRACE(std::string(damage.name) + (recordKept ? ", record kept" : ", record lost"));
            // A round must not inherit anything: a leftover set-aside file would break the
            // expected count of one, and an old record could supply counts that this round never
            // saved.
            std::filesystem::remove_all(copy());
            for (const auto& a : Aside()) std::filesystem::remove_all(a);
            engine::Prefs::Player().DeleteAll();
            DatabaseManager* db = Open();
            auto a = db->GetActivity(1);
            ASSERT_TRUE(a);
            // The counts 3 and 2 differ from each other and from the packaged 0, so a lost or
            // swapped count shows.
            a->CompletionCount = 3;
            ASSERT_TRUE(db->UpdateActivity(*a));
            game::Jobs job = db->GetAllJobs().at(0);
            job.CompletionCount = 2;
            ASSERT_TRUE(db->UpdateJob(job));
            Restart();
            // With the record gone, the damaged file is the one place left from which the counts
            // can come back.
            if (!recordKept) engine::Prefs::Player().DeleteAll();
            damage.apply(copy());

            log.Restart();
            db = Open();
            const auto errors = log.Errors();
            // This is an assertion that stops the test, since errors[0] is read next; the same
            // holds for Aside()[0] below.
            ASSERT_EQ(errors.size(), 1u) << log.Joined();
            EXPECT_NE(errors[0].find(damage.why), std::string::npos) << errors[0];
            ASSERT_EQ(Aside().size(), 1u);
            EXPECT_NE(errors[0].find(Aside()[0].string()), std::string::npos) << errors[0];
            EXPECT_FALSE(game::DatabaseFault(copy())) << "the packaged copy is in place";
            EXPECT_FALSE(db->GetAllEligibleActivities(game::ActivityType::Happiness).empty());
            // A count survives if either source has it. For "no activity rows" with the record
            // lost, the activity falls back to 0 while the job keeps its 2.
            const bool activityKept = recordKept || damage.activitiesReadable;
            const bool jobKept = recordKept || damage.jobsReadable;
            EXPECT_EQ(InFile("Activities", 1), activityKept ? 3 : 0);
            EXPECT_EQ(InFile("Jobs", 1), jobKept ? 2 : 0);
            // The record is rebuilt as well: when it was lost but the table was readable, it ends
            // at 3 again.
            EXPECT_EQ(CompletionRecord::Get(CountedTable::Activities, 1), activityKept ? 3 : 0);
            Restart();
        }
    }
}

// Holds the write lock from a second connection while an activity is completed, then releases it
// and lets the pending row be written.
TEST_F(DatabaseRecoveryTest, AFailedWriteIsAnErrorStaysPendingAndIsWrittenLater) {
    DatabaseManager* db = Open();
    // Another connection is writing: the game can read, but every write fails as "locked".
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(copy().c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once. A plain BEGIN would take none before its first
    // write, and the update below would succeed.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    auto a = db->GetActivity(1);
    ASSERT_TRUE(a);
    ++a->CompletionCount;
    log.Restart();
    EXPECT_FALSE(db->UpdateActivity(*a));
    EXPECT_NE(db->writeError().find("locked"), std::string::npos) << db->writeError();
    EXPECT_FALSE(log.Errors().empty());
    EXPECT_EQ(db->pendingWrites(), 1u);
    // The game goes on with the count: its reads see it, and so does the saved record.
    EXPECT_EQ(db->GetActivity(1)->CompletionCount, 1);
    // Activity 2 needs activity 1, whose count is still 0 in the file, so it can be listed here
    // only if the query takes the pending count into account.
    const auto eligible = db->GetAllEligibleActivities(game::ActivityType::Happiness);
    EXPECT_TRUE(std::any_of(eligible.begin(), eligible.end(), [](const game::Activities& r) { return r.Id == 2; }))
        << "its dependent is unlocked";
    EXPECT_EQ(engine::Prefs::Player().GetInt(CompletionRecord::Key(CountedTable::Activities, 1), 0), 1);
    // Trying again under the lock fails too and must keep the row queued, or the later call would
    // have nothing to write.
    EXPECT_FALSE(db->WritePending());

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(db->WritePending());
    EXPECT_EQ(db->pendingWrites(), 0u);
    EXPECT_TRUE(db->writeError().empty());
    Restart();
    // The pending row carries the total, not an increment, so the repeated attempts still leave 1.
    EXPECT_EQ(InFile("Activities", 1), 1);
}

TEST_F(DatabaseRecoveryTest, TheDatabaseIsWrittenOnlyAfterTheHeldSaveAndARestartRepairsTheGap) {
    DatabaseManager* db = Open();
    {
        // The hold lasts until the inner block ends; the checks right after the block rely on its
        // release having flushed the save and then written the database.
        const auto held = engine::Prefs::Player().HoldFlushes();
        auto a = db->GetActivity(1);
        ASSERT_TRUE(a);
        a->CompletionCount = 4;
        // A deferred write counts as success, unlike the locked write in the test above.
        EXPECT_TRUE(db->UpdateActivity(*a));
        // Neither the save nor the database has it yet: the save goes first, when the hold ends.
        EXPECT_EQ(InFile("Activities", 1), 0);
        EXPECT_TRUE(engine::Prefs::Player().IsDirty());
    }
    EXPECT_FALSE(engine::Prefs::Player().IsDirty());
    EXPECT_EQ(InFile("Activities", 1), 4);

    // A crash between the save and the database write leaves the record ahead; the next open
    // brings the database up to it (an event's activity switched off as its update would).
    Restart();
    // Setting the record directly, without UpdateActivity or UpdateJob, puts it ahead of the file:
    // 2 against 0 for activity 3, and 5 against 0 for the job.
    CompletionRecord::Set(CountedTable::Activities, 3, 2);
    CompletionRecord::Set(CountedTable::Jobs, 1, 5);
    engine::Prefs::Player().Flush();
    Restart();
    Open();
    EXPECT_EQ(InFile("Activities", 3), 2);
    EXPECT_EQ(Scalar(copy(), "SELECT IsActive FROM Activities WHERE Id = 3"), "0");
    EXPECT_EQ(InFile("Jobs", 1), 5);
    // Activity 1 stands at 4 in both places and stays there, so the repair does not add the two
    // counts together.
    EXPECT_EQ(InFile("Activities", 1), 4);
}

}  // namespace
