// The job row template ("Rows/JobRow") that the jobs panel pools, and the mini-game jobs play.
#pragma once
#include "engine/core/World.h"

namespace game {

inline constexpr const char* JobRowPath = "Rows/JobRow";
// Every job is played as a level of the match-3 puzzle ("MiniGames/Match3").
inline constexpr const char* JobMiniGameName = "Match3";

engine::GameObject* BuildJobRow(engine::World& w, engine::Transform* parent);

}  // namespace game
