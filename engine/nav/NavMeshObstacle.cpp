/*
 * Hands the obstacle to the current world's navigation system when enabled and withdraws it when
 * disabled, if one was found.
 */
#include "engine/nav/NavMeshObstacle.h"

#include "engine/core/World.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

void NavMeshObstacle::OnEnable() {
    if (World* w = World::Current()) {
        system_ = &NavigationSystem::Ensure(*w);
        system_->AddObstacle(this);
    }
}

void NavMeshObstacle::OnDisable() {
    if (system_) system_->RemoveObstacle(this);
}

}  // namespace engine
