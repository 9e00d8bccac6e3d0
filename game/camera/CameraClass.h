// The slowly orbiting showcase camera: it turns to its target at start and then circles the
// target's current position about the world up axis at `speedMod` degrees per second.
#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class CameraClass : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    float speedMod = 20;
    glm::vec3 point{0.0f};

    void Start() override;
    void Update() override;
};

// Turns `t` about the world up axis through `pivot` by `degrees`, position and rotation alike.
void RotateAroundUp(engine::Transform* t, glm::vec3 pivot, float degrees);

}  // namespace game
