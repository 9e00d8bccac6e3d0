// A transform copy used by the player character while it follows a path.
#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Transform.h"

namespace game {

class UtilityClass {
public:
    // current takes target's world position (plus the offset) and rotation; null does nothing.
    static void CopyTransform(engine::Transform* current, const engine::Transform* target);
    static void CopyTransform(engine::Transform* current, const engine::Transform* target,
                              const glm::vec3& positionOffset);
};

}  // namespace game
