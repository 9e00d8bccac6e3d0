// Runs navigation for a world: holds the navigation mesh, places agents and obstacles on it and
// steps the Detour crowd once per frame (before Update) with the frame's game time, so the time
// scale applies and a scale of 0 holds every walker. Agent positions are written back to their
// transforms when updatePosition is set. Obstacle changes are applied before walkers plan, and
// every walker plans again whenever the mesh changes under it.
//
// Most of the time most walkers in a house stand (arrived, stopped) or walk alone, and the crowd
// step is kept to what they need: a walker with nobody within its collision query range steers
// without obstacle avoidance (that only matters between walkers), one with nobody within reach
// keeps the topology of its corridor (only others push it off its way), and one that has stood
// still for a step with nobody near is left out of the crowd's step altogether (it would not
// move), so a frame where everyone stands does not step the crowd at all.
//
// Walkers within reach of each other step as a group. A group whose walkers all walk settled ways
// (the target reached by the corridor, nothing to plan, the mesh under them as at their last step)
// or have no target is stepped here rather than by the crowd: the same steps in the same order,
// with the crowd's own avoidance sampling, its frames for shortcuts and its one topology
// optimization per step, so the walks are the crowd's own (a test compares them). What that saves:
// the corners of a way are kept between steps and found again only where the walker could see
// others from where it is (near or past the first one, strayed from the line to it by as much as
// the nearest corner of the corridor up to there, in a polygon its corridor did not lead it into
// short of the first corner's, or after 240 steps); the walls near a walker are gathered only
// when its avoidance uses them; a move that stays inside the walker's polygon is made at once; and
// a new destination's way is found in the step it is given (as the crowd and its path queue would
// find it, rather than over the queue's next few steps). A change of the mesh that leaves a
// walker's polygon, its target's and the next few of its way as they were leaves it here too. The
// rest (a way still waited for, a change of the mesh under the walker, an off-mesh link) goes
// through the crowd's step as before.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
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
    void Step(float dt);
    void FindLoners(float dt);
    bool Settled(int crowdIndex, dtCrowdAgent* ag);  // (once the mesh changed since its last step)
    bool CanStepHere(int crowdIndex, dtCrowdAgent* ag);
    void StepHere(std::size_t from, std::size_t to, float dt);
    static bool TopologyDue(const dtCrowdAgent* ag, float dt);
    void NoteWalls(int crowdIndex, dtCrowdAgent* ag);
    void GatherWalls(int crowdIndex, dtCrowdAgent* ag);
    void HandOver(int crowdIndex);
    void MoveAlong(int crowdIndex, dtCrowdAgent* ag);
    bool TakeRequest(dtCrowdAgent* ag);
    bool FindTheRest(dtCrowdAgent* ag);
    void FindCorners(int crowdIndex, dtCrowdAgent* ag);
    bool CornersHold(int crowdIndex, const dtCrowdAgent* ag);
    float Clearance(const dtCrowdAgent* ag) const;
    // The walker's corners found here for where it stands now (nothing moved it since).
    bool OwnCorners(int crowdIndex, const dtCrowdAgent* ag) const;
    // Forgets that the walker in this crowd slot stood still (it was told something new).
    void Touch(int crowdIndex);

    // What the system knows of each crowd slot between steps.
    struct Slot {
        bool alone = false;    // nobody within its (or their) collision query range this frame
        bool company = false;  // someone within its own query range (as the crowd finds them)
        bool parked = false;   // left out of every crowd step of this frame
        int stillSteps = 0;    // frames in a row it stood still (not moved, no velocity)
        float pos[3] = {0, 0, 0};
        bool still = false;      // at the start of this frame's steps: no velocity of any kind
        bool ownStep = false;    // stepped here in the last step, not by the crowd
        bool requested = false;  // its new destination taken up here in this step
        bool optimize = false;   // its corridor's topology to optimize in this step
        // Where the crowd would have gathered the walls near it last, when not gathered yet.
        bool boundaryPending = false;
        float boundaryAt[3] = {0, 0, 0};
        std::uint32_t boundaryPoly = 0;
        float boundaryRange = 0;
        std::uint64_t version = 0;  // the mesh's version at its last step
        // While it is stepped here: its corners (kept in its crowd record) as found here, where
        // from, and what its corridor was then; where the last step here left it.
        bool corners = false;
        float cornersFrom[3] = {0, 0, 0};
        float turn = 0;       // on which side the way turns at the first corner
        float clearance = 0;  // how far off the line to the first corner it may go
        std::uint32_t firstPoly = 0;
        int pathCount = 0;
        // The corridor when they were found: its first polygons, how many it had, and where in
        // it the polygon entered at the first corner was (its last for the end).
        static constexpr int kHead = 16;
        std::uint32_t head[kHead] = {};
        int headCount = 0;
        int foundCount = 0;
        int cornerAt = 0;
        int sinceCorners = 0;  // own steps since the corners were found
        float walkedTo[3] = {0, 0, 0};
        // The polygon it is in, as its last move found it (0 when to be looked at again).
        std::uint32_t movePoly = 0;
        int moveCount = 0;
        int moveVerts = 0;  // 0: moves go through the crowd's corridor code
        bool moveLevel = false;
        float moveOutline[3 * 6] = {};  // (Detour's polygons have at most 6 corners)
        float insideAt[3] = {0, 0, 0};  // where it was last found inside the polygon
        float insideRoom = 0;           // and the squared distance from there to its nearest edge
    };
    std::vector<Slot> slots_;

    // The last full measure of a walker's way along its corridor. The way on from any corner
    // depends only on the corridor beyond it, so while that part stays the same the next measure
    // needs only the way to the walker's first corner.
    struct Way {
        bool valid = false;
        std::uint64_t version = 0;
        float end[3] = {0, 0, 0};     // the corridor's target
        float target[3] = {0, 0, 0};  // the crowd's target
        std::vector<std::uint32_t> path;
        int count = 0;  // corners in the measure
        std::vector<float> corners;
        std::vector<std::uint32_t> refs;  // the polygon entered at each corner
        std::vector<int> at;              // where that polygon is in the path
        std::vector<float> onward;        // from each corner to the target
        // The last measure of any kind: from where, along which corridor, and what it gave.
        struct {
            bool valid = false;
            std::uint64_t version = 0;
            float at[3] = {0, 0, 0};
            float end[3] = {0, 0, 0};
            float target[3] = {0, 0, 0};
            std::vector<std::uint32_t> path;
            float left = 0;
        } last;
    };
    mutable std::vector<Way> ways_;
    float MeasureWay(int crowdIndex, const dtCrowdAgent* ag) const;
    bool WayHolds(int crowdIndex, const dtCrowdAgent* ag) const;
    float WayOn(int crowdIndex, const dtCrowdAgent* ag, std::uint32_t ref, const float* corner) const;
    bool WayAlongCorners(int crowdIndex, const dtCrowdAgent* ag, float* left) const;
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
