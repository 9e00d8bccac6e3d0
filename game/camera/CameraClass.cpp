/*
 * Aims once in Start, then turns the transform about the target in each Update, keeping its
 * height.
 */
#include "game/camera/CameraClass.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void RotateAroundUp(engine::Transform* t, glm::vec3 pivot, float degrees) {
    if (!t) return;
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
    // With the pivot at the origin, 90 degrees takes (0, 0, 5) to (5, 0, 0).
    t->SetPosition(pivot + turn * (t->position() - pivot));
    // Multiplying on the left turns about the world axis; normalizing stops rounding errors from
    // building up.
    t->SetRotation(glm::normalize(turn * t->rotation()));
}

void CameraClass::Start() {
    engine::GameObject* go = target.Get();
    if (!go) return;
    point = go->transform()->position();
    transform()->LookAt(point);
}

void CameraClass::Update() {
    engine::GameObject* go = target.Get();
    if (!go) return;
    RotateAroundUp(transform(), go->transform()->position(), speedMod * engine::Time::deltaTime());
}

}  // namespace game
