// The builders of the casino menu's screens and parts, each registered as a template by
// RegisterCasinoTemplates: the lobby, the slot machine, the roulette board and its spinner panel
// (with the spinner's physics table), the blackjack table, a dragged chip and the card pictures.
#pragma once
#include <string>

#include "engine/core/World.h"

namespace game::casino {

inline constexpr const char* LobbyPath = "ActivityMenusSystem/Screens/CasinoLobby";
inline constexpr const char* RoulettePath = "ActivityMenusSystem/Screens/Roulette";
inline constexpr const char* BlackjackPath = "ActivityMenusSystem/Screens/Blackjack";
inline constexpr const char* SlotsPath = "ActivityMenusSystem/Screens/Slots";
inline constexpr const char* SpinnerPath = "Casino/RouletteSpinner";

engine::GameObject* BuildLobby(engine::World& w, engine::Transform* parent);
engine::GameObject* BuildSlots(engine::World& w, engine::Transform* parent);
engine::GameObject* BuildRouletteBoard(engine::World& w, engine::Transform* parent);
engine::GameObject* BuildRouletteSpinner(engine::World& w, engine::Transform* parent);
engine::GameObject* BuildBlackjack(engine::World& w, engine::Transform* parent);
engine::GameObject* BuildChip(engine::World& w, engine::Transform* parent);
// A card picture filling its card place, named after the picture.
engine::GameObject* BuildCard(engine::World& w, engine::Transform* parent, const std::string& picture);

}  // namespace game::casino
