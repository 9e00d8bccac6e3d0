// A frame of navigation: obstacles and mesh changes first, walkers moved by code carried along,
// who has company, then the crowd's step (NavigationStep.cpp), and last the arrivals and the
// positions and facings written back to the transforms.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavigationHelpers.h"
#include "engine/nav/NavigationSlots.h"

namespace engine {

using namespace nav_helpers;

namespace {

constexpr float kArrivalTolerance = 0.05f;
constexpr float kMovedByCode = 1e-3f;
// A write of a walker's position can come back from its transform rounded by this much at most.
constexpr float kReadBackSlack = 1e-4f;
constexpr float kNudge = 0.5f;
// Room kept round a walker's collision query range when telling whether anyone is near it.
constexpr float kLonerMargin = 0.5f;

}  // namespace

void NavigationSystem::OnPreUpdate() { Tick(Time::deltaTime()); }

void NavigationSystem::Tick(float dt) {
    GatherLiving();
    if (!mesh_ || !crowd_) return;
    ++ticks_;
    SyncObstacles();
    ApplyMeshChanges();

    for (NavMeshAgent* a : walkers_)
        if (a->isOnNavMesh()) FollowMoveByCode(a);
    FindLoners(dt);
    for (NavMeshAgent* a : walkers_)
        if (a->isOnNavMesh()) PushParameters(a);
    if (!(dt > 0)) return;

    Step(dt);
    for (NavMeshAgent* a : walkers_)
        if (a->isOnNavMesh()) AfterStep(a, dt);
    CountStillSteps();
}

// The living walkers and obstacles, looked up once: nothing is destroyed during the step.
// (Those gone are dropped from the lists, which is seldom needed.)
void NavigationSystem::GatherLiving() {
    walkers_.clear();
    bool gone = false;
    for (const auto& r : agents_) {
        if (NavMeshAgent* a = r.Get()) walkers_.push_back(a);
        else gone = true;
    }
    if (gone) std::erase_if(agents_, [](auto& r) { return !r; });
    barriers_.clear();
    gone = false;
    for (const auto& r : obstacles_) {
        if (NavMeshObstacle* o = r.Get()) barriers_.push_back(o);
        else gone = true;
    }
    if (gone) std::erase_if(obstacles_, [](auto& r) { return !r; });
}

// A transform moved by code carries the walker along, keeping its goal: a small move (a body
// nudged by its animation, say) slides it over the mesh on its current path; a jump puts it down
// afresh and plans again from there.
void NavigationSystem::FollowMoveByCode(NavMeshAgent* a) {
    a->atWrittenPosition_ = false;
    if (!a->updatePosition || std::isnan(a->writtenPosition_.x)) return;
    const glm::vec3 now = a->transform()->position();
    if (a->readBack_) {
        // Where the last write left it: the point written, as the parent's matrices round it.
        a->readBack_ = false;
        const glm::vec3 d = now - a->writtenPosition_;
        if (glm::dot(d, d) <= kReadBackSlack * kReadBackSlack) a->writtenPosition_ = now;
    }
    a->atWrittenPosition_ = now == a->writtenPosition_;
    if (a->atWrittenPosition_) return;
    const float moved = glm::distance(now, a->writtenPosition_);
    const glm::vec3 foot = now - glm::vec3(0, a->baseOffset, 0);
    dtCrowdAgent* ag = EditableAgent(a);
    if (moved > kMovedByCode && moved <= kNudge &&
        mesh_->query()->isValidPolyRef(ag->corridor.getFirstPoly(), &mesh_->filter())) {
        ag->corridor.movePosition(&foot.x, mesh_->query(), &mesh_->filter());
        dtVcopy(ag->npos, ag->corridor.getPos());
        a->writtenPosition_ = now;
        a->wroteFor_ = glm::vec3(std::numeric_limits<float>::quiet_NaN());
        a->remainingFrame_ = UINT64_MAX;
        Touch(a->crowdIndex_);
    } else if (moved > kMovedByCode) {
        const auto goal = a->goal_;
        if (Place(a, foot) && goal != NavMeshAgent::Goal::None && goal != NavMeshAgent::Goal::Unreachable) {
            a->goal_ = goal;
            Plan(a, goal == NavMeshAgent::Goal::Walking);
        }
    }
}

// Most of the time most walkers in a house stand (arrived, stopped) or walk alone, and the crowd
// step is kept to what they need: a walker with nobody within its collision query range steers
// without obstacle avoidance (that only matters between walkers), one with nobody within reach
// keeps the topology of its corridor (only others push it off its way), and one that has stood
// still for a step with nobody near is left out of the crowd's step altogether (it would not
// move), so a frame where everyone stands does not step the crowd at all.
//
// Which crowd slots have nobody within reach: no other walker or stand-in within either one's
// collision query range (with room for this frame's moves), so the crowd's step would give them
// no neighbours. The pairs that are within reach are kept: walkers only ever meet within them.
void NavigationSystem::FindLoners(float dt) {
    active_.clear();
    near_.clear();
    standIns_.clear();
    for (const NavMeshAgent* a : walkers_)
        if (a->crowdIndex_ >= 0) active_.push_back(a->crowdIndex_);
    for (NavMeshObstacle* o : barriers_)
        if (o->crowdIndex_ >= 0) {
            active_.push_back(o->crowdIndex_);
            standIns_.push_back(o);
        }
    const float step = std::max(0.0f, dt);
    reach_.resize(active_.size());
    for (std::size_t i = 0; i < active_.size(); ++i) {
        slots_[active_[i]].alone = true;
        slots_[active_[i]].company = false;
        const dtCrowdAgent* a = crowdAgents_[active_[i]];
        reach_[i] = {a->npos[0], a->npos[2], a->params.collisionQueryRange,
                     step * (dtVlen(a->vel) + a->params.maxSpeed)};
    }
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const glm::vec4 a = reach_[i];
        for (std::size_t j = i + 1; j < active_.size(); ++j) {
            const glm::vec4 b = reach_[j];
            const float reach = std::max(a.z, b.z) + kLonerMargin + a.w + b.w;
            const float dx = a.x - b.x, dz = a.y - b.y;
            const float d2 = dx * dx + dz * dz;
            if (d2 >= reach * reach) continue;
            Slot& si = slots_[active_[i]];
            Slot& sj = slots_[active_[j]];
            si.alone = sj.alone = false;
            near_.emplace_back(static_cast<int>(i), static_cast<int>(j));
            // Within one's query range (and of overlapping height), with this frame's moves.
            const dtCrowdAgent* ai = crowdAgents_[active_[i]];
            const dtCrowdAgent* aj = crowdAgents_[active_[j]];
            if (std::fabs(ai->npos[1] - aj->npos[1]) >= (ai->params.height + aj->params.height) / 2.0f) continue;
            const float ri = a.z + a.w + b.w, rj = b.z + a.w + b.w;
            si.company = si.company || d2 <= ri * ri;
            sj.company = sj.company || d2 <= rj * rj;
        }
    }
}

