// The frame's crowd step, shared between the crowd and the navigation system: in substeps of at
// most 0.1 s, walkers that would not move sit it out, a group of walkers within reach of each
// other whose ways are all settled is stepped here (SettledWalkers.cpp), and dtCrowd::update
// steps the rest, with the crowd's one topology optimization a step going to the most overdue.
#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavigationHelpers.h"
#include "engine/nav/NavigationSlots.h"

namespace engine {

using namespace nav_helpers;

namespace {

constexpr float kMaxSubstep = 0.1f;

}  // namespace

// In each substep a group stepped here is left out of the crowd's step (and the crowd's overdue
// walkers out of its topology turn, when that went to one of the group).
void NavigationSystem::Step(float dt) {
    GroupWalkersInReach();
    const int steps = std::max(1, static_cast<int>(std::ceil(dt / kMaxSubstep)));
    const float h = dt / steps;
    for (int k = 0; k < steps; ++k) {
        ParkAndTakeRequests(k == 0);
        const bool anyAwake = PickOwnGroups();
        ShareTopologyTurn(h);
        for (auto [from, to] : ownGroups_) StepHere(from, to, h);
        for (int i : own_) crowdAgents_[i]->active = false;

        if (anyAwake) crowd_->update(h, nullptr);
        for (auto [i, t] : hidden_) crowdAgents_[i]->topologyOptTime = t;
        CloseSubstep(h);
    }
}

// Walkers in reach of each other (directly or through others) step together: the slots in order
// of their group.
void NavigationSystem::GroupWalkersInReach() {
    const int n = static_cast<int>(active_.size());
    byGroup_.clear();
    if (near_.empty()) {
        // (Everyone alone: each a group of his own, in the order they come.)
        for (int i = 0; i < n; ++i) byGroup_.emplace_back(i, active_[i]);
        return;
    }
    group_.resize(n);
    for (int i = 0; i < n; ++i) group_[i] = i;
    auto root = [this](int i) {
        while (group_[i] != i) i = group_[i] = group_[group_[i]];
        return i;
    };
    for (auto [i, j] : near_) group_[root(i)] = root(j);
    for (int i = 0; i < n; ++i) byGroup_.emplace_back(root(i), active_[i]);
    std::sort(byGroup_.begin(), byGroup_.end());
}

// A walker alone that stood still through its last step, with no velocity and none to come
// (stopped, arrived or without a target), would not move in this one either: it sits the step
// out, its timers running on as the crowd would run them. A new destination is taken up here as
// the crowd takes it up in its step.
void NavigationSystem::ParkAndTakeRequests(bool frameStart) {
    for (int i : active_) {
        Slot& s = slots_[i];
        dtCrowdAgent* ag = crowdAgents_[i];
        if (frameStart) {
            // Where and how it stood at the start of the frame.
            dtVcopy(s.pos, ag->npos);
            s.still = IsZero(ag->vel) && IsZero(ag->dvel) && IsZero(ag->nvel);
            s.parked = true;
        }
        // (A complete corridor ending on its target: nothing for the crowd to plan again.)
        const bool idle = ag->targetState == DT_CROWDAGENT_TARGET_NONE ||
                          (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->params.maxSpeed == 0 && !ag->partial &&
                           ag->corridor.getLastPoly() == ag->targetRef);
        const bool park = s.alone && s.stillSteps > 0 && ag->state == DT_CROWDAGENT_STATE_WALKING && idle &&
                          IsZero(ag->vel) && IsZero(ag->dvel) && IsZero(ag->nvel) && Same(ag->npos, s.pos);
        s.parked = s.parked && park;
        s.ownStep = false;
        if (park) ag->active = false;
        if (!crowdOnly && ag->active && ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING &&
            ag->state == DT_CROWDAGENT_STATE_WALKING && (s.version == mesh_->version() || Settled(i, ag))) {
            s.requested = TakeRequest(ag);
            s.boundaryPending = false;  // (the request cleared the walls)
            s.corners = false;          // and set a new corridor
        }
    }
}

// A group whose walkers are all on settled ways is stepped here, as the crowd would step it
// (own_, in ownGroups_); the others are handed over to the crowd.
bool NavigationSystem::PickOwnGroups() {
    own_.clear();
    ownGroups_.clear();
    bool anyAwake = false;
    for (std::size_t m = 0; m < byGroup_.size();) {
        const int g = byGroup_[m].first;
        const std::size_t first = own_.size();
        bool own = !crowdOnly && avoidance_;
        for (; m < byGroup_.size() && byGroup_[m].first == g; ++m) {
            const int i = byGroup_[m].second;
            dtCrowdAgent* ag = crowdAgents_[i];
            if (!ag->active) continue;  // parked
            own_.push_back(i);
            own = own && CanStepHere(i, ag);
        }
        if (own_.size() == first) continue;
        if (own) {
            ownGroups_.emplace_back(first, own_.size());
            for (std::size_t k = first; k < own_.size(); ++k) slots_[own_[k]].ownStep = true;
        } else {
            for (std::size_t k = first; k < own_.size(); ++k) HandOver(own_[k]);
            own_.resize(first);
            anyAwake = true;
        }
    }
    return anyAwake;
}

// The crowd optimizes the topology of one corridor per step, the most overdue one, be the walker
// stepped here or there. (Those parked sit the step out of the crowd's too.) When it is one
// stepped here, the crowd's own overdue walkers are held back from it (hidden_) for the step.
void NavigationSystem::ShareTopologyTurn(float h) {
    int overdue = -1;
    float most = 0;
    for (int i : active_) {
        const dtCrowdAgent* ag = crowdAgents_[i];
        if (!ag->active || !TopologyDue(ag, h)) continue;
        const float t = ag->topologyOptTime + h;
        if (overdue < 0 || t > most || (t == most && i < overdue)) {
            overdue = i;
            most = t;
        }
    }
    hidden_.clear();
    if (overdue >= 0 && slots_[overdue].ownStep) {
        slots_[overdue].optimize = true;
        // The crowd would wait with its own.
        for (int i : active_) {
            dtCrowdAgent* ag = crowdAgents_[i];
            if (!ag->active || slots_[i].ownStep || !TopologyDue(ag, h)) continue;
            hidden_.emplace_back(i, ag->topologyOptTime + h);
            ag->topologyOptTime = -std::numeric_limits<float>::max();
        }
    }
}

// After the substep: everyone back in the crowd, the timers of those that sat it out run on as
// the crowd would run them, and the stand-ins for obstacles put back where they stand.
void NavigationSystem::CloseSubstep(float h) {
    for (int i : active_) {
        dtCrowdAgent* ag = crowdAgents_[i];
        Slot& s = slots_[i];
        // (The crowd runs the time since the last plan on before it takes up a request, and
        // sets it to 0 when the way is found.)
        if (s.requested) ag->targetReplanTime = 0;
        s.requested = false;
        if (ag->active) {
            s.version = mesh_->version();
            continue;
        }
        ag->active = true;
        if (s.ownStep) {
            s.version = mesh_->version();
            continue;
        }
        ag->targetReplanTime += h;
        if (ag->targetState != DT_CROWDAGENT_TARGET_NONE && (ag->params.updateFlags & DT_CROWD_OPTIMIZE_TOPO)) {
            ag->topologyOptTime += h;
            // Optimizing the corridor of a walker standing on it changes nothing.
            if (ag->topologyOptTime >= kTopologyOptimizeTime) ag->topologyOptTime = 0;
        }
    }
    // Stand-ins for obstacles do not get pushed about.
    for (NavMeshObstacle* o : standIns_) {
        dtCrowdAgent* ag = crowdAgents_[o->crowdIndex_];
        ag->corridor.reset(o->anchorPoly_, &o->anchor_.x);
        dtVcopy(ag->npos, &o->anchor_.x);
        dtVset(ag->vel, 0, 0, 0);
    }
}

}  // namespace engine
