// The game's part of the automation console: the commands of game/scenes/automation and the
// state the game reports (stats, modes, refill countdown, busy flag, time scale).
#include "game/scenes/automation/AutomationBindings.h"

#include "engine/automation/AutomationHooks.h"
#include "engine/core/Time.h"
#include "game/core/Seams.h"
#include "game/scenes/automation/AutomationCommands.h"
#include "game/stats/PlayerStatsManager.h"

namespace game {
using nlohmann::json;
using namespace game::automation;

void FillAutomationState(json& state) {
    state["stats"] = StatsJson();
    const json mode = ModeJson();  // kept alive: items() only refers to it
    for (auto& [key, value] : mode.items()) state[key] = value;
    PlayerStatsManager* p = PlayerStatsManager::Instance.Peek();
    state["refillSeconds"] = p ? json(p->currentRemainingEnergyIncreasingTime) : json(nullptr);
    state["busy"] = Seams::isPlayerBusy && Seams::isPlayerBusy();
    state["timeScale"] = engine::Time::timeScale();
}

void RegisterAutomationBindings() {
    engine::AutomationHooks::AddStateProvider("gamestate", FillAutomationState);
    engine::AutomationHooks::AddCommand("stat", StatCommand);
    engine::AutomationHooks::AddCommand("mode", ModeCommand);
    engine::AutomationHooks::AddCommand("database", DatabaseCommand);
}

}  // namespace game