void NavigationSystem::AfterStep(NavMeshAgent* a, float dt) {
    dtCrowdAgent* ag = EditableAgent(a);
    const bool parked = slots_[a->crowdIndex_].parked;
    // A walker that sat the step out has the same corridor and distance left as before.
    if (!parked || a->remainingFrame_ == UINT64_MAX) a->remainingFrame_ = UINT64_MAX;
    else a->remainingFrame_ = Time::frameCount();
    if (a->goal_ == NavMeshAgent::Goal::Pending || a->goal_ == NavMeshAgent::Goal::Walking) {
        if (ag->targetState == DT_CROWDAGENT_TARGET_FAILED ||
            (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->partial)) {
            GiveUp(a, NavMeshPathStatus::PathPartial);
        } else if (a->goal_ == NavMeshAgent::Goal::Pending && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
            a->goal_ = NavMeshAgent::Goal::Walking;
        }
    }
    if (a->goal_ == NavMeshAgent::Goal::Walking) CheckArrival(a, ag, parked);
    else if (a->goal_ == NavMeshAgent::Goal::Unreachable) a->arrived_ = false;
    WriteTransform(a, ag, dt);
}

// The way left of a walker on its way, and whether that has brought it to its destination (where
// it stops dead, stepping onto the destination itself if it is a few centimetres short).
void NavigationSystem::CheckArrival(NavMeshAgent* a, dtCrowdAgent* ag, bool parked) {
    float rem;
    if (OwnCorners(a->crowdIndex_, ag) && WayAlongCorners(a->crowdIndex_, ag, &rem)) {
        // Walking alone: the corners it steers by are those from where it stands.
        a->remaining_ = rem;
        a->remainingFrame_ = Time::frameCount();
    } else if (!parked && ag->ncorners == 1 && (ag->cornerFlags[0] & DT_STRAIGHTPATH_END)) {
        // The crowd has just found the end in plain sight and walked straight at it: the way
        // left is the straight line (and the step from the corridor's end to the target).
        rem = glm::distance(V(ag->npos), V(ag->cornerVerts)) + glm::distance(V(ag->cornerVerts), V(ag->targetPos));
        a->remaining_ = rem;
        a->remainingFrame_ = Time::frameCount();
    } else {
        rem = RemainingDistance(a);
    }
    const float stop = std::max(0.0f, a->stoppingDistance);
    a->arrived_ = rem <= std::max(stop, kArrivalTolerance);
    if (a->arrived_) {
        if (rem > stop) {
            // The last few centimetres: step onto the destination itself.
            ag->corridor.movePosition(ag->targetPos, mesh_->query(), &mesh_->filter());
            dtVcopy(ag->npos, ag->corridor.getPos());
            a->remainingFrame_ = UINT64_MAX;
            rem = RemainingDistance(a);
        }
        dtVset(ag->vel, 0, 0, 0);
        dtVset(ag->dvel, 0, 0, 0);
        dtVset(ag->nvel, 0, 0, 0);
    }
}

