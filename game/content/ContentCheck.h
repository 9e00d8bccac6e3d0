// Validation of the shipped content: the database's four tables and their columns, every row's
// references (prerequisites, offered activities, events of details), value ranges (categories,
// family members, levels, icon indices, event times), and the configuration (field types, the
// numbers that must be positive, distinct completion-text keys, one text per activity). Each
// problem is one line naming the table and row or the configuration field.
#pragma once
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace game {

struct ContentReport {
    std::vector<std::string> problems;
    int activities = 0, details = 0, events = 0, jobs = 0, completionTexts = 0;
};

// Checks the given files (an empty path stands for a file not found); the database is opened
// read-only and never changed.
ContentReport CheckContentFiles(const std::filesystem::path& databaseFile, const std::filesystem::path& configFile);

// Writes the problems (or one summary line when there are none) and returns 0 or 1.
int WriteContentReport(const ContentReport& report, std::ostream& out);

}  // namespace game
