// The casino's part of the automation state, `state.casino` (see docs/automation.md): which
// table is open, its stake, the last outcome and pocket, the blackjack hands and play money, and
// each table's own details (the reels' symbols, the bets on the board, where to drop a chip).
#pragma once
#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace game {

nlohmann::json CasinoStateJson(const engine::World& world);
void RegisterCasinoAutomation();

}  // namespace game
