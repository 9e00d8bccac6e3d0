// Runs navigation for a world: holds the navigation mesh, places agents and obstacles on it and
// steps the Detour crowd once per frame (before Update) with the frame's game time, so the time
// scale applies and a scale of 0 holds every walker. Agent positions are written back to their
// transforms when updatePosition is set. Obstacle changes are applied before walkers plan, and
// every walker plans again whenever the mesh changes under it.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshTypes.h"

class dtCrowd;
struct dtCrowdAgent;

namespace engine {

class NavMesh;
class NavMeshAgent;
class NavMeshObstacle;

class NavigationSystem : public WorldSystem {
public:
    static NavigationSystem& Ensure(World& world);
    NavigationSystem();
    ~NavigationSystem() override;

    int order() const override { return 50; }
    void OnPreUpdate() override;
    // One crowd step of dt seconds (the frame calls it with Time::deltaTime()).
    void Tick(float dt);

    // Replaces the mesh; agents and obstacles move onto the new one (nullptr takes them off).
    void SetNavMesh(std::shared_ptr<NavMesh> mesh);
    NavMesh* navMesh() const { return mesh_.get(); }
    std::size_t agentCount() const;

    static constexpr int kMaxCrowd = 128;

private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;
    void AddAgent(NavMeshAgent* a);
    void RemoveAgent(NavMeshAgent* a);
    bool RequestDestination(NavMeshAgent* a, const glm::vec3& target);
    void ResetPath(NavMeshAgent* a);
    bool Warp(NavMeshAgent* a, const glm::vec3& position);
    float RemainingDistance(const NavMeshAgent* a) const;
    const dtCrowdAgent* CrowdAgent(const NavMeshAgent* a) const;
    dtCrowdAgent* EditableAgent(const NavMeshAgent* a);

    void AddObstacle(NavMeshObstacle* o);
    void RemoveObstacle(NavMeshObstacle* o);

    bool Place(NavMeshAgent* a, const glm::vec3& at);
    void Unplace(NavMeshAgent* a);
    bool Plan(NavMeshAgent* a, bool keepWalking);
    void GiveUp(NavMeshAgent* a, NavMeshPathStatus status);
    void ApplyMeshChanges();
    void SyncObstacles();
    void Carve(NavMeshObstacle* o);
    void Uncarve(NavMeshObstacle* o);
    void PushParameters(NavMeshAgent* a);
    void AfterStep(NavMeshAgent* a, float dt);

    std::shared_ptr<NavMesh> mesh_;
    dtCrowd* crowd_ = nullptr;
    std::vector<Ref<NavMeshAgent>> agents_;
    std::vector<Ref<NavMeshObstacle>> obstacles_;
    std::uint64_t seenVersion_ = 0;
};

}  // namespace engine
