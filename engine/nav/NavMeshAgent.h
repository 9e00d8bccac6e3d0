// A walker on the navigation mesh, steered by the Detour crowd that the navigation system steps
// every frame in game time (a time scale of 0 stops it). While enabled in an active object it
// stands on the mesh at its transform's position; moving the transform by code moves it there
// (a small move slides it along its path, a jump of more than half a metre plans afresh).
// A destination that cannot be reached gives no path: SetDestination returns false, hasPath is
// false, remainingDistance is infinite, and the walker stands, so a walk there never arrives.
// Within stoppingDistance of its destination (or 5 cm of it with no stopping distance) it stops:
// velocity 0 and remainingDistance <= stoppingDistance. Fields take effect on the next frame.
#pragma once
#include <glm/glm.hpp>
#include <limits>

#include "engine/core/Component.h"
#include "engine/nav/NavMeshTypes.h"

namespace engine {

class NavigationSystem;

class NavMeshAgent final : public Component {
public:
    float speed = 3.5f;           // units per second
    float angularSpeed = 120.0f;  // degrees per second
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.3f;
    float height = 1.8f;
    float baseOffset = 0.0f;  // the transform stands this high above the mesh
    bool updatePosition = true;
    bool updateRotation = true;
    bool isStopped = false;  // keeps the path but brakes to a stand
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::High;

    bool SetDestination(const glm::vec3& target);
    // The destination on the mesh (the requested point moved onto it).
    glm::vec3 destination() const { return destination_; }
    void ResetPath();
    // Moves the walker to the point on the mesh nearest to `position`, dropping its path.
    bool Warp(const glm::vec3& position);
    bool CalculatePath(const glm::vec3& target, NavMeshPath* path) const;

    float remainingDistance() const;  // along the path; 0 without a destination, infinite when unknown
    bool pathPending() const;
    bool hasPath() const;
    NavMeshPathStatus pathStatus() const { return status_; }
    glm::vec3 desiredVelocity() const;
    glm::vec3 velocity() const;
    // Overrides the current velocity; the crowd accelerates from it on the next frame.
    void SetVelocity(const glm::vec3& v);
    glm::vec3 nextPosition() const;
    glm::vec3 steeringTarget() const;
    bool isOnNavMesh() const { return crowdIndex_ >= 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    enum class Goal { None, Pending, Walking, Unreachable };
    NavigationSystem* system_ = nullptr;
    int crowdIndex_ = -1;
    Goal goal_ = Goal::None;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
    glm::vec3 requested_{0.0f};
    glm::vec3 destination_{0.0f};
    std::uint64_t requestedAtVersion_ = 0;
    bool arrived_ = false;
    glm::vec3 writtenPosition_{std::numeric_limits<float>::quiet_NaN()};
    glm::vec3 wroteFor_{std::numeric_limits<float>::quiet_NaN()};  // the point it was put at for that
    bool readBack_ = false;                                        // written since, and not read back yet
    bool atWrittenPosition_ = false;  // this frame the transform stood where the system put it
    bool placementWarned_ = false;
    mutable std::uint64_t remainingFrame_ = UINT64_MAX;
    mutable float remaining_ = 0;
};

}  // namespace engine
