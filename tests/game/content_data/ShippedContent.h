// Loads the shipped content once for the content checks: the built database (every row of its
// four tables), the configuration asset and the activity play table of docs/content.md.
// Loading never throws; a file that cannot be read leaves its part empty and says why in `problems`.
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace shipped_content {

struct Column {
    std::string name;
    std::string type;
    bool notNull = false;
    bool primaryKey = false;
};

struct Activity {
    int Id = 0;
    std::string Description, ActivityName;
    int IsActive = 0, WillShowRewardedVideo = 0, ActivityType = 0, CompletionCount = 0, EventId = 0;
    int Energy = 0, Health = 0, Happiness = 0, Family = 0, FamilyMember = 0;
    int RequiredLevel = 0, Priority = 0, IconIndex = 0, DependingActivityId = 0;
};

struct Detail {
    int Id = 0;
    std::string Description;
    int ActivityId = 0;
};

struct Event {
    int Id = 0;
    std::string Description, EventName;
    int IsTimeBased = 0, ActivityId = 0, LargeIconIndex = 0, SmallIconIndex = 0;
    double EventTime = 0;
    int DependingActivityId = 0;
};

struct Job {
    int Id = 0;
    std::string Description, JobType;
    int Reward = 0, Energy = 0, Health = 0, Happiness = 0, RequiredLevel = 0, CompletionCount = 0, IconIndex = 0;
};

// One row of the "How each activity is played" table of docs/content.md.
struct PlayRow {
    int id = 0;
    std::string name;
    std::vector<std::string> houseActions;  // CallPlayerAction names, in order
    std::string menu;                       // menuName under "ActivityMenusSystem/", or empty
};

struct Content {
    std::map<std::string, std::vector<Column>> columns;  // by table name
    std::vector<Activity> activities;
    std::vector<Detail> details;
    std::vector<Event> events;
    std::vector<Job> jobs;
    nlohmann::json configuration;  // the "configuration" object of GameData.json
    std::vector<PlayRow> playTable;
    std::string menusSection;                            // text of the "Activity menus" section
    std::map<std::string, std::string> documentedMenus;  // menu name -> its whole table row
    std::vector<std::string> problems;

    const Activity* FindActivity(int id) const;
    const Event* FindEvent(int id) const;
    const PlayRow* FindPlay(int id) const;
};

// Built on first use and shared by every test of the executable.
const Content& Shipped();

std::string SourcePath(const std::string& relative);
std::string Upper(std::string text);
// A whole number of the configuration, or `fallback` when it is missing or not a number.
int ConfigInt(const char* name, int fallback);
std::string DatabasePath();

}  // namespace shipped_content
