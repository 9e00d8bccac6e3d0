/*
 * Gathers the database rows, the JSON configuration and tables from a Markdown document into one
 * Content object. Shipped() runs the three loaders on its first call and keeps the result for the
 * life of the process. A loader that fails adds a line to the problems list and returns, so the
 * next one still runs. SQL goes through Query, which hands each result row to a callback, while
 * the Markdown is split into lines, then cells, then backticked names.
 */
#include "tests/game/content_data/ShippedContent.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <sstream>

#include <sqlite3.h>

#include "tests/support/Files.h"

namespace shipped_content {
namespace {

using Row = std::function<void(sqlite3_stmt*)>;

// Returns true only when the statement ran to its end. The callback may use the statement just for
// the current row, and rows delivered before an error stay in the caller's container.
bool Query(sqlite3* db, const std::string& sql, const Row& row, std::vector<std::string>& problems) {
    sqlite3_stmt* stmt = nullptr;
    // A failed prepare leaves stmt null, so there is nothing to finalize on this path.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        problems.push_back(sql + ": " + sqlite3_errmsg(db));
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) row(stmt);
    if (rc != SQLITE_DONE) problems.push_back(sql + ": " + sqlite3_errmsg(db));
    sqlite3_finalize(stmt);
    return rc == SQLITE_DONE;
}

// SQLite reads NULL as 0 here, so a NULL cannot be told from a real zero; the schema test covers
// that by demanding NOT NULL columns.
int Int(sqlite3_stmt* s, int col) { return sqlite3_column_int(s, col); }
std::string Text(sqlite3_stmt* s, int col) {
    const unsigned char* t = sqlite3_column_text(s, col);
    // SQLite returns a null pointer for NULL, which std::string must not be built from. The text
    // is copied because SQLite's buffer does not outlive the next step.
    return t ? reinterpret_cast<const char*>(t) : "";
}

void LoadDatabase(Content& c) {
    sqlite3* db = nullptr;
    // Read-only without the create flag makes a missing file an error instead of a new empty
    // database.
    if (sqlite3_open_v2(DatabasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        c.problems.push_back("cannot open " + DatabasePath() + ": " + (db ? sqlite3_errmsg(db) : "no memory"));
        // A failed open usually still yields a handle that has to be closed; closing a null one
        // does nothing.
        sqlite3_close(db);
        return;
    }
    for (const char* table : {"Activities", "ActivitiesDetail", "Events", "Jobs"}) {
        auto& cols = c.columns[table];
        Query(
            db, std::string("PRAGMA table_info(") + table + ")",
            [&](sqlite3_stmt* s) {
                cols.push_back({Text(s, 1), Text(s, 2), Int(s, 3) != 0, Int(s, 5) != 0});
            },
            c.problems);
    }
    // Columns are named, not numbered by position, so these reads do not depend on the schema's order.
    Query(
        db,
        "SELECT Id, Description, ActivityName, IsActive, WillShowRewardedVideo, ActivityType, CompletionCount, "
        "EventId, Energy, Health, Happiness, Family, FamilyMember, RequiredLevel, Priority, IconIndex, "
        "DependingActivityId FROM Activities ORDER BY Id",
        [&](sqlite3_stmt* s) {
            // The numbers below are positions in the SELECT list above. A name inserted in the
            // middle of that list shifts all the numbers after it.
            Activity a;
            a.Id = Int(s, 0);
            a.Description = Text(s, 1);
            a.ActivityName = Text(s, 2);
            a.IsActive = Int(s, 3);
            a.WillShowRewardedVideo = Int(s, 4);
            a.ActivityType = Int(s, 5);
            a.CompletionCount = Int(s, 6);
            a.EventId = Int(s, 7);
            a.Energy = Int(s, 8);
            a.Health = Int(s, 9);
            a.Happiness = Int(s, 10);
            a.Family = Int(s, 11);
            a.FamilyMember = Int(s, 12);
            a.RequiredLevel = Int(s, 13);
            a.Priority = Int(s, 14);
            a.IconIndex = Int(s, 15);
            a.DependingActivityId = Int(s, 16);
            c.activities.push_back(a);
        },
        c.problems);
    Query(
        db, "SELECT Id, Description, ActivityId FROM ActivitiesDetail ORDER BY Id",
        [&](sqlite3_stmt* s) {
            c.details.push_back({Int(s, 0), Text(s, 1), Int(s, 2)});
        },
        c.problems);
    Query(
        db,
        "SELECT Id, Description, EventName, IsTimeBased, ActivityId, LargeIconIndex, SmallIconIndex, EventTime, "
        "DependingActivityId FROM Events ORDER BY Id",
        [&](sqlite3_stmt* s) {
            Event e;
            e.Id = Int(s, 0);
            e.Description = Text(s, 1);
            e.EventName = Text(s, 2);
            e.IsTimeBased = Int(s, 3);
            e.ActivityId = Int(s, 4);
            e.LargeIconIndex = Int(s, 5);
            e.SmallIconIndex = Int(s, 6);
            // Read as a double because the column is REAL; an integer read would cut 0.5 to 0.
            e.EventTime = sqlite3_column_double(s, 7);
            e.DependingActivityId = Int(s, 8);
            c.events.push_back(e);
        },
        c.problems);
    Query(
        db,
        "SELECT Id, Description, JobType, Reward, Energy, Health, Happiness, RequiredLevel, CompletionCount, "
        "IconIndex FROM Jobs ORDER BY Id",
        [&](sqlite3_stmt* s) {
            Job j;
            j.Id = Int(s, 0);
            j.Description = Text(s, 1);
            j.JobType = Text(s, 2);
            j.Reward = Int(s, 3);
            j.Energy = Int(s, 4);
            j.Health = Int(s, 5);
            j.Happiness = Int(s, 6);
            j.RequiredLevel = Int(s, 7);
            j.CompletionCount = Int(s, 8);
            j.IconIndex = Int(s, 9);
            c.jobs.push_back(j);
        },
        c.problems);
    sqlite3_close(db);
}

void LoadConfiguration(Content& c) {
    const std::string path = SourcePath("assets/Configurations/GameData.json");
    auto text = hwtest::TryReadFile(path);
    if (!text) {
        c.problems.push_back("cannot read " + path);
        return;
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, tested on
    // the next line.
    auto root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || !root.contains("configuration")) {
        c.problems.push_back(path + ": not an object with a \"configuration\" entry");
        return;
    }
    // On the early returns above, configuration stays a JSON null, which ConfigInt answers with
    // its fallback.
    c.configuration = root["configuration"];
}

// Strips spaces and tabs at both ends. A blank cell gives an empty string, and the npos test keeps
// substr from being called with an invalid start.
std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t");
    auto e = s.find_last_not_of(" \t");
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// Starts at 1 to skip the leading bar. Each later bar closes a cell, so "| 12 | Nap |" gives "12"
// and "Nap"; text after the last bar is dropped.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::string cur;
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '|') {
            cells.push_back(Trim(cur));
            cur.clear();
        } else {
            cur += line[i];
        }
    }
    return cells;
}

