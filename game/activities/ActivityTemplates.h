// The templates the activities register: the activity row ("Rows/ActivityRow") that the catalogue
// pools in the task panel, and the path of the completion menu every house activity ends in.
#pragma once
#include "engine/core/World.h"

namespace game {

inline constexpr const char* ActivityRowPath = "Rows/ActivityRow";
inline constexpr const char* ActivityCompleteMenuPath = "ActivityMenusSystem/ActivityComplete";

engine::GameObject* BuildActivityRow(engine::World& w, engine::Transform* parent);

}  // namespace game
