// What the navigation system keeps between frames for each slot of the crowd (Slot: company,
// standing still, the walls, corners and polygon of a walker stepped here) and for each walker's
// way (Way: the last measure of the way left), with the few small reads of it that every frame
// makes from several of the system's files, inline. Only engine/nav's own files include it.
#pragma once
#include <DetourCrowd.h>

#include <cstdint>
#include <vector>

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationHelpers.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

// What the system knows of each crowd slot between steps.
struct NavigationSystem::Slot {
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

// The last full measure of a walker's way along its corridor. The way on from any corner
// depends only on the corridor beyond it, so while that part stays the same the next measure
// needs only the way to the walker's first corner.
struct NavigationSystem::Way {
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

inline const dtCrowdAgent* NavigationSystem::CrowdAgent(const NavMeshAgent* a) const {
    return (crowd_ && a->crowdIndex_ >= 0) ? crowdAgents_[a->crowdIndex_] : nullptr;
}

inline dtCrowdAgent* NavigationSystem::EditableAgent(const NavMeshAgent* a) {
    return (crowd_ && a->crowdIndex_ >= 0) ? crowdAgents_[a->crowdIndex_] : nullptr;
}

// Whether the crowd would look at the walker's corridor topology in this step.
inline bool NavigationSystem::TopologyDue(const dtCrowdAgent* ag, float dt) {
    return ag->state == DT_CROWDAGENT_STATE_WALKING && ag->targetState != DT_CROWDAGENT_TARGET_NONE &&
           ag->targetState != DT_CROWDAGENT_TARGET_VELOCITY && (ag->params.updateFlags & DT_CROWD_OPTIMIZE_TOPO) &&
           ag->topologyOptTime + dt >= nav_helpers::kTopologyOptimizeTime;
}

inline bool NavigationSystem::OwnCorners(int i, const dtCrowdAgent* ag) const {
    const Slot& s = slots_[i];
    return s.corners && nav_helpers::Same(ag->npos, s.walkedTo) && ag->corridor.getFirstPoly() == s.firstPoly &&
           ag->corridor.getPathCount() == s.pathCount;
}

}  // namespace engine
