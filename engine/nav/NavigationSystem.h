// Runs navigation for a world: holds the navigation mesh, places agents and obstacles on it and
// steps the Detour crowd once per frame (before Update) with the frame's game time, so the time
// scale applies and a scale of 0 holds every walker. Agent positions are written back to their
// transforms when updatePosition is set. Obstacle changes are applied before walkers plan, and
// every walker plans again whenever the mesh changes under it.
//
// The work is split by concept: the registry of walkers and their plans (NavigationSystem.cpp),
// obstacles (NavigationObstacles.cpp), the frame (NavigationFrame.cpp), its crowd step shared
// between the crowd and the system (NavigationStep.cpp), the way left (NavigationRemaining.cpp),
// and the walkers on settled ways it steps itself (Settled*.cpp; SettledWalkers.cpp says why).
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshTypes.h"

class dtCrowd;
class dtObstacleAvoidanceQuery;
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

    // Steps every walker through the Detour crowd itself, none here (slower; a reference for the
    // system's own steps).
    bool crowdOnly = false;

private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;
    struct Slot;
    struct Way;

    // (Functions marked inline run on every frame's way: the parts of a larger step are defined
    // beside it and called from it alone, the small reads used across files in NavigationSlots.h,
    // so splitting the work up costs nothing per frame.)

    // The registry and planning (NavigationSystem.cpp).
    void AddAgent(NavMeshAgent* a);
    void RemoveAgent(NavMeshAgent* a);
    bool RequestDestination(NavMeshAgent* a, const glm::vec3& target);
    void ResetPath(NavMeshAgent* a);
    bool Warp(NavMeshAgent* a, const glm::vec3& position);
    inline const dtCrowdAgent* CrowdAgent(const NavMeshAgent* a) const;
    inline dtCrowdAgent* EditableAgent(const NavMeshAgent* a);
    bool Place(NavMeshAgent* a, const glm::vec3& at);
    void Unplace(NavMeshAgent* a);
    bool Plan(NavMeshAgent* a, bool keepWalking);
    void GiveUp(NavMeshAgent* a, NavMeshPathStatus status);
    void ApplyMeshChanges();
    void PushParameters(NavMeshAgent* a);
    // Forgets that the walker in this crowd slot stood still (it was told something new).
    void Touch(int crowdIndex);

    // Obstacles (NavigationObstacles.cpp).
    void AddObstacle(NavMeshObstacle* o);
    void RemoveObstacle(NavMeshObstacle* o);
    void SyncObstacles();
    void Carve(NavMeshObstacle* o);
    void Uncarve(NavMeshObstacle* o);

    // The way left (NavigationRemaining.cpp).
    float RemainingDistance(const NavMeshAgent* a) const;
    float MeasureWay(int crowdIndex, const dtCrowdAgent* ag) const;
    bool WayHolds(int crowdIndex, const dtCrowdAgent* ag) const;
    float WayOn(int crowdIndex, const dtCrowdAgent* ag, std::uint32_t ref, const float* corner) const;
    bool WayAlongCorners(int crowdIndex, const dtCrowdAgent* ag, float* left) const;

    // The frame (NavigationFrame.cpp).
    inline void GatherLiving();
    inline void FollowMoveByCode(NavMeshAgent* a);
    void FindLoners(float dt);
    void AfterStep(NavMeshAgent* a, float dt);
    inline void CheckArrival(NavMeshAgent* a, dtCrowdAgent* ag, bool parked);
    inline void WriteTransform(NavMeshAgent* a, const dtCrowdAgent* ag, float dt);
    inline void CountStillSteps();

    // The frame's crowd step (NavigationStep.cpp).
    void Step(float dt);
    inline void GroupWalkersInReach();
    inline void ParkAndTakeRequests(bool frameStart);
    inline bool PickOwnGroups();  // true when some group goes through the crowd
    inline void ShareTopologyTurn(float dt);
    inline void CloseSubstep(float dt);

    // Walkers on settled ways, stepped here (SettledWalkers.cpp, SettledMoves.cpp,
    // SettledCorners.cpp, SettledRequests.cpp; their steering in SettledSteering.h).
    bool Settled(int crowdIndex, dtCrowdAgent* ag);  // (once the mesh changed since its last step)
    bool CanStepHere(int crowdIndex, dtCrowdAgent* ag);
    void StepHere(std::size_t from, std::size_t to, float dt);
    inline static bool TopologyDue(const dtCrowdAgent* ag, float dt);
    void NoteWalls(int crowdIndex, dtCrowdAgent* ag);
    void GatherWalls(int crowdIndex, dtCrowdAgent* ag);
    void HandOver(int crowdIndex);
    inline void RunTimers(std::span<const int> group, float dt);
    inline void NoteWallsAndNeighbours(std::span<const int> group);
    inline void LookForShortcuts(std::span<const int> group);
    inline void MoveOn(std::span<const int> group);
    void MoveAlong(int crowdIndex, dtCrowdAgent* ag);
    bool TakeRequest(dtCrowdAgent* ag);
    bool FindTheRest(dtCrowdAgent* ag);
    void FindCorners(int crowdIndex, dtCrowdAgent* ag);
    bool CornersHold(int crowdIndex, const dtCrowdAgent* ag);
    float Clearance(const dtCrowdAgent* ag) const;
    // The walker's corners found here for where it stands now (nothing moved it since).
    inline bool OwnCorners(int crowdIndex, const dtCrowdAgent* ag) const;

    // What the system knows of each crowd slot between steps, and the last measure of each
    // walker's way (both defined in NavigationSlots.h).
    std::vector<Slot> slots_;
    mutable std::vector<Way> ways_;
    std::vector<int> active_;
    std::vector<std::pair<int, int>> near_;     // pairs (in active_) within reach of each other
    std::vector<glm::vec4> reach_;              // x, z, query range, move in this frame
    std::vector<int> group_;                    // for each in active_, the one standing for its group
    std::vector<std::pair<int, int>> byGroup_;  // (group, slot) in order of group
    std::vector<int> own_;                      // stepped here in this step, group after group
    std::vector<std::pair<std::size_t, std::size_t>> ownGroups_;
    std::vector<std::pair<int, float>> hidden_;  // topology times held back from the crowd
    std::vector<std::uint32_t> rest_;
    dtObstacleAvoidanceQuery* avoidance_ = nullptr;
    std::vector<NavMeshAgent*> walkers_;      // in this step: the living agents,
    std::vector<NavMeshObstacle*> barriers_;  // obstacles,
    std::vector<NavMeshObstacle*> standIns_;  // and those standing in the crowd
    std::vector<std::uint32_t> pathPolys_;

    std::shared_ptr<NavMesh> mesh_;
    dtCrowd* crowd_ = nullptr;
    std::vector<dtCrowdAgent*> crowdAgents_;  // the crowd's record of each slot
    std::vector<Ref<NavMeshAgent>> agents_;
    std::vector<Ref<NavMeshObstacle>> obstacles_;
    std::uint64_t seenVersion_ = 0;
    unsigned ticks_ = 0;
};

}  // namespace engine