// The walker's position and facing written to its transform (as its update flags ask), turning
// it towards where it goes at no more than its angular speed.
void NavigationSystem::WriteTransform(NavMeshAgent* a, const dtCrowdAgent* ag, float dt) {
    Transform* t = a->transform();
    // (Where it stood, the transform still standing where it was put for that: nothing to write.)
    if (a->updatePosition) {
        const glm::vec3 to = V(ag->npos) + glm::vec3(0, a->baseOffset, 0);
        if (!(a->atWrittenPosition_ && to == a->wroteFor_)) {
            t->SetPosition(to);
            a->writtenPosition_ = to;  // (read back when next looked at)
            a->readBack_ = true;
            a->wroteFor_ = to;
        }
    }
    if (a->updateRotation) {
        const glm::vec2 v(ag->vel[0], ag->vel[2]);
        if (glm::length(v) > 0.05f) {
            const float target = std::atan2(v.x, v.y);
            const float current = YawOf(t);
            float delta = std::remainder(target - current, 2.0f * 3.14159265f);
            const float step = glm::radians(std::max(0.0f, a->angularSpeed)) * dt;
            delta = std::clamp(delta, -step, step);
            t->SetRotation(glm::angleAxis(current + delta, glm::vec3(0, 1, 0)));
        }
    }
}

// Frames in a row each walker stood still (not moved, no velocity), counted after the step.
void NavigationSystem::CountStillSteps() {
    for (int i : active_) {
        Slot& s = slots_[i];
        const dtCrowdAgent* ag = crowdAgents_[i];
        const bool still = s.still && IsZero(ag->vel) && Same(ag->npos, s.pos);
        s.stillSteps = still ? s.stillSteps + 1 : 0;
    }
}

}  // namespace engine
