// Whether a content database file can serve the game, and what can still be read from one that
// cannot. A file serves when it is a readable SQLite database that passes SQLite's integrity
// check and has the four tables with every column the game reads and at least one activity.
#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace game {

// Nothing when the file serves, else why not, in a few words ("is empty", "fails the integrity
// check (...)", "has no column CompletionCount in table Jobs", "holds no activity", ...).
// The file is opened read-only and never changed.
std::optional<std::string> DatabaseFault(const std::filesystem::path& file);

// The completion counts by Id that can still be read from a database, damaged or not; a table
// that cannot be read gives none.
struct CompletionCounts {
    std::map<int, int> activities;
    std::map<int, int> jobs;
    bool empty() const { return activities.empty() && jobs.empty(); }
    std::size_t size() const { return activities.size() + jobs.size(); }
};
CompletionCounts ReadCompletionCounts(const std::filesystem::path& file);

}  // namespace game
