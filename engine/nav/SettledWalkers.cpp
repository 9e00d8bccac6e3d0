// Walkers on settled ways, stepped by the navigation system itself in place of dtCrowd::update.
// A group of walkers within reach of each other whose ways are all settled (the corridor reaches
// the target, nothing to plan, the mesh under them as at their last step), or who have no target,
// takes the crowd's own steps in the crowd's order, so its walks are the crowd's (OwnStepsTest
// compares them frame by frame); anything else goes through the crowd's step.
//
// Why it is kept rather than letting the crowd step everyone (NavigationSystem::crowdOnly): the
// crowd works out every walker's corners, walls and polygon afresh on every step, where here they
// are kept while they hold. On the house's headless hour with its five walkers (bench_house,
// argument 1 against 3, run in turn, 41 pairs) the hour took a median 0.76 s of wall time against
// 1.35 s (the whole process 0.84 s against 1.47 s): these steps save some 41 to 44 % of it, and
// callgrind counts 20 600 instructions a frame against 42 900. Worth its code while it saves at
// least a third of the hour.
//
// What is kept: the corners of a way between steps (SettledCorners.cpp); the walls near a walker,
// gathered only when its avoidance uses them; a move that stays inside the walker's polygon,
// made at once (SettledMoves.cpp); and a new destination's way, found in the step it is given
// rather than over the path queue's next few steps (SettledRequests.cpp). A change of the mesh
// that leaves a walker's polygon, its target's and the next few of its way as they were leaves it
// here too.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationHelpers.h"
#include "engine/nav/NavigationSlots.h"
#include "engine/nav/SettledSteering.h"

namespace engine {

using namespace nav_helpers;

namespace {

// A shortcut along the mesh replaces at most this many polygons at the start of a corridor.
constexpr int kShortcutPolys = 32;

}  // namespace

// The walls near the walker as the crowd keeps them (gathered again whenever it has gone a
// quarter of its query range from where they were gathered): where that was is noted on each
// step here, and they are gathered there only when they are used.
void NavigationSystem::NoteWalls(int i, dtCrowdAgent* ag) {
    Slot& s = slots_[i];
    const float range = ag->params.collisionQueryRange;
    const float* center = s.boundaryPending ? s.boundaryAt : ag->boundary.getCenter();
    if (dtVdist2DSqr(ag->npos, center) > dtSqr(range * 0.25f)) {
        s.boundaryPending = true;
        dtVcopy(s.boundaryAt, ag->npos);
        s.boundaryPoly = ag->corridor.getFirstPoly();
        s.boundaryRange = range;
    }
}

void NavigationSystem::GatherWalls(int i, dtCrowdAgent* ag) {
    Slot& s = slots_[i];
    if (!s.boundaryPending) return;
    s.boundaryPending = false;
    ag->boundary.update(s.boundaryPoly, s.boundaryAt, s.boundaryRange, mesh_->query(), &mesh_->filter());
}

// Into the crowd's step: the walls as the crowd would have them, and corners found afresh.
void NavigationSystem::HandOver(int i) {
    GatherWalls(i, crowdAgents_[i]);
    slots_[i].corners = false;
}

// Whether a change of the mesh since the walker's last step left it as it was: the change was
// elsewhere, its polygon, its target's and the next few of its corridor still there, so that the
// crowd's check of its way would find nothing to mend. After a change the walker then finds its
// corners afresh, and its walls are gathered again where it stands if some of those it has lay on
// ground built again (as the crowd would).
bool NavigationSystem::Settled(int i, dtCrowdAgent* ag) {
    Slot& s = slots_[i];
    if (ag->state != DT_CROWDAGENT_STATE_WALKING) return false;
    dtNavMeshQuery* q = mesh_->query();
    const dtQueryFilter* f = &mesh_->filter();
    // (What the crowd checks, and how far along the corridor it looks.)
    constexpr int kLookAhead = 10;
    if (!q->isValidPolyRef(ag->corridor.getFirstPoly(), f)) return false;
    if (ag->targetState != DT_CROWDAGENT_TARGET_NONE && ag->targetState != DT_CROWDAGENT_TARGET_VELOCITY) {
        if (ag->targetState != DT_CROWDAGENT_TARGET_FAILED && !q->isValidPolyRef(ag->targetRef, f)) return false;
        if (!ag->corridor.isValid(kLookAhead, q, f)) return false;
    }
    // (Walls still to be gathered are gathered from the mesh as it is now when they are used.)
    if (!s.boundaryPending && !ag->boundary.isValid(q, f)) {
        s.boundaryPending = true;
        dtVcopy(s.boundaryAt, ag->npos);
        s.boundaryPoly = ag->corridor.getFirstPoly();
        s.boundaryRange = ag->params.collisionQueryRange;
    }
    s.corners = false;
    s.movePoly = 0;
    s.version = mesh_->version();
    return true;
}

// Walking a way whose corridor reaches its target, with nothing for the crowd to plan in this
// step and the mesh as it was at its last step (or changed only elsewhere), and no off-mesh link
// among the corners from where it stands (found here now if need be); or without a target.
bool NavigationSystem::CanStepHere(int i, dtCrowdAgent* ag) {
    Slot& s = slots_[i];
    if (ag->state != DT_CROWDAGENT_STATE_WALKING || (s.version != mesh_->version() && !Settled(i, ag))) return false;
    // One without a target (a stand-in too) only brakes, is pushed about and keeps to the mesh.
    if (ag->targetState == DT_CROWDAGENT_TARGET_NONE) {
        s.corners = false;
        return true;
    }
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->partial) return false;
    const dtPathCorridor& c = ag->corridor;
    if (c.getPathCount() == 0 || c.getLastPoly() != ag->targetRef) return false;
    if (!OwnCorners(i, ag)) FindCorners(i, ag);
    for (int k = 0; k < ag->ncorners; ++k)
        if (ag->cornerFlags[k] & DT_STRAIGHTPATH_OFFMESH_CONNECTION) return false;
    return true;
}

