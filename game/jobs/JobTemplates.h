// The job row template ("Rows/JobRow") that the jobs panel pools, and the mini-game jobs play.
#pragma once
#include "engine/core/World.h"

namespace game {

inline constexpr const char* JobRowPath = "Rows/JobRow";
// Jobs play this two-button game until the match-3 puzzle takes their entries over.
inline constexpr const char* JobMiniGameName = "DemoMiniGame";

engine::GameObject* BuildJobRow(engine::World& w, engine::Transform* parent);

}  // namespace game
