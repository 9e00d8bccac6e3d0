// Surface of a 2D collider: friction (0 = ice) and bounciness (0 = no bounce, 1 = keeps all its
// speed). Shared between colliders; changes take effect on the next physics step.
#pragma once
#include <string>

namespace engine {

struct PhysicsMaterial2D {
    std::string name;
    float friction = 0.4f;
    float bounciness = 0.0f;
};

}  // namespace engine