// Returns the names between pairs of backticks in order: "`Sit`, then `Sleep`" gives Sit and
// Sleep. A backtick without a partner ends the search.
std::vector<std::string> Backticked(const std::string& cell) {
    std::vector<std::string> names;
    std::size_t pos = 0;
    while ((pos = cell.find('`', pos)) != std::string::npos) {
        auto end = cell.find('`', pos + 1);
        if (end == std::string::npos) break;
        names.push_back(cell.substr(pos + 1, end - pos - 1));
        // Continues after the closing backtick, which would otherwise be taken as the opening of
        // the next name.
        pos = end + 1;
    }
    return names;
}

// Lines of the first table after the heading, without the header and separator rows.
std::vector<std::vector<std::string>> TableAfter(const std::vector<std::string>& lines, const std::string& heading) {
    std::vector<std::vector<std::string>> rows;
    std::size_t i = 0;
    while (i < lines.size() && lines[i] != heading) ++i;
    while (i < lines.size() && lines[i].rfind('|', 0) != 0) ++i;
    // Skips the header and separator rows, then reads until a line that does not start with a bar.
    // If the heading was not found, i is already past the end and the result is empty.
    for (i += 2; i < lines.size() && lines[i].rfind('|', 0) == 0; ++i) rows.push_back(Cells(lines[i]));
    return rows;
}

