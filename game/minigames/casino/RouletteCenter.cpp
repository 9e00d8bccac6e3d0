/*
 * Pushes every simulated body that is not already at the middle with equal strength, whatever its
 * distance.
 */
#include "game/minigames/casino/RouletteCenter.h"

#include "engine/core/Transform.h"
#include "engine/physics/2d/Rigidbody2D.h"

namespace game {

void center::Pull() {
    const glm::vec2 middle(transform()->position());
    for (const auto& ref : objects) {
        engine::GameObject* go = ref.Get();
        auto* body = go ? go->GetComponent<engine::Rigidbody2D>() : nullptr;
        if (!body || !body->simulated()) continue;
        const glm::vec2 towards = middle - glm::vec2(go->transform()->position());
        // An object exactly at the middle has no direction, and normalizing a zero vector would
        // give NaN.
        if (glm::length(towards) <= 0) continue;
        body->AddForce(glm::normalize(towards) * gravity);
    }
}

}  // namespace game
