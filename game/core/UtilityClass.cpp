/*
 * Copies one transform's position and rotation onto another; the short overload forwards a zero
 * offset.
 */
#include "game/core/UtilityClass.h"

namespace game {

void UtilityClass::CopyTransform(engine::Transform* current, const engine::Transform* target) {
    CopyTransform(current, target, glm::vec3(0.0f));
}

void UtilityClass::CopyTransform(engine::Transform* current, const engine::Transform* target,
                                 const glm::vec3& positionOffset) {
    if (!current || !target) return;
    // The offset is added unrotated, whatever way the target faces.
    current->SetPosition(target->position() + positionOffset);
    current->SetRotation(target->rotation());
}

}  // namespace game
