// Copies of the scene's effect objects (ground tap, dust, sleeping, ...) placed in the world.
// An effect object stands for the template registered under "Effects/" + its name; without such
// a template the copy is a bare object of the same name. Copies remove themselves after a while.
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"

namespace game {

// Seconds a copy lives when nothing else removes it first.
constexpr float kEffectCopyLifetime = 2.0f;

// Null source: nothing happens and null is returned.
engine::GameObject* CopyEffect(engine::GameObject* source, glm::vec3 position, glm::quat rotation,
                               float lifetime = kEffectCopyLifetime);

}  // namespace game
