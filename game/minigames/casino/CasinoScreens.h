// The builders of the casino menu's screens, each registered as a template by
// RegisterCasinoTemplates: the lobby and the slot machine.
#pragma once
#include <string>

#include "engine/core/World.h"

namespace game::casino {

inline constexpr const char* LobbyPath = "ActivityMenusSystem/Screens/CasinoLobby";
inline constexpr const char* RoulettePath = "ActivityMenusSystem/Screens/Roulette";
inline constexpr const char* BlackjackPath = "ActivityMenusSystem/Screens/Blackjack";
inline constexpr const char* SlotsPath = "ActivityMenusSystem/Screens/Slots";

engine::GameObject* BuildLobby(engine::World& w, engine::Transform* parent);
engine::GameObject* BuildSlots(engine::World& w, engine::Transform* parent);

}  // namespace game::casino
