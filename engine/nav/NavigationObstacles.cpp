// Obstacles on the navigation mesh: a carving one is cut out of the mesh (NavMesh rebuilds only
// the tiles under it), one that does not carve stands in the crowd as a walker that never moves,
// so others steer round it. An obstacle is looked at again only when its transform, shape or
// settings changed since the last frame, and carved again only once it moved past its threshold.
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavigationHelpers.h"
#include "engine/nav/NavigationSlots.h"

namespace engine {

using namespace nav_helpers;

void NavigationSystem::AddObstacle(NavMeshObstacle* o) {
    if (std::none_of(obstacles_.begin(), obstacles_.end(), [o](auto& r) { return r.Get() == o; }))
        obstacles_.emplace_back(o);
    Carve(o);
}

void NavigationSystem::RemoveObstacle(NavMeshObstacle* o) {
    Uncarve(o);
    std::erase_if(obstacles_, [o](auto& r) { return !r || r.Get() == o; });
}

void NavigationSystem::Carve(NavMeshObstacle* o) {
    Uncarve(o);
    if (!mesh_ || !crowd_) return;
    const Transform* t = o->transform();
    const glm::vec3 c = t->TransformPoint(o->center);
    const glm::vec3 s = glm::abs(t->lossyScale());
    const float yaw = YawOf(t);
    glm::vec3 size;
    if (o->shape == NavMeshObstacleShape::Box) size = glm::abs(o->size) * s;
    else size = glm::vec3(2 * std::fabs(o->radius) * std::max(s.x, s.z), std::fabs(o->height) * s.y, 0);
    o->placedAt_ = c;
    o->placedSize_ = size;
    o->placedYaw_ = yaw;
    o->placedCarving_ = o->carving;
    o->placedOnMesh_ = mesh_.get();
    if (o->carving) {
        if (o->shape == NavMeshObstacleShape::Box) o->carved_ = mesh_->AddBox(c, size * 0.5f, yaw);
        else o->carved_ = mesh_->AddCylinder(c - glm::vec3(0, size.y * 0.5f, 0), size.x * 0.5f, size.y);
        return;
    }
    // Not carving: a walker that never moves stands in for it, so that others steer around.
    const float r =
        o->shape == NavMeshObstacleShape::Box ? 0.5f * glm::length(glm::vec2(size.x, size.z)) : size.x * 0.5f;
    const float h = size.y;
    mesh_->ApplyObstacleChanges();
    const glm::vec3 ext = mesh_->destinationExtents();
    const glm::vec3 foot = c - glm::vec3(0, h * 0.5f, 0);
    dtPolyRef ref = 0;
    float nearest[3];
    mesh_->query()->findNearestPoly(&foot.x, &ext.x, &mesh_->filter(), &ref, nearest);
    if (!ref) return;
    dtCrowdAgentParams p{};
    p.radius = std::max(0.01f, r);
    p.height = std::max(0.01f, h);
    p.collisionQueryRange = p.radius * 2;
    p.pathOptimizationRange = p.radius * 2;
    const int idx = crowd_->addAgent(nearest, &p);
    if (idx < 0) {
        Log::Error(Log::Cat("NavMeshObstacle on ", o->gameObject()->name, ": the crowd is full"));
        return;
    }
    o->crowdIndex_ = idx;
    slots_[idx] = Slot{};
    o->anchorPoly_ = ref;
    o->anchor_ = V(nearest);
}

void NavigationSystem::Uncarve(NavMeshObstacle* o) {
    if (o->carved_ && mesh_ && o->placedOnMesh_ == mesh_.get()) mesh_->RemoveObstacle(o->carved_);
    o->carved_ = 0;
    if (o->crowdIndex_ >= 0 && crowd_) crowd_->removeAgent(o->crowdIndex_);
    o->crowdIndex_ = -1;
    o->placedOnMesh_ = nullptr;
    o->seenValid_ = false;
}

void NavigationSystem::SyncObstacles() {
    for (NavMeshObstacle* o : barriers_) {
        if (!o->isActiveAndEnabled()) continue;
        const Transform* t = o->transform();
        // Nothing changed since the last check (not its transform, its parents', nor its shape):
        // the same answer as then.
        const glm::vec4 shape[2] = {glm::vec4(o->center, o->radius), glm::vec4(o->size, o->height)};
        const float flags = static_cast<float>(o->shape == NavMeshObstacleShape::Box) + 2.0f * o->carving;
        const std::uint64_t pose = t->worldVersion();
        if (o->seenValid_ && o->placedOnMesh_ == mesh_.get() && pose == o->seenWorldVersion_ &&
            shape[0] == o->seenShape_[0] && shape[1] == o->seenShape_[1] && o->placedCarving_ == o->carving &&
            o->seenThreshold_ == o->carvingMoveThreshold && o->seenFlags_ == flags)
            continue;
        const glm::vec3 c = t->TransformPoint(o->center);
        const glm::vec3 s = glm::abs(t->lossyScale());
        glm::vec3 size;
        if (o->shape == NavMeshObstacleShape::Box) size = glm::abs(o->size) * s;
        else size = glm::vec3(2 * std::fabs(o->radius) * std::max(s.x, s.z), std::fabs(o->height) * s.y, 0);
        const bool moved = glm::distance(c, o->placedAt_) > std::max(0.0f, o->carvingMoveThreshold) ||
                           glm::distance(size, o->placedSize_) > 1e-3f || std::fabs(YawOf(t) - o->placedYaw_) > 0.01f ||
                           o->carving != o->placedCarving_ || o->placedOnMesh_ != mesh_.get();
        if (moved) Carve(o);
        o->seenWorldVersion_ = pose;
        o->seenShape_[0] = shape[0];
        o->seenShape_[1] = shape[1];
        o->seenThreshold_ = o->carvingMoveThreshold;
        o->seenFlags_ = flags;
        o->seenValid_ = o->placedOnMesh_ == mesh_.get();
    }
}

}  // namespace engine
