// Something walkers go around: an upright box or cylinder ("Capsule") at the transform. A carving
// obstacle cuts its footprint (grown by the agents' radius) out of the navigation mesh, so paths
// lead around it; one that does not carve is only steered around by nearby walkers. Switching it
// off (or deactivating its object) gives the ground back at once. Moving it by more than
// carvingMoveThreshold carves the new place.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class NavigationSystem;

enum class NavMeshObstacleShape { Capsule, Box };

class NavMeshObstacle final : public Component {
public:
    NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};  // box
    float radius = 0.5f;   // capsule
    float height = 2.0f;   // capsule
    bool carving = true;
    float carvingMoveThreshold = 0.1f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    NavigationSystem* system_ = nullptr;
    std::uint32_t carved_ = 0;  // tile cache obstacle
    int crowdIndex_ = -1;       // stand-in walker of an obstacle that does not carve
    std::uint32_t anchorPoly_ = 0;
    glm::vec3 anchor_{0.0f};
    std::uint64_t placedOnVersion_ = 0;
    const void* placedOnMesh_ = nullptr;
    glm::vec3 placedAt_{0.0f};
    glm::vec3 placedSize_{0.0f};
    float placedYaw_ = 0;
    bool placedCarving_ = true;
    // What the last check saw (the transform's world version and the shape), so that an
    // obstacle that stands where it stood is not measured again.
    std::uint64_t seenWorldVersion_ = 0;
    glm::vec4 seenShape_[2] = {};
    float seenThreshold_ = 0;
    float seenFlags_ = 0;
    bool seenValid_ = false;
};

}  // namespace engine
