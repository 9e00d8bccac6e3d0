/*
 * Checks a content database and a configuration file and gathers what is wrong as lines of text in
 * one report. The database goes from file to tables to rows: its header is tested, then each
 * table's columns, and the rows are read only when no table or column is missing. The rows stay in
 * the Checker, because the configuration check afterwards looks for a completion text for each
 * activity, so the database has to be checked first. Problems do not stop the run unless the next
 * step depends on what failed. The report is then printed and turned into 0 or 1.
 */
#include "game/content/ContentCheck.h"

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/storage/Assets.h"
#include "engine/storage/Paths.h"
#include "engine/storage/SafeFile.h"
#include "game/GameEntry.h"
#include "game/content/ContentSchema.h"
#include "game/content/SqlStatement.h"
#include "game/core/Constants.h"
#include "game/core/GameData.h"

namespace game {
namespace {

using Kind = ColumnKind;
using Column = ContentColumn;
using Table = ContentTable;

const std::vector<Table>& Schema() { return ContentSchema(); }

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// SQLite's own affinity rules, with BOOLEAN (and BOOL) allowed where a flag is stored.
bool TypeFits(const std::string& declared, Kind kind) {
    // SQLite decides a column's affinity by looking for parts of the declared type in any case. So
    // "bigint" passes as an integer through INT, and "varchar(40)" as text through CHAR.
    const std::string t = Upper(declared);
    auto has = [&](const char* part) { return t.find(part) != std::string::npos; };
    switch (kind) {
        case Kind::Integer: return has("INT");
        case Kind::Boolean: return has("INT") || has("BOOL");
        case Kind::Text: return has("CHAR") || has("CLOB") || has("TEXT");
        case Kind::Real: return has("REAL") || has("FLOA") || has("DOUB");
    }
    // Reached only by a value outside the enum, since each kind returns from the switch.
    return false;
}

const char* KindName(Kind kind) {
    switch (kind) {
        case Kind::Integer: return "integer";
        case Kind::Boolean: return "boolean";
        case Kind::Text: return "text";
        case Kind::Real: return "floating point";
    }
    return "?";
}

// CheckRows fills this with a braced list in the order of its SELECT, so the fields, the column
// list and the Step loop must change together. Several neighbours are ints, and a swap would
// compile without complaint.
struct ActivityRow {
    int id, type, member, eventId, level, icon, count, dependsOn;
    std::string name;
};
// Filled by position like ActivityRow. The time stays a double here, so the range check sees the
// value as it was read and not one narrowed to float.
struct EventRow {
    int id, activityId, largeIcon, dependsOn;
    double time;
    std::string name;
};

// Holds a reference to the caller's report, which must outlive it. One Checker serves one pair of
// files, as the rows and counts it gathers are not reset between calls.
class Checker {
public:
    explicit Checker(ContentReport& r) : report_(r) {}

    void Problem(const std::string& line) { report_.problems.push_back(line); }

    // Each early return leaves haveActivities_ false, so a database that can't be read yields its
    // own problem and not a run of missing completion texts as well.
    void CheckDatabase(const std::filesystem::path& file) {
        if (file.empty()) {
            Problem(std::string("Database ") + Constants::DatabaseName + ": not among the assets");
            return;
        }
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) {
            Problem("Database " + file.string() + ": missing");
            return;
        }
        {
            // The block closes the stream before SQLite opens the file. A file shorter than 16
            // bytes fails on gcount.
            std::ifstream in(file, std::ios::binary);
            std::string header(16, '\0');
            in.read(header.data(), 16);
            // The header's sixteenth byte is a zero, so the length is given explicitly. Built from
            // the literal alone, the string would end at that zero with 15 characters and would
            // match no file.
            if (in.gcount() != 16 || header != std::string("SQLite format 3\0", 16)) {
                Problem("Database " + file.string() + ": not an SQLite database");
                return;
            }
        }
        sqlite3* db = nullptr;
        const std::string uri = file.string();
        // Without the create flag SQLite makes no new file here. A failed open usually still hands
        // back a handle, which carries the error message and has to be closed. Closing a null
        // handle does nothing.
        if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            Problem("Database " + file.string() + ": cannot be opened (" + (db ? sqlite3_errmsg(db) : "no memory") +
                    ")");
            sqlite3_close_v2(db);
            return;
        }
        bool complete = true;
        // CheckTable stands left of the && so that it runs for each table. The other way round,
        // the first incomplete table would end the checks and hide the problems of those after it.
        for (const Table& t : Schema()) complete = CheckTable(db, t) && complete;
        // The row queries name their columns, and SQLite refuses a query that names a missing one.
        // A column with an unexpected type does not hold the row checks back.
        if (complete) CheckRows(db);
        sqlite3_close_v2(db);
    }

