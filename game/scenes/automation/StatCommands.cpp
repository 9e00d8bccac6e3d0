// `stat`: the stats manager's operations by name, and the stats object of `state`.
#include <stdexcept>

#include "game/scenes/automation/AutomationCommands.h"
#include "game/stats/PlayerStatsManager.h"
#include "game/stats/StatTable.h"

namespace game::automation {
using nlohmann::json;

namespace {
using Family = PlayerStatsManager::FamilyRelationshipType;

// Accepts one of four names or a number. A text that matches none is an error straight away;
// anything else goes to IntArg, which reports a missing "type".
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
}  // namespace

json StatsJson() {
    // Until the stats manager has started, the saved copy is what the game holds.
    const PlayerStatsManager* p = PlayerStatsManager::Instance.Peek();
    // A manager that exists but has not started does not count as live.
    const bool live = p && p->HasStarted();
    json out = json::object();
    // Each table row pairs a member pointer into the manager with a pointer to the saved value, so
    // a stat added to the table appears in the reply with no change here.
    for (const StatRow& row : StatTable()) out[row.name] = live ? p->*row.live : *row.saved;
    return out;
}

// Maps the operation's name to the manager's method of the same name. The arguments are read
// before the method is called, so a missing or mistyped value throws without changing a stat. The
// two delay operations take a float, the others an integer.
json StatCommand(const json& r) {
    PlayerStatsManager* p = PlayerStatsManager::Instance.Peek();
    if (!p) throw std::runtime_error("the player stats are not running");
    const std::string op = TextArg(r, "op");
    if (op == "IncreaseDecreaseEnergy") p->IncreaseDecreaseEnergy(IntArg(r, "value"));
    else if (op == "IncreaseEnergyPercentage") p->IncreaseEnergyPercentage(IntArg(r, "value"));
    else if (op == "IncreaseDecreaseHealth") p->IncreaseDecreaseHealth(IntArg(r, "value"));
    else if (op == "IncreaseDecreaseHappiness") p->IncreaseDecreaseHappiness(IntArg(r, "value"));
    else if (op == "IncreaseDecreaseFamilyRelationShip")
        p->IncreaseDecreaseFamilyRelationShip(FamilyArg(r), IntArg(r, "value"));
    else if (op == "IncreaseDecreaseCoins") p->IncreaseDecreaseCoins(IntArg(r, "value"));
    else if (op == "IncreaseDecreaseGems") p->IncreaseDecreaseGems(IntArg(r, "value"));
    else if (op == "IncreaseXp") p->IncreaseXp(IntArg(r, "value"));
    else if (op == "SetEnergyIncreasingDelay") p->SetEnergyIncreasingDelay(FloatArg(r, "value"));
    else if (op == "SetHealthDecreasingDelay") p->SetHealthDecreasingDelay(FloatArg(r, "value"));
    else throw std::runtime_error("unknown stat operation \"" + op + "\"");
    // Built after the operation, so the stats in the reply already include its effect.
    return {{"stats", StatsJson()}, {"refillSeconds", p->currentRemainingEnergyIncreasingTime}};
}

}  // namespace game::automation
