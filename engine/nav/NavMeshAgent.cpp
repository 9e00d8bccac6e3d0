/*
 * Links the component to its walker in the navigation system's crowd. Enabling it registers it
 * with the current world's system; later calls hand requests to that system or read motion from
 * the Detour crowd agent. Without a system or a crowd agent, the queries fall back to neutral
 * answers such as zero velocity or the transform's position.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourCrowd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSlots.h"

namespace engine {
namespace {
glm::vec3 V(const float* p) { return {p[0], p[1], p[2]}; }
constexpr float kInfinity = std::numeric_limits<float>::infinity();
}  // namespace

void NavMeshAgent::OnEnable() {
    if (World* w = World::Current()) {
        system_ = &NavigationSystem::Ensure(*w);
        system_->AddAgent(this);
    }
}

void NavMeshAgent::OnDisable() {
    if (system_) system_->RemoveAgent(this);
}

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    // OnDisable leaves system_ set, so a non-null pointer alone doesn't show that the agent is
    // still registered.
    if (!isActiveAndEnabled() || !system_) {
        Log::Error(Log::Cat("SetDestination on ", gameObject()->name, ": the agent is not active"));
        return false;
    }
    return system_->RequestDestination(this, target);
}

void NavMeshAgent::ResetPath() {
    if (system_) system_->ResetPath(this);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    if (!isActiveAndEnabled() || !system_) return false;
    return system_->Warp(this, position - glm::vec3(0, baseOffset, 0));
}

bool NavMeshAgent::CalculatePath(const glm::vec3& target, NavMeshPath* path) const {
    const NavMesh* mesh = system_ ? system_->navMesh() : nullptr;
    if (!mesh || !isOnNavMesh()) {
        // Clears the caller's record so that corners from an earlier query can't pass for an
        // answer.
        if (path) *path = NavMeshPath{};
        return false;
    }
    // nextPosition adds baseOffset, so it comes off again: with the crowd agent at y 0 and an
    // offset of 1, the path starts from 1 - 1 = 0.
    return mesh->CalculatePath(nextPosition() - glm::vec3(0, baseOffset, 0), target, path);
}

float NavMeshAgent::remainingDistance() const { return system_ ? system_->RemainingDistance(this) : kInfinity; }

bool NavMeshAgent::pathPending() const {
    // The system's AfterStep turns Pending into Walking once the crowd reports a valid, complete
    // target, so this and hasPath are never both true.
    if (goal_ != Goal::Pending) return false;
    const dtCrowdAgent* ag = system_ ? system_->CrowdAgent(this) : nullptr;
    return ag != nullptr;
}

bool NavMeshAgent::hasPath() const { return isOnNavMesh() && goal_ == Goal::Walking; }

glm::vec3 NavMeshAgent::desiredVelocity() const {
    const dtCrowdAgent* ag = system_ ? system_->CrowdAgent(this) : nullptr;
    return ag ? V(ag->nvel) : glm::vec3(0.0f);
}

glm::vec3 NavMeshAgent::velocity() const {
    const dtCrowdAgent* ag = system_ ? system_->CrowdAgent(this) : nullptr;
    return ag ? V(ag->vel) : glm::vec3(0.0f);
}

void NavMeshAgent::SetVelocity(const glm::vec3& v) {
    if (dtCrowdAgent* ag = system_ ? system_->EditableAgent(this) : nullptr) {
        ag->vel[0] = v.x;
        ag->vel[1] = v.y;
        ag->vel[2] = v.z;
    }
}

glm::vec3 NavMeshAgent::nextPosition() const {
    const dtCrowdAgent* ag = system_ ? system_->CrowdAgent(this) : nullptr;
    return ag ? V(ag->npos) + glm::vec3(0, baseOffset, 0) : transform()->position();
}

glm::vec3 NavMeshAgent::steeringTarget() const {
    const dtCrowdAgent* ag = system_ ? system_->CrowdAgent(this) : nullptr;
    if (!ag) return transform()->position();
    // cornerVerts packs three floats per corner, so V reads the nearest one; with no corners, the
    // target itself serves.
    return ag->ncorners > 0 ? V(ag->cornerVerts) : V(ag->targetPos);
}

}  // namespace engine