    // Runs after CheckDatabase, whose activities it compares with the completion texts at the end.
    void CheckConfiguration(const std::filesystem::path& file) {
        if (file.empty()) {
            Problem(std::string("Configuration ") + Constants::GameDataPath + ".json: not among the assets");
            return;
        }
        auto text = engine::ReadWholeFile(file);
        if (text.status != engine::ReadStatus::Ok) {
            Problem("Configuration " + file.string() + ": cannot be read" +
                    (text.error.empty() ? std::string() : " (" + text.error + ")"));
            return;
        }
        auto json = engine::Assets::ParseJson(text.text, file.string());
        if (!json) {
            Problem("Configuration " + file.string() + ": not valid JSON (see the error line above)");
            return;
        }
        std::vector<std::string> problems;
        auto data = GameData::FromJson(*json, &problems);
        // What FromJson noted is reported even when it returns no data. Only the value checks
        // below need the data.
        for (auto& p : problems) Problem("Configuration " + p);
        if (!data) return;
        const GameConfiguration& c = data->configuration;
        // Zero counts as a problem too, unlike the starting coins, gems and XP below, which may be
        // 0.
        auto positive = [&](const char* name, int value) {
            if (value <= 0)
                Problem(std::string("Configuration GameData.configuration.") + name + ": must be above 0, is " +
                        std::to_string(value));
        };
        positive("xpTarget", c.xpTarget);
        positive("maxEnergy", c.maxEnergy);
        positive("maxHealth", c.maxHealth);
        positive("maxHappiness", c.maxHappiness);
        positive("maxFamily", c.maxFamily);
        positive("maxHusbandRelation", c.maxHusbandRelation);
        positive("maxSonRelation", c.maxSonRelation);
        positive("maxGrandpaRelation", c.maxGrandpaRelation);
        positive("maxGrandmaRelation", c.maxGrandmaRelation);
        positive("defaultLevel", c.defaultLevel);
        if (c.defaultCoins < 0) Problem("Configuration GameData.configuration.defaultCoins: must not be negative");
        if (c.defaultGems < 0) Problem("Configuration GameData.configuration.defaultGems: must not be negative");
        if (c.defaultXp < 0) Problem("Configuration GameData.configuration.defaultXp: must not be negative");
        // Equal ends pass. Being a negated comparison, it also reports a pair that does not
        // compare at all, as with a NaN.
        if (!(c.xpOnActivityComplete.x <= c.xpOnActivityComplete.y))
            Problem("Configuration GameData.configuration.xpOnActivityComplete: x must not be above y");

        // Maps each key to the index where it first appeared. If [2] and [5] share a key, [5] is
        // reported as a duplicate first at [2]. Empty and repeated keys are not added, so the size
        // taken below counts distinct usable keys.
        std::map<std::string, int> seen;
        for (std::size_t i = 0; i < c.completionText.size(); ++i) {
            const auto& e = c.completionText[i];
            const std::string where = "Configuration GameData.configuration.completionText[" + std::to_string(i) + "]";
            if (e.key.empty()) {
                Problem(where + ": empty key");
                continue;
            }
            if (auto it = seen.find(e.key); it != seen.end()) {
                Problem(where + ": duplicate key \"" + e.key + "\" (first at [" + std::to_string(it->second) + "])");
                continue;
            }
            // Keys may also name a choice inside an activity (a library shelf), so a key that names
            // no activity is not a fault.
            seen[e.key] = static_cast<int>(i);
        }
        report_.completionTexts = static_cast<int>(seen.size());
        // Names are matched exactly, including case. An activity with an empty name is reported
        // here as well, since seen holds no empty key.
        if (haveActivities_)
            for (const auto& a : activities_)
                if (!seen.count(a.name)) Problem(Row("Activities", a.id, a.name) + ": no completionText entry");
    }

private:
    // Gives "Activities row Id=3 ("Name")", or just "ActivitiesDetail row Id=3" when no name is
    // passed.
    static std::string Row(const char* table, int id, const std::string& name = {}) {
        std::string s = std::string(table) + " row Id=" + std::to_string(id);
        if (!name.empty()) s += " (\"" + name + "\")";
        return s;
    }

