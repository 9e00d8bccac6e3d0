// What the advertising part lends the automation console: an "ads" part of the state (the ad on
// screen, the readiness flags, the activity counter, the cross-promotion panels) and an "ads"
// command that sets the ad simulator's fill per kind (so a run can play with empty inventory)
// and asks for a rewarded video or the level-end cross-promotion as the game's callers would.
#pragma once
#include <nlohmann/json.hpp>

namespace game {

nlohmann::json AdsStateJson();
nlohmann::json AdsCommand(const nlohmann::json& request);
void RegisterAdsAutomation();

}  // namespace game