// One crowd step for a group of walkers (own_[from, to)), done as the crowd does it, whose checks
// would find nothing to do for them.
void NavigationSystem::StepHere(std::size_t from, std::size_t to, float dt) {
    const std::span<const int> group(own_.data() + from, to - from);
    RunTimers(group, dt);
    NoteWallsAndNeighbours(group);
    LookForShortcuts(group);
    SteerGroup(crowdAgents_, group, avoidance_, crowd_, dt);
    MoveOn(group);
}

// Their timers run on, and the most overdue corridor of the crowd may be one of theirs, to
// optimize now.
void NavigationSystem::RunTimers(std::span<const int> group, float dt) {
    dtNavMeshQuery* q = mesh_->query();
    const dtQueryFilter* f = &mesh_->filter();
    for (int i : group) {
        Slot& s = slots_[i];
        dtCrowdAgent* ag = crowdAgents_[i];
        ag->targetReplanTime += dt;
        if (ag->targetState == DT_CROWDAGENT_TARGET_NONE) continue;
        if (ag->params.updateFlags & DT_CROWD_OPTIMIZE_TOPO) ag->topologyOptTime += dt;
        if (s.optimize) {
            s.optimize = false;
            ag->corridor.optimizePathTopology(q, f);
            ag->topologyOptTime = 0;
            FindCorners(i, ag);
        }
    }
}

// The walls near each walker noted (and gathered for those that avoid others), and who is near
// whom: those within its query range and of overlapping height, nearest first.
void NavigationSystem::NoteWallsAndNeighbours(std::span<const int> group) {
    for (int i : group) {
        dtCrowdAgent* ag = crowdAgents_[i];
        NoteWalls(i, ag);
        if (ag->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) GatherWalls(i, ag);
        const float range = ag->params.collisionQueryRange;
        ag->nneis = 0;
        for (int j : group) {
            if (j == i) continue;
            const dtCrowdAgent* o = crowdAgents_[j];
            float diff[3];
            dtVsub(diff, ag->npos, o->npos);
            if (std::fabs(diff[1]) >= (ag->params.height + o->params.height) / 2.0f) continue;
            diff[1] = 0;
            const float d = dtVlenSqr(diff);
            if (d > dtSqr(range)) continue;
            int at = ag->nneis;
            while (at > 0 && d < ag->neis[at - 1].dist) --at;
            if (at >= DT_CROWDAGENT_MAX_NEIGHBOURS) continue;
            const int last = std::min(ag->nneis, DT_CROWDAGENT_MAX_NEIGHBOURS - 1);
            for (int m = last; m > at; --m) ag->neis[m] = ag->neis[m - 1];
            ag->neis[at].idx = j;
            ag->neis[at].dist = d;
            ag->nneis = std::min(ag->nneis + 1, DT_CROWDAGENT_MAX_NEIGHBOURS);
        }
    }
}

// The look for a shortcut to the corner after next, on the crowd's frames for it; one found is
// walked from the next step on, as in the crowd.
void NavigationSystem::LookForShortcuts(std::span<const int> group) {
    dtNavMeshQuery* q = mesh_->query();
    const dtQueryFilter* f = &mesh_->filter();
    for (int i : group) {
        dtCrowdAgent* ag = crowdAgents_[i];
        if (!(ag->params.updateFlags & DT_CROWD_OPTIMIZE_VIS) || ag->ncorners == 0 ||
            ag->targetState == DT_CROWDAGENT_TARGET_NONE)
            continue;
        dtPathCorridor& c = ag->corridor;
        const int n = c.getPathCount();
        dtPolyRef before[kShortcutPolys];
        const int compared = std::min(n, kShortcutPolys);
        std::copy(c.getPath(), c.getPath() + compared, before);
        c.optimizePathVisibility(&ag->cornerVerts[3 * std::min(1, ag->ncorners - 1)], ag->params.pathOptimizationRange,
                                 q, f);
        // A shortcut replaces fewer polygons than it compares, so an unchanged count and start
        // is an unchanged corridor.
        if (c.getPathCount() != n || !std::equal(before, before + compared, c.getPath())) slots_[i].corners = false;
    }
}

// The moves made along the corridors, and the corners for the next step (and for the distance
// left) from where each walker now stands.
void NavigationSystem::MoveOn(std::span<const int> group) {
    for (int i : group) {
        Slot& s = slots_[i];
        dtCrowdAgent* ag = crowdAgents_[i];
        // (Standing where the corridor has it, it would stay there.)
        if (!Same(ag->npos, ag->corridor.getPos())) MoveAlong(i, ag);
        if (ag->targetState == DT_CROWDAGENT_TARGET_NONE) {
            // Without a way, the corridor is only where it stands.
            ag->corridor.reset(ag->corridor.getFirstPoly(), ag->npos);
            ag->partial = false;
            continue;
        }
        // The corners for the next step (and for the distance left), from here.
        ++s.sinceCorners;
        if (!CornersHold(i, ag)) FindCorners(i, ag);
        dtVcopy(s.walkedTo, ag->npos);
    }
}

}  // namespace engine