    // Returns false only when the table or one of its columns is missing, which is what would
    // break the row queries. A wrong type or key is reported but still returns true.
    bool CheckTable(sqlite3* db, const Table& t) {
        SqlStatement s(db, "SELECT name, type, pk FROM pragma_table_info(?1)");
        s.Bind(1, std::string(t.name));
        // Column name to its declared type and its pk value. The lookup is exact, so a column
        // spelled "id" does not count as "Id".
        std::map<std::string, std::pair<std::string, int>> found;
        while (s.Step()) found[s.Text(0)] = {s.Text(1), s.Int(2)};
        if (found.empty()) {
            Problem(std::string("Table ") + t.name + ": missing");
            return false;
        }
        bool ok = true;
        for (const Column& c : t.columns) {
            auto it = found.find(c.name);
            if (it == found.end()) {
                Problem(std::string("Table ") + t.name + ": column " + c.name + " is missing");
                ok = false;
                continue;
            }
            if (!TypeFits(it->second.first, c.kind))
                Problem(std::string("Table ") + t.name + ": column " + c.name + " is declared \"" + it->second.first +
                        "\", expected " + KindName(c.kind));
        }
        // SQLite's pk value is 0 for a column outside the primary key and 1 for the first column
        // in it. A missing Id was already reported by the loop above.
        if (auto it = found.find("Id"); it != found.end() && it->second.second != 1)
            Problem(std::string("Table ") + t.name + ": column Id is not the primary key");
        return ok;
    }

    // Needs the tables and columns to be complete. Activities and events are both loaded before
    // any row is judged, because they refer to each other and a reference may point to a later
    // row.
    void CheckRows(sqlite3* db) {
        {
            SqlStatement s(db,
                           "SELECT Id, ActivityType, FamilyMember, EventId, RequiredLevel, IconIndex, "
                           "CompletionCount, DependingActivityId, ActivityName FROM Activities ORDER BY Id");
            while (s.Step())
                activities_.push_back(
                    {s.Int(0), s.Int(1), s.Int(2), s.Int(3), s.Int(4), s.Int(5), s.Int(6), s.Int(7), s.Text(8)});
        }
        {
            SqlStatement s(db,
                           "SELECT Id, ActivityId, LargeIconIndex, DependingActivityId, EventTime, EventName "
                           "FROM Events ORDER BY Id");
            while (s.Step()) events_.push_back({s.Int(0), s.Int(1), s.Int(2), s.Int(3), s.Real(4), s.Text(5)});
        }
        haveActivities_ = true;
        // The maps point into activities_ and events_, so neither vector may grow from here on, or
        // the pointers would dangle.
        std::map<int, const ActivityRow*> activityById;
        std::map<int, const EventRow*> eventById;
        for (const auto& a : activities_) activityById[a.id] = &a;
        for (const auto& e : events_) eventById[e.id] = &e;
        report_.activities = static_cast<int>(activities_.size());
        report_.events = static_cast<int>(events_.size());

        for (const auto& a : activities_) {
            const std::string row = Row("Activities", a.id, a.name);
            if (a.name.empty()) Problem(row + ": ActivityName is empty");
            if (a.type < 0 || a.type > 2)
                Problem(row + ": ActivityType " + std::to_string(a.type) + " is not 0, 1 or 2");
            if (a.member < 0 || a.member > 3)
                Problem(row + ": FamilyMember " + std::to_string(a.member) + " is not 0 to 3");
            // In these reference columns 0 stands for none and passes. A negative number, or one
            // above 0 without a matching row, is reported.
            if (a.eventId < 0 || (a.eventId > 0 && !eventById.count(a.eventId)))
                Problem(row + ": EventId " + std::to_string(a.eventId) + " names no event");
            if (a.level < 0) Problem(row + ": RequiredLevel " + std::to_string(a.level) + " is negative");
            if (a.icon < 0) Problem(row + ": IconIndex " + std::to_string(a.icon) + " is negative");
            if (a.count < 0) Problem(row + ": CompletionCount " + std::to_string(a.count) + " is negative");
            // The order of the three tests gives each row at most one prerequisite problem: an
            // unknown activity first, then the activity itself, then a longer loop such as 4
            // needing 7 and 7 needing 4.
            if (a.dependsOn < 0 || (a.dependsOn > 0 && !activityById.count(a.dependsOn))) {
                Problem(row + ": DependingActivityId " + std::to_string(a.dependsOn) + " names no activity");
            } else if (a.dependsOn == a.id) {
                Problem(row + ": DependingActivityId names the activity itself, so it can never be unlocked");
            } else if (a.dependsOn > 0 && InCycle(a, activityById)) {
                Problem(row + ": its prerequisites lead back to it, so it can never be unlocked");
            }
        }

        {
            SqlStatement s(db, "SELECT Id, ActivityId FROM ActivitiesDetail ORDER BY Id");
            while (s.Step()) {
                ++report_.details;
                const int id = s.Int(0), activity = s.Int(1);
                // A detail line has to belong to an activity, so 0 gets no exemption here.
                if (!activityById.count(activity))
                    Problem(Row("ActivitiesDetail", id) + ": ActivityId " + std::to_string(activity) +
                            " names no activity");
            }
        }

        for (const auto& e : events_) {
            const std::string row = Row("Events", e.id, e.name);
            if (e.name.empty()) Problem(row + ": EventName is empty");
            // A NaN is not below 0, so the comparison alone would let it through. The stream
            // prints -1.5 as it is, where std::to_string would give -1.500000.
            if (!std::isfinite(e.time) || e.time < 0) {
                std::ostringstream t;
                t << e.time;
                Problem(row + ": EventTime " + t.str() + " is negative or not a number");
            }
            if (e.largeIcon < 0) Problem(row + ": LargeIconIndex " + std::to_string(e.largeIcon) + " is negative");
            if (e.dependsOn < 0 || (e.dependsOn > 0 && !activityById.count(e.dependsOn)))
                Problem(row + ": DependingActivityId " + std::to_string(e.dependsOn) + " names no activity");
            // The link is checked from the event's side: if event 3 offers activity 12, that
            // activity's EventId must be 3. The second branch can look the activity up because the
            // first has already taken the ids without a row.
            if (e.activityId < 0 || (e.activityId > 0 && !activityById.count(e.activityId))) {
                Problem(row + ": ActivityId " + std::to_string(e.activityId) + " names no activity");
            } else if (e.activityId > 0 && activityById[e.activityId]->eventId != e.id) {
                Problem(row + ": offers activity " + std::to_string(e.activityId) + " whose EventId is " +
                        std::to_string(activityById[e.activityId]->eventId) + ", not " + std::to_string(e.id));
            }
        }

        {
            SqlStatement s(
                db, "SELECT Id, JobType, Reward, RequiredLevel, CompletionCount, IconIndex FROM Jobs ORDER BY Id");
            // Jobs are judged straight from the statement and not kept, as no other check refers
            // to them. The numbers passed to Int and Text are positions in the SELECT above.
            while (s.Step()) {
                ++report_.jobs;
                const std::string row = Row("Jobs", s.Int(0), s.Text(1));
                if (s.Text(1).empty()) Problem(row + ": JobType is empty");
                if (s.Int(2) < 0) Problem(row + ": Reward " + std::to_string(s.Int(2)) + " is negative");
                if (s.Int(3) < 0) Problem(row + ": RequiredLevel " + std::to_string(s.Int(3)) + " is negative");
                if (s.Int(4) < 0) Problem(row + ": CompletionCount " + std::to_string(s.Int(4)) + " is negative");
                if (s.Int(5) < 0) Problem(row + ": IconIndex " + std::to_string(s.Int(5)) + " is negative");
            }
        }
    }

