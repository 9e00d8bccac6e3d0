/*
 * Builds the SQLite content file a test runs against and reads values back through separate
 * short-lived connections. SetUp points the asset root at a folder inside the test's temporary one
 * but creates no database; CreatePackaged does that by running the schema and the row statements
 * through Exec. Insert and InsertEvent only return SQL text, so their results can be joined and
 * passed on together.
 */
#include "tests/support/game/ContentDatabaseFixture.h"

#include <sqlite3.h>

namespace content_test {

// The INSERT helpers name no columns, so their values must follow this column order and count
// exactly: 17 for Activities, 9 for Events, 10 for Jobs. Changing a table here means changing each
// helper that fills it.
const char* const kSchema = R"(
CREATE TABLE Activities (Id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL UNIQUE, Description TEXT,
  ActivityName TEXT, IsActive INTEGER, WillShowRewardedVideo INTEGER, ActivityType INTEGER,
  CompletionCount INTEGER, EventId INTEGER, Energy INTEGER, Health INTEGER, Happiness INTEGER,
  Family INTEGER, FamilyMember INTEGER, RequiredLevel INTEGER, Priority INTEGER, IconIndex INTEGER,
  DependingActivityId INTEGER);
CREATE TABLE ActivitiesDetail (Id INTEGER PRIMARY KEY AUTOINCREMENT, Description TEXT, ActivityId INTEGER);
CREATE TABLE Events (Id INTEGER PRIMARY KEY AUTOINCREMENT, Description TEXT, EventName TEXT,
  IsTimeBased INTEGER, ActivityId INTEGER, LargeIconIndex INTEGER, SmallIconIndex INTEGER,
  EventTime REAL, DependingActivityId INTEGER);
CREATE TABLE Jobs (Id INTEGER PRIMARY KEY AUTOINCREMENT, Description TEXT, JobType TEXT, Reward INTEGER,
  Energy INTEGER, Health INTEGER, Happiness INTEGER, RequiredLevel INTEGER, CompletionCount INTEGER,
  IconIndex INTEGER);
)";

void Exec(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // sqlite3_open creates the file when it does not exist, which is how the packaged database
    // comes into being. A failed ASSERT returns from Exec only; the caller carries on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message is copied because the buffer belongs to SQLite and is freed next. The result is
    // checked only after the close, so a failing statement does not leave the connection open.
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message << "\n" << sql;
}

std::string Scalar(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string out;
    // Opened read-only, so a missing file is not created by asking about it. A failed open or a
    // bad query gives "" just as a missing row or a NULL value does.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW) {
            const unsigned char* t = sqlite3_column_text(s, 0);
            // The text belongs to the statement and must be copied before sqlite3_finalize.
            out = t ? reinterpret_cast<const char*>(t) : "";
        }
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return out;
}

void ContentTest::SetUp() {
    GameTest::SetUp();
    assets = dir.Path() / "assets";
    std::filesystem::create_directories(assets);
    packaged = assets / "Orrindale.db";
    engine::Paths::SetAssetRoot(assets);
}

void ContentTest::TearDown() {
    engine::Paths::SetAssetRoot({});
    GameTest::TearDown();
}

// The fixed values are video 0, energy 5, health 2, happiness 3, family 4 and icon 0. The name
// goes into a quoted literal as it is, so it must not contain a single quote.
std::string ContentTest::Insert(const Activity& a) {
    return "INSERT INTO Activities VALUES (" + std::to_string(a.id) + ", 'About " + a.name + "', '" + a.name + "', " +
           std::to_string(a.active) + ", 0, " + std::to_string(a.type) + ", " + std::to_string(a.completions) + ", " +
           std::to_string(a.eventId) + ", 5, 2, 3, 4, " + std::to_string(a.member) + ", " + std::to_string(a.level) +
           ", " + std::to_string(a.priority) + ", 0, " + std::to_string(a.dependsOn) + ");\n";
}

std::string ContentTest::InsertEvent(int id, const std::string& name, int timeBased, int activityId, int dependsOn,
                                     double minutes) {
    // std::to_string writes a double with six decimals, so 2.0 minutes becomes 2.000000.
    return "INSERT INTO Events VALUES (" + std::to_string(id) + ", 'About " + name + "', '" + name + "', " +
           std::to_string(timeBased) + ", " + std::to_string(activityId) + ", 0, -1, " + std::to_string(minutes) +
           ", " + std::to_string(dependsOn) + ");\n";
}

}  // namespace content_test
