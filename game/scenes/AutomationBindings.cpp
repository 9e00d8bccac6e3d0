/*
 * Lets automation read the game's state and drive it through JSON requests.
 * RegisterAutomationBindings hands the engine one state provider and three commands. A command
 * reads its fields through the argument helpers, which throw std::runtime_error when a field is
 * absent or of the wrong kind, then calls a manager and builds its reply. The stat and mode
 * replies come from the same helpers as the state snapshot, so their keys agree. Managers are
 * looked up on each call, and no pointer to them is kept here.
 */
#include "game/scenes/AutomationBindings.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/automation/AutomationHooks.h"
#include "engine/core/Time.h"
#include "game/content/DatabaseManager.h"
#include "game/core/GameManager.h"
#include "game/core/Seams.h"
#include "game/stats/PlayerStatsManager.h"
#include "game/stats/UserPrefs.h"

namespace game {
namespace {
using nlohmann::json;
using Family = PlayerStatsManager::FamilyRelationshipType;

// Both branches return the same twelve keys, so a reader needs no special case for a game that is
// still starting. A stat added to one list has to be added to the other as well.
json StatsJson() {
    PlayerStatsManager* p = PlayerStatsManager::Instance.Peek();
    if (p && p->HasStarted()) {
        return {{"energy", p->energy()},
                {"health", p->health},
                {"happiness", p->happiness},
                {"family", p->family},
                {"husbandRelation", p->husbandRelation()},
                {"sonRelation", p->sonRelation()},
                {"grandpaRelation", p->grandpaRelation()},
                {"grandmaRelation", p->grandmaRelation()},
                {"coins", p->coins()},
                {"gems", p->gems()},
                {"xp", p->xp()},
                {"level", p->level()}};
    }
    // Until the stats manager has started, the saved copy is what the game holds.
    return {{"energy", UserPrefs::energy},
            {"health", UserPrefs::health},
            {"happiness", UserPrefs::happiness},
            {"family", UserPrefs::family},
            {"husbandRelation", UserPrefs::husbandRelation},
            {"sonRelation", UserPrefs::sonRelation},
            {"grandpaRelation", UserPrefs::grandpaRelation},
            {"grandmaRelation", UserPrefs::grandmaRelation},
            {"coins", UserPrefs::coins},
            {"gems", UserPrefs::gems},
            {"xp", UserPrefs::xp},
            {"level", UserPrefs::level}};
}

// All three keys are present even without a game manager: both modes then carry the name of
// GameState::NONE and the history is an empty array. The history keeps the order of the manager's
// own stack.
json ModeJson() {
    json out;
    GameManager* gm = GameManager::Instance;
    out["mode"] = GameStateName(gm ? gm->currentState : GameState::NONE);
    out["previousMode"] = GameStateName(gm ? gm->previousState : GameState::NONE);
    json history = json::array();
    if (gm)
        for (GameState s : gm->previousStateStack) history.push_back(GameStateName(s));
    out["history"] = history;
    return out;
}

std::int32_t IntArg(const json& r, const char* name) {
    auto it = r.find(name);
    // The end() test comes first because the later tests dereference the iterator. The range is
    // compared in 64 bits before narrowing, so 2147483648 is refused instead of wrapping to a
    // negative number. A value written as 2.0 is refused too, since the JSON library holds it as a
    // floating-point number.
    if (it == r.end() || !it->is_number_integer() || it->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
        it->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
        throw std::runtime_error(std::string("\"") + name + "\" must be a 32-bit integer");
    return it->get<std::int32_t>();
}

float FloatArg(const json& r, const char* name) {
    auto it = r.find(name);
    // Whole numbers are accepted here as well as fractions, so both 5 and 5.0 work as a delay.
    if (it == r.end() || !it->is_number()) throw std::runtime_error(std::string("\"") + name + "\" must be a number");
    return it->get<float>();
}

std::string TextArg(const json& r, const char* name) {
    auto it = r.find(name);
    if (it == r.end() || !it->is_string()) throw std::runtime_error(std::string("\"") + name + "\" must be a text");
    return it->get<std::string>();
}

// The member can be given by name or by its enum number. Names must match exactly, including case,
// and an unknown name is an error. Anything that is not a string goes on to IntArg, so a missing
// "type" is reported as a bad integer.
Family FamilyArg(const json& r) {
    auto it = r.find("type");
    if (it != r.end() && it->is_string()) {
        const std::string t = it->get<std::string>();
        if (t == "Husband") return Family::Husband;
        if (t == "Son") return Family::Son;
        if (t == "GrandpaGrandma") return Family::GrandpaGrandma;
        if (t == "HusbandSon") return Family::HusbandSon;
        throw std::runtime_error("unknown family member \"" + t + "\"");
    }
    return static_cast<Family>(IntArg(r, "type"));
}

json StatCommand(const json& r) {
    PlayerStatsManager* p = PlayerStatsManager::Instance.Peek();
    // StatsJson can fall back on the saved preferences, but a change needs the live manager, so
    // this command stops here without one.
    if (!p) throw std::runtime_error("the player stats are not running");
    const std::string op = TextArg(r, "op");
    // The operation names are those of the manager's methods. Arguments are converted before the
    // method is entered, so a bad "value" throws and leaves the stats as they were.
    if (op == "IncreaseDecreaseEnergy") p->IncreaseDecreaseEnergy(IntArg(r, "value"));
    else if (op == "IncreaseEnergyPercentage") p->IncreaseEnergyPercentage(IntArg(r, "value"));
    else if (op == "IncreaseDecreaseHealth") p->IncreaseDecreaseHealth(IntArg(r, "value"));
    else if (op == "IncreaseDecreaseHappiness") p->IncreaseDecreaseHappiness(IntArg(r, "value"));
    else if (op == "IncreaseDecreaseFamilyRelationShip") p->IncreaseDecreaseFamilyRelationShip(FamilyArg(r), IntArg(r, "value"));
    else if (op == "IncreaseDecreaseCoins") p->IncreaseDecreaseCoins(IntArg(r, "value"));
    else if (op == "IncreaseDecreaseGems") p->IncreaseDecreaseGems(IntArg(r, "value"));
    else if (op == "IncreaseXp") p->IncreaseXp(IntArg(r, "value"));
    else if (op == "SetEnergyIncreasingDelay") p->SetEnergyIncreasingDelay(FloatArg(r, "value"));
    else if (op == "SetHealthDecreasingDelay") p->SetHealthDecreasingDelay(FloatArg(r, "value"));
    else throw std::runtime_error("unknown stat operation \"" + op + "\"");
    // Read after the operation has run, so the caller sees the resulting stats and not the ones it
    // started from.
    return {{"stats", StatsJson()}, {"refillSeconds", p->currentRemainingEnergyIncreasingTime}};
}

json ModeCommand(const json& r) {
    GameManager* gm = GameManager::Instance;
    if (!gm) throw std::runtime_error("there is no game manager");
    // "set" wins when both fields are present. A "back" that is false counts as absent and ends in
    // the error below.
    if (r.contains("set")) {
        auto state = GameStateFromName(TextArg(r, "set"));
        // TextArg has already shown that "set" exists and is a string. That matters because
        // operator[] on a const json does not allow for a missing key.
        if (!state) throw std::runtime_error("unknown mode \"" + r["set"].get<std::string>() + "\"");
        gm->SetGameState(*state);
    } else if (r.value("back", false)) {
        gm->OnClickBackButton();
    } else {
        throw std::runtime_error("expected \"set\": mode name, or \"back\": true");
    }
    return ModeJson();
}

// Each inner list is a pair that starts with a string, which is what makes the JSON library build
// an object here and not an array. Also passed to Rows as the converter for lists of activities.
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

// Follows the same pattern as FamilyArg: an exact name, or else the enum's number through IntArg.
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

template <typename Row, typename ToJson>
json Rows(const std::vector<Row>& rows, ToJson toJson) {
    // Starting from an explicit array makes an empty result come out as [] and not as null.
    json out = json::array();
    for (const auto& row : rows) out.push_back(toJson(row));
    return out;
}

// Runs one operation per request; a matching branch returns or throws, so only an unknown name
// reaches the last line. Requests that find one row answer with "row", lists with "rows".
json DatabaseCommand(const json& r) {
    DatabaseManager* db = DatabaseManager::Instance;
    if (!db || !db->dataService) throw std::runtime_error("there is no database manager");
    const std::string op = TextArg(r, "op");
    // Row ids are "activityId" / "eventId": "id" belongs to the console's request.
    if (op == "path") return {{"path", db->dataService->path().string()}};
    if (op == "GetActivity") {
        auto a = db->GetActivity(IntArg(r, "activityId"));
        // An id with no match is a normal answer here, given as a null row. CompleteActivity below
        // treats the same case as an error because it has nothing to count.
        return {{"row", a ? ActivityJson(*a) : json(nullptr)}};
    }
    if (op == "CompleteActivity") {
        // What the activity catalogue does when an activity completes: count it and write it back.
        auto a = db->GetActivity(IntArg(r, "activityId"));
        if (!a) throw std::runtime_error("no such activity");
        ++a->CompletionCount;
        // Counted and kept either way; the reply says when it did not reach the database.
        if (!db->UpdateActivity(*a))
            throw std::runtime_error(db->writeError() + "; the completion is kept and written when it can be");
        return {{"row", ActivityJson(*a)}};
    }
    if (op == "GetAllEligibleActivities") return {{"rows", Rows(db->GetAllEligibleActivities(CategoryArg(r)), ActivityJson)}};
    if (op == "GetAllDependentActivities")
        return {{"rows", Rows(db->GetAllDependentActivities(IntArg(r, "activityId")), ActivityJson)}};
    if (op == "GetAllJobs") return {{"rows", Rows(db->GetAllJobs(), JobJson)}};
    if (op == "GetAllEligibleTimeBasedEvents") return {{"rows", Rows(db->GetAllEligibleTimeBasedEvents(), EventJson)}};
    if (op == "GetEvent") {
        auto e = db->GetEvent(IntArg(r, "eventId"));
        return {{"row", e ? EventJson(*e) : json(nullptr)}};
    }
    throw std::runtime_error("unknown database operation \"" + op + "\"");
}
}  // namespace

void FillAutomationState(json& state) {
    state["stats"] = StatsJson();
    const json mode = ModeJson();  // kept alive: items() only refers to it
    // Copied key by key so that the mode fields sit at the top level beside "stats" and not in an
    // object of their own.
    for (auto& [key, value] : mode.items()) state[key] = value;
    PlayerStatsManager* p = PlayerStatsManager::Instance.Peek();
    // Null means there is no stats manager to ask, while "stats" above can still come from the
    // saved preferences. Both sides are wrapped in json because the conditional needs one common
    // type.
    state["refillSeconds"] = p ? json(p->currentRemainingEnergyIncreasingTime) : json(nullptr);
    state["busy"] = IsPlayerBusy();
    state["timeScale"] = engine::Time::timeScale();
}

// Only functions are handed over, and they find their managers when called, so this can run before
// a scene has created any. The command functions throw when what they need is not there.
void RegisterAutomationBindings() {
    engine::AutomationHooks::AddStateProvider("gamestate", FillAutomationState);
    engine::AutomationHooks::AddCommand("stat", StatCommand);
    engine::AutomationHooks::AddCommand("mode", ModeCommand);
    engine::AutomationHooks::AddCommand("database", DatabaseCommand);
}

}  // namespace game
