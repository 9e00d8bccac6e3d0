// `database`: the content database's queries and the completion write, rows as JSON objects.
#include <stdexcept>
#include <vector>

#include "game/content/DatabaseManager.h"
#include "game/scenes/automation/AutomationCommands.h"

namespace game::automation {
using nlohmann::json;

namespace {
// Serves both the single-row replies and, handed to Rows as a function, the activity lists, so a
// field added here shows up in both.
json ActivityJson(const Activities& a) {
    return {{"Id", a.Id},
            {"Description", a.Description},
            {"ActivityName", a.ActivityName},
            {"IsActive", a.IsActive},
            {"WillShowRewardedVideo", a.WillShowRewardedVideo},
            {"ActivityType", a.ActivityType},
            {"CompletionCount", a.CompletionCount},
            {"EventId", a.EventId},
            {"Energy", a.Energy},
            {"Health", a.Health},
            {"Happiness", a.Happiness},
            {"Family", a.Family},
            {"FamilyMember", a.FamilyMember},
            {"RequiredLevel", a.RequiredLevel},
            {"Priority", a.Priority},
            {"IconIndex", a.IconIndex},
            {"DependingActivityId", a.DependingActivityId}};
}

json EventJson(const Events& e) {
    return {{"Id", e.Id},
            {"Description", e.Description},
            {"EventName", e.EventName},
            {"IsTimeBased", e.IsTimeBased},
            {"ActivityId", e.ActivityId},
            {"LargeIconIndex", e.LargeIconIndex},
            {"SmallIconIndex", e.SmallIconIndex},
            {"EventTime", e.EventTime},
            {"DependingActivityId", e.DependingActivityId}};
}

json JobJson(const Jobs& j) {
    return {{"Id", j.Id},
            {"Description", j.Description},
            {"JobType", j.JobType},
            {"Reward", j.Reward},
            {"Energy", j.Energy},
            {"Health", j.Health},
            {"Happiness", j.Happiness},
            {"RequiredLevel", j.RequiredLevel},
            {"CompletionCount", j.CompletionCount},
            {"IconIndex", j.IconIndex}};
}

// Takes the category as one of three names or as a number. A text that matches no name stops with
// its own error and never reaches the number path, while a missing or non-integer "type" gets
// IntArg's error.
ActivityType CategoryArg(const json& r) {
    auto it = r.find("type");
    if (it != r.end() && it->is_string()) {
        const std::string t = it->get<std::string>();
        if (t == "Happiness") return ActivityType::Happiness;
        if (t == "Health") return ActivityType::Health;
        if (t == "Family") return ActivityType::Family;
        throw std::runtime_error("unknown category \"" + t + "\"");
    }
    return static_cast<ActivityType>(IntArg(r, "type"));
}

// The output starts as an array, so a query that finds nothing replies with [] and not null.
template <typename Row, typename ToJson>
json Rows(const std::vector<Row>& rows, ToJson toJson) {
    json out = json::array();
    for (const auto& row : rows) out.push_back(toJson(row));
    return out;
}
}  // namespace

// Runs one operation per request: each matching branch returns or throws, so reaching the end
// means the name is unknown. Lookups reply with "row", lists with "rows". The manager and its data
// service are tested before "op" is read, so their absence is the error reported first.
json DatabaseCommand(const json& r) {
    DatabaseManager* db = DatabaseManager::Instance;
    if (!db || !db->dataService) throw std::runtime_error("there is no database manager");
    const std::string op = TextArg(r, "op");
    // Row ids are "activityId" / "eventId": "id" belongs to the console's request.
    if (op == "path") return {{"path", db->dataService->path().string()}};
    if (op == "GetActivity") {
        // An id that finds nothing is a normal answer here, a null row; CompleteActivity below
        // treats the same case as an error.
        auto a = db->GetActivity(IntArg(r, "activityId"));
        return {{"row", a ? ActivityJson(*a) : json(nullptr)}};
    }
    if (op == "CompleteActivity") {
        // What the activity catalogue does when an activity completes: count it and write it back.
        auto a = db->GetActivity(IntArg(r, "activityId"));
        // This must come before the count is raised, because the result is dereferenced from here
        // on.
        if (!a) throw std::runtime_error("no such activity");
        // Raised before the write, so the database and the reply both get the new count: an
        // activity completed 2 times is written and returned with 3.
        ++a->CompletionCount;
        // Counted and kept either way; the reply says when it did not reach the database.
        if (!db->UpdateActivity(*a))
            throw std::runtime_error(db->writeError() + "; the completion is kept and written when it can be");
        // Reached only when the write succeeded; a failed one has already thrown, even though the
        // completion was counted.
        return {{"row", ActivityJson(*a)}};
    }
    if (op == "GetAllEligibleActivities")
        return {{"rows", Rows(db->GetAllEligibleActivities(CategoryArg(r)), ActivityJson)}};
    if (op == "GetAllDependentActivities")
        return {{"rows", Rows(db->GetAllDependentActivities(IntArg(r, "activityId")), ActivityJson)}};
    if (op == "GetAllJobs") return {{"rows", Rows(db->GetAllJobs(), JobJson)}};
    if (op == "GetAllEligibleTimeBasedEvents") return {{"rows", Rows(db->GetAllEligibleTimeBasedEvents(), EventJson)}};
    if (op == "GetEvent") {
        // As with GetActivity, an unknown event gives a null row and no error.
        auto e = db->GetEvent(IntArg(r, "eventId"));
        return {{"row", e ? EventJson(*e) : json(nullptr)}};
    }
    throw std::runtime_error("unknown database operation \"" + op + "\"");
}

}  // namespace game::automation
