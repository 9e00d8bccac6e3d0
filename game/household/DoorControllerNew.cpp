/*
 * Swings a door leaf to one of two stored poses when the player enters or leaves the trigger, or
 * on a direct call. The opened flag keeps the trigger from starting the same turn twice.
 */
#include "game/household/DoorControllerNew.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"

namespace game {

void DoorControllerNew::Open() {
    // Set as the turn starts, not when it ends, so a player who leaves mid-swing already triggers
    // the closing.
    opened = true;
    TurnTo(openedTransform.Get());
}

void DoorControllerNew::Close() {
    opened = false;
    TurnTo(closedTransform.Get());
}

void DoorControllerNew::TurnTo(engine::Transform* pose) {
    engine::Transform* leaf = door.Get();
    if (!leaf || !pose) return;
    engine::Tween::Rotate(leaf, pose->rotation(), animationTime).SetOwner(this);
}

void DoorControllerNew::OnTriggerEnter(engine::Collider& other) {
    if (!opened && other.gameObject()->tag == "Player") Open();
}

void DoorControllerNew::OnTriggerExit(engine::Collider& other) {
    if (opened && other.gameObject()->tag == "Player") Close();
}

}  // namespace game
