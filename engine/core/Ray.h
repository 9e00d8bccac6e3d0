// A half-line in world space: an origin and a unit direction. Shared by cameras (screen point to
// ray) and physics (ray casts), so that neither depends on the other.
#pragma once
#include <glm/glm.hpp>

namespace engine {

struct Ray {
    Ray() = default;
    // The direction is normalised; a zero direction stays zero (casts with it hit nothing).
    Ray(const glm::vec3& origin_, const glm::vec3& direction_) : origin(origin_) {
        const float len = glm::length(direction_);
        direction = len > 0 ? direction_ / len : glm::vec3(0.0f);
    }
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

}  // namespace engine