    // Follows the prerequisites upwards from start and tells whether they return to it. With 4
    // needing 7, 7 needing 9 and 9 needing 7, the walk from 4 meets 7 a second time and returns
    // false, while 7 and 9 each find themselves. Each step adds a new id to visited, so the walk
    // ends on any data.
    static bool InCycle(const ActivityRow& start, const std::map<int, const ActivityRow*>& byId) {
        std::set<int> visited{start.id};
        int next = start.dependsOn;
        while (next > 0) {
            if (next == start.id) return true;
            if (!visited.insert(next).second) return false;  // a cycle further up, reported at its own rows
            auto it = byId.find(next);
            // An unknown prerequisite ends the chain. It is reported at the row that names it.
            if (it == byId.end()) return false;
            next = it->second->dependsOn;
        }
        return false;
    }

    ContentReport& report_;
    // Kept after CheckRows because CheckConfiguration needs the activity names.
    std::vector<ActivityRow> activities_;
    std::vector<EventRow> events_;
    // Set once both SELECTs have been read. It tells a database whose rows were never read from
    // one that was.
    bool haveActivities_ = false;
};

}  // namespace

// The database comes first so that its activities are there when the completion texts are checked.
ContentReport CheckContentFiles(const std::filesystem::path& databaseFile, const std::filesystem::path& configFile) {
    ContentReport report;
    Checker checker(report);
    checker.CheckDatabase(databaseFile);
    checker.CheckConfiguration(configFile);
    return report;
}

// The result can serve as a process exit status, with 0 for content without problems.
int WriteContentReport(const ContentReport& report, std::ostream& out) {
    for (const auto& p : report.problems) out << p << "\n";
    if (report.problems.empty()) {
        out << "Content OK: " << report.activities << " activities, " << report.details << " details, " << report.events
            << " events, " << report.jobs << " jobs, " << report.completionTexts << " completion texts\n";
        return 0;
    }
    out << report.problems.size() << (report.problems.size() == 1 ? " problem" : " problems") << " in the content\n";
    return 1;
}

// A file that isn't found becomes an empty path, which the checks report as "not among the
// assets". GameDataPath has no extension, so ".json" is added for the lookup.
int CheckContent(std::ostream& out) {
    auto database = engine::Paths::FindAsset(Constants::DatabaseName);
    auto config = engine::Paths::FindAsset(std::string(Constants::GameDataPath) + ".json");
    return WriteContentReport(
        CheckContentFiles(database.value_or(std::filesystem::path()), config.value_or(std::filesystem::path())), out);
}

}  // namespace game
