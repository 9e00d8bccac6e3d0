// The event cards as the gameplay scene lays them out: a column of cards at the left edge under
// the HUD's header, each sliding in from off screen with its description tab sliding out beside it.
#pragma once
#include "engine/core/World.h"

namespace game {

class EventsUIManager;

inline constexpr int EventCardCount = 3;

// Builds the cards' canvas with EventCardCount cards ("EventCard0", ...) and the manager.
EventsUIManager* BuildEventCards(engine::World& w, engine::Transform* parent);

}  // namespace game
