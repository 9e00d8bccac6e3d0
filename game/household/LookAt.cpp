/*
 * Turns its object towards the target's current position on each update.
 */
#include "game/household/LookAt.h"

namespace game {

void LookAt::Update() {
    if (engine::Transform* t = target.Get()) transform()->LookAt(t->position());
}

}  // namespace game
