/*
 * Turns trigger events into door animations. Entering and leaving both skip the door's own parts
 * and then update the list of objects inside. The first arrival picks the side and opens; the
 * departure that empties the list closes, with isInOrOut carrying the side from one to the other.
 */
#include "game/household/DoorController.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

namespace game {

void DoorController::Awake() {
    doorTrigeredObjects.clear();
    if (!animator) animator = GetComponentInChildren<engine::Animator>();
}

namespace {
// The door's own leaf and frame are not visitors.
bool PartOf(const engine::GameObject* object, const engine::Transform* root) {
    for (const engine::Transform* t = object ? object->transform() : nullptr; t; t = t->parent())
        if (t == root) return true;
    return false;
}
}  // namespace

void DoorController::OnTriggerEnter(engine::Collider& other) {
    if (!PartOf(other.gameObject(), transform())) ObjectEntered(other.gameObject());
}

void DoorController::OnTriggerExit(engine::Collider& other) {
    if (!PartOf(other.gameObject(), transform())) ObjectLeft(other.gameObject());
}

void DoorController::ObjectEntered(engine::GameObject* object) {
    if (!object) return;
    // The sign gives the side: with direction (0,0,1), a comer 2 units behind the door gives -2
    // and "Open1".
    const float side = glm::dot(direction, object->transform()->position() - transform()->position());
    // Recorded even if the door is open already, because only an empty list lets it close.
    doorTrigeredObjects.emplace_back(object);
    if (IsOpen) return;
    isInOrOut = side < 0;
    Play(side < 0 ? "Open1" : "Open2");
    IsOpen = true;
}

void DoorController::ObjectLeft(engine::GameObject* object) {
    // Objects destroyed while inside have left as well.
    std::erase_if(doorTrigeredObjects,
                  [object](const engine::Ref<engine::GameObject>& o) { return !o || o.Get() == object; });
    if (!IsOpen || !doorTrigeredObjects.empty()) return;
    IsOpen = false;
    Play(isInOrOut ? "Close1" : "Close2");
}

void DoorController::Play(const char* state) {
    if (engine::Animator* a = animator.Get()) a->Play(state);
}

}  // namespace game
