// What the automation console can see and do in this layer: the "state" parts (stats and wallet,
// mode, previous mode, history, refill countdown, busy flag, time scale) and the commands "stat"
// (a stat operation), "mode" (enter a mode or go back) and "database" (content rows, completing
// an activity).
#pragma once
#include <nlohmann/json.hpp>

namespace game {

void RegisterAutomationBindings();

// The parts of the state snapshot this layer fills.
void FillAutomationState(nlohmann::json& state);

}  // namespace game