void LoadDocs(Content& c) {
    const std::string path = SourcePath("docs/content.md");
    auto text = hwtest::TryReadFile(path);
    if (!text) {
        c.problems.push_back("cannot read " + path);
        return;
    }
    std::vector<std::string> lines;
    std::istringstream in(*text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);

    for (const auto& cells : TableAfter(lines, "## How each activity is played")) {
        // Cells 0 to 3 are read below without further checks.
        if (cells.size() < 4) {
            c.problems.push_back("docs/content.md: short row in the play table");
            continue;
        }
        PlayRow row;
        row.id = std::atoi(cells[0].c_str());
        row.name = cells[1];
        row.houseActions = Backticked(cells[2]);
        auto menus = Backticked(cells[3]);
        // Only the first backticked name in the cell is kept; with none, the menu stays empty.
        if (!menus.empty()) row.menu = menus.front();
        c.playTable.push_back(row);
    }
    for (const auto& cells : TableAfter(lines, "## Activity menus")) {
        auto names = cells.empty() ? std::vector<std::string>{} : Backticked(cells[0]);
        std::string row;
        for (const auto& cell : cells) row += cell + " | ";
        // Rows without a backticked name in their first cell are left out, and a repeated name
        // replaces the earlier row.
        if (!names.empty()) c.documentedMenus[names.front()] = row;
    }
    bool inMenus = false;
    for (const auto& l : lines) {
        // Each second-level heading switches copying on or off, so the section ends at the next
        // one. A "### " line does not match and stays inside the section.
        if (l.rfind("## ", 0) == 0) inMenus = (l == "## Activity menus");
        if (inMenus) c.menusSection += l + "\n";
    }
}

}  // namespace

std::string SourcePath(const std::string& relative) { return std::string(HW_SOURCE_DIR) + "/" + relative; }
std::string Upper(std::string text) {
    // The unsigned char parameter matters: std::toupper is undefined for negative values, which a
    // plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char ch) { return std::toupper(ch); });
    return text;
}

int ConfigInt(const char* name, int fallback) {
    const auto& c = Shipped().configuration;
    // The order of the tests counts, since indexing a const JSON object needs an existing key. A
    // value such as 2.5 or "50" is not an integer and gives the fallback.
    return c.is_object() && c.contains(name) && c[name].is_number_integer() ? c[name].get<int>() : fallback;
}

std::string DatabasePath() { return std::string(HW_BINARY_DIR) + "/assets/Orrindale.db"; }

// Scans for the first matching id and returns null when there is none. The pointer refers into the
// vector, which stays put because Shipped() hands out a const object.
const Activity* Content::FindActivity(int id) const {
    for (const auto& a : activities)
        if (a.Id == id) return &a;
    return nullptr;
}
const Event* Content::FindEvent(int id) const {
    for (const auto& e : events)
        if (e.Id == id) return &e;
    return nullptr;
}
const PlayRow* Content::FindPlay(int id) const {
    for (const auto& p : playTable)
        if (p.id == id) return &p;
    return nullptr;
}

const Content& Shipped() {
    // The static is initialized once, even with several threads calling. A failed load is kept as
    // well, so problems are not retried.
    static const Content content = [] {
        Content c;
        LoadDatabase(c);
        LoadConfiguration(c);
        LoadDocs(c);
        return c;
    }();
    return content;
}

}  // namespace shipped_content
