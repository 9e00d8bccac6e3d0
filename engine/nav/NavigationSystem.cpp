// The navigation system's registry and planning: the mesh it runs on, walkers put on it and
// taken off, their destinations planned (a full path is looked for first, so a destination out
// of reach is known at once), and each agent's settings pushed to its crowd record.
#include "engine/nav/NavigationSystem.h"

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavigationHelpers.h"
#include "engine/nav/NavigationSlots.h"

namespace engine {

using namespace nav_helpers;

namespace {

constexpr float kMaxAgentRadius = 1.0f;
// A walker on its way looks for a shortcut once in this many frames (some 40 cm at a walk): the
// look is a ray as long as the path optimization range, which indoors is seldom clear.
constexpr unsigned kShortcutEvery = 16;

unsigned char AvoidanceIndex(ObstacleAvoidanceType t) {
    switch (t) {
        case ObstacleAvoidanceType::Low: return 0;
        case ObstacleAvoidanceType::Medium: return 1;
        case ObstacleAvoidanceType::Good: return 2;
        default: return 3;
    }
}

}  // namespace

NavigationSystem& NavigationSystem::Ensure(World& world) {
    if (auto* s = world.GetSystem<NavigationSystem>()) return *s;
    return world.AddSystem<NavigationSystem>();
}

NavigationSystem::NavigationSystem() {
    // Sized as the crowd sizes its own.
    avoidance_ = dtAllocObstacleAvoidanceQuery();
    if (avoidance_ && !avoidance_->init(6, 8)) {
        dtFreeObstacleAvoidanceQuery(avoidance_);
        avoidance_ = nullptr;
    }
}

NavigationSystem::~NavigationSystem() {
    for (auto& r : agents_)
        if (r) {
            r->crowdIndex_ = -1;
            r->system_ = nullptr;
        }
    for (auto& r : obstacles_)
        if (r) {
            r->carved_ = 0;
            r->crowdIndex_ = -1;
            r->system_ = nullptr;
        }
    dtFreeCrowd(crowd_);
    dtFreeObstacleAvoidanceQuery(avoidance_);
}

std::size_t NavigationSystem::agentCount() const {
    return static_cast<std::size_t>(
        std::count_if(agents_.begin(), agents_.end(), [](auto& r) { return r && r->isOnNavMesh(); }));
}

// ---------------------------------------------------------------- mesh

void NavigationSystem::SetNavMesh(std::shared_ptr<NavMesh> mesh) {
    for (auto& r : agents_)
        if (r) Unplace(r.Get());
    for (auto& r : obstacles_)
        if (r) Uncarve(r.Get());
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    crowdAgents_.clear();
    mesh_ = std::move(mesh);
    if (!mesh_) return;

    crowd_ = dtAllocCrowd();
    if (!crowd_ || !crowd_->init(kMaxCrowd, kMaxAgentRadius, mesh_->detour())) {
        Log::Error("Navigation: the crowd could not be set up");
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    // Four avoidance qualities, from cheap to thorough: the velocities tried round the desired
    // one (in rings of so many directions) and how often the best of them is refined. A handful
    // of walkers in a house need no refining to keep out of each other's way.
    dtObstacleAvoidanceParams p = *crowd_->getObstacleAvoidanceParams(0);
    const unsigned char divs[4] = {5, 5, 7, 7}, rings[4] = {1, 2, 2, 3}, depth[4] = {1, 1, 3, 3};
    for (int i = 0; i < 4; ++i) {
        p.velBias = 0.5f;
        p.adaptiveDivs = divs[i];
        p.adaptiveRings = rings[i];
        p.adaptiveDepth = depth[i];
        crowd_->setObstacleAvoidanceParams(i, &p);
    }
    crowdAgents_.resize(kMaxCrowd);
    for (int i = 0; i < kMaxCrowd; ++i) crowdAgents_[i] = crowd_->getEditableAgent(i);
    slots_.assign(kMaxCrowd, Slot{});
    ways_.assign(kMaxCrowd, Way{});
    for (auto& r : obstacles_)
        if (r) Carve(r.Get());
    mesh_->ApplyObstacleChanges();
    seenVersion_ = mesh_->version();
    for (auto& r : agents_) {
        NavMeshAgent* a = r.Get();
        if (!a || !a->isActiveAndEnabled()) continue;
        const auto goal = a->goal_;
        if (Place(a, a->transform()->position() - glm::vec3(0, a->baseOffset, 0)) && goal != NavMeshAgent::Goal::None)
            Plan(a, false);
    }
}

void NavigationSystem::ApplyMeshChanges() {
    if (!mesh_) return;
    mesh_->ApplyObstacleChanges();
    if (mesh_->version() == seenVersion_) return;
    seenVersion_ = mesh_->version();
    // The crowd checks every walker's polygons again on its next step.
    for (Slot& s : slots_) s.stillSteps = 0;
    // The ground changed: every walker checks its way again (a carved door may have closed a
    // route; a removed obstacle may have opened a shorter one).
    for (auto& r : agents_) {
        NavMeshAgent* a = r.Get();
        if (!a || !a->isOnNavMesh() || a->goal_ == NavMeshAgent::Goal::None) continue;
        Plan(a, a->goal_ == NavMeshAgent::Goal::Walking);
    }
}

// ---------------------------------------------------------------- agents

void NavigationSystem::AddAgent(NavMeshAgent* a) {
    if (std::none_of(agents_.begin(), agents_.end(), [a](auto& r) { return r.Get() == a; })) agents_.emplace_back(a);
    a->goal_ = NavMeshAgent::Goal::None;
    a->status_ = NavMeshPathStatus::PathInvalid;
    Place(a, a->transform()->position() - glm::vec3(0, a->baseOffset, 0));
}

void NavigationSystem::RemoveAgent(NavMeshAgent* a) {
    Unplace(a);
    a->goal_ = NavMeshAgent::Goal::None;
    std::erase_if(agents_, [a](auto& r) { return !r || r.Get() == a; });
}

bool NavigationSystem::Place(NavMeshAgent* a, const glm::vec3& at) {
    Unplace(a);
    if (!mesh_ || !crowd_) return false;
    ApplyMeshChanges();
    const glm::vec3 ext = mesh_->destinationExtents();
    dtPolyRef ref = 0;
    float nearest[3];
    mesh_->query()->findNearestPoly(&at.x, &ext.x, &mesh_->filter(), &ref, nearest);
    if (!ref) {
        if (!a->placementWarned_)
            Log::Warning(Log::Cat("NavMeshAgent on ", a->gameObject()->name,
                                  ": no navigation mesh near its position; it waits off the mesh"));
        a->placementWarned_ = true;
        return false;
    }
    dtCrowdAgentParams params{};
    params.radius = a->radius;
    params.height = a->height;
    params.collisionQueryRange = a->radius * 12;
    params.pathOptimizationRange = a->radius * 30;
    params.maxSpeed = a->speed;
    params.maxAcceleration = a->acceleration;
    const int idx = crowd_->addAgent(nearest, &params);
    if (idx < 0) {
        Log::Error(
            Log::Cat("NavMeshAgent on ", a->gameObject()->name, ": the crowd is full (", kMaxCrowd, " walkers)"));
        return false;
    }
    a->crowdIndex_ = idx;
    slots_[idx] = Slot{};
    ways_[idx].valid = false;
    ways_[idx].last.valid = false;
    a->placementWarned_ = false;
    a->arrived_ = false;
    PushParameters(a);
    a->wroteFor_ = glm::vec3(std::numeric_limits<float>::quiet_NaN());
    if (a->updatePosition) {
        a->wroteFor_ = V(nearest) + glm::vec3(0, a->baseOffset, 0);
        a->transform()->SetPosition(a->wroteFor_);
        a->writtenPosition_ = a->transform()->position();
        a->readBack_ = false;
    } else {
        a->writtenPosition_ = glm::vec3(std::numeric_limits<float>::quiet_NaN());
    }
    a->remainingFrame_ = UINT64_MAX;
    return true;
}

void NavigationSystem::Unplace(NavMeshAgent* a) {
    if (a->crowdIndex_ >= 0 && crowd_) crowd_->removeAgent(a->crowdIndex_);
    a->crowdIndex_ = -1;
}

bool NavigationSystem::RequestDestination(NavMeshAgent* a, const glm::vec3& target) {
    if (!mesh_) {
        if (!a->placementWarned_)
            Log::Warning(Log::Cat("SetDestination on ", a->gameObject()->name, ": the scene has no navigation mesh"));
        a->placementWarned_ = true;
        return false;
    }
    if (!a->isOnNavMesh() && !Place(a, a->transform()->position() - glm::vec3(0, a->baseOffset, 0))) return false;
    ApplyMeshChanges();
    // The same destination again (as when it is set every frame) keeps the current plan.
    if (a->goal_ != NavMeshAgent::Goal::None && glm::distance(target, a->requested_) < 1e-4f &&
        a->requestedAtVersion_ == mesh_->version())
        return a->goal_ != NavMeshAgent::Goal::Unreachable;
    const bool walking = a->goal_ == NavMeshAgent::Goal::Walking;
    a->requested_ = target;
    return Plan(a, walking);
}

bool NavigationSystem::Plan(NavMeshAgent* a, bool keepWalking) {
    dtCrowdAgent* ag = EditableAgent(a);
    if (!ag) return false;
    a->requestedAtVersion_ = mesh_->version();
    a->arrived_ = false;
    a->remainingFrame_ = UINT64_MAX;
    const dtNavMeshQuery* q = mesh_->query();
    const dtQueryFilter* f = &mesh_->filter();
    const glm::vec3 ext = mesh_->destinationExtents();
    dtPolyRef targetRef = 0, startRef = 0;
    float target[3], start[3];
    q->findNearestPoly(&a->requested_.x, &ext.x, f, &targetRef, target);
    q->findNearestPoly(ag->npos, &ext.x, f, &startRef, start);
    if (!targetRef || !startRef) {
        a->destination_ = a->requested_;
        GiveUp(a, NavMeshPathStatus::PathInvalid);
        return false;
    }
    a->destination_ = V(target);
    std::vector<dtPolyRef>& polys = pathPolys_;
    polys.resize(kMaxPathPolys);
    int n = 0;
    const dtStatus st = q->findPath(startRef, targetRef, start, target, f, polys.data(), &n, kMaxPathPolys);
    if (dtStatusFailed(st) || n == 0 || polys[n - 1] != targetRef) {
        GiveUp(a, n ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathInvalid);
        return false;
    }
    crowd_->requestMoveTarget(a->crowdIndex_, targetRef, target);
    Touch(a->crowdIndex_);
    a->status_ = NavMeshPathStatus::PathComplete;
    if (keepWalking) {
        // Walks on along the old corridor while the crowd swaps in the new one.
        ag->targetReplan = true;
        a->goal_ = NavMeshAgent::Goal::Walking;
    } else {
        a->goal_ = NavMeshAgent::Goal::Pending;
    }
    return true;
}

void NavigationSystem::GiveUp(NavMeshAgent* a, NavMeshPathStatus status) {
    if (a->crowdIndex_ >= 0) {
        crowd_->resetMoveTarget(a->crowdIndex_);
        Touch(a->crowdIndex_);
    }
    a->goal_ = NavMeshAgent::Goal::Unreachable;
    a->status_ = status;
    a->arrived_ = false;
    a->remainingFrame_ = UINT64_MAX;
}

void NavigationSystem::ResetPath(NavMeshAgent* a) {
    if (a->crowdIndex_ >= 0 && crowd_) {
        crowd_->resetMoveTarget(a->crowdIndex_);
        Touch(a->crowdIndex_);
    }
    a->goal_ = NavMeshAgent::Goal::None;
    a->status_ = NavMeshPathStatus::PathInvalid;
    a->arrived_ = false;
    a->remainingFrame_ = UINT64_MAX;
}

bool NavigationSystem::Warp(NavMeshAgent* a, const glm::vec3& position) {
    if (!mesh_ || !crowd_) return false;
    ApplyMeshChanges();
    const glm::vec3 ext = mesh_->destinationExtents();
    dtPolyRef ref = 0;
    float nearest[3];
    mesh_->query()->findNearestPoly(&position.x, &ext.x, &mesh_->filter(), &ref, nearest);
    if (!ref) return false;
    a->goal_ = NavMeshAgent::Goal::None;
    a->status_ = NavMeshPathStatus::PathInvalid;
    return Place(a, V(nearest));
}

void NavigationSystem::PushParameters(NavMeshAgent* a) {
    dtCrowdAgent* ag = EditableAgent(a);
    if (!ag) return;
    const Slot& s = slots_[a->crowdIndex_];
    const float radius = std::max(0.01f, a->radius);
    const float height = std::max(0.01f, a->height);
    const float acceleration = std::max(0.0f, a->acceleration);
    const float speed = (a->isStopped || a->arrived_) ? 0.0f : std::max(0.0f, a->speed);
    unsigned char flags = DT_CROWD_ANTICIPATE_TURNS;
    // The corridor's topology is looked at again (every half second) only while others are about
    // to push the walker off its way; alone it keeps to the way found for it, and the shortcuts
    // keep that way short.
    if (!s.alone) flags |= DT_CROWD_OPTIMIZE_TOPO;
    const bool moving = speed > 0;
    // The look for a shortcut to the corner after next (a ray along the mesh) is taken every few
    // frames by a walker on its way, each on its own frames; a standing one has no way to shorten.
    if (moving && (ticks_ + static_cast<unsigned>(a->crowdIndex_)) % kShortcutEvery == 0)
        flags |= DT_CROWD_OPTIMIZE_VIS;
    // Avoidance steers round other walkers (and obstacles' stand-ins) within the walker's query
    // range; with nobody there, the walker follows its corridor, which keeps it on the mesh (the
    // walls alone would only bend its way a little). One that may not move would be given no
    // velocity by either (both keep to its speed of 0): it only brakes, and is pushed aside by
    // those it overlaps as before.
    if (a->obstacleAvoidanceType != ObstacleAvoidanceType::None && s.company && moving)
        flags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    const unsigned char quality = AvoidanceIndex(a->obstacleAvoidanceType);
    dtCrowdAgentParams& p = ag->params;
    if (p.radius == radius && p.height == height && p.maxAcceleration == acceleration && p.maxSpeed == speed &&
        p.updateFlags == flags && p.obstacleAvoidanceType == quality && p.collisionQueryRange == radius * 12 &&
        p.pathOptimizationRange == radius * 30 && p.separationWeight == 0.5f && p.queryFilterType == 0)
        return;
    p.radius = radius;
    p.height = height;
    p.maxAcceleration = acceleration;
    p.maxSpeed = speed;
    p.collisionQueryRange = radius * 12;
    p.pathOptimizationRange = radius * 30;
    p.separationWeight = 0.5f;
    p.updateFlags = flags;
    p.obstacleAvoidanceType = quality;
    p.queryFilterType = 0;
    Touch(a->crowdIndex_);
}

void NavigationSystem::Touch(int crowdIndex) {
    if (crowdIndex >= 0 && crowdIndex < static_cast<int>(slots_.size())) slots_[crowdIndex].stillSteps = 0;
}

}  // namespace engine
