#include "engine/nav/NavigationSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"

namespace engine {
namespace {

constexpr float kMaxAgentRadius = 1.0f;
constexpr float kArrivalTolerance = 0.05f;
constexpr float kMaxSubstep = 0.1f;
constexpr float kMovedByCode = 1e-3f;
// A write of a walker's position can come back from its transform rounded by this much at most.
constexpr float kReadBackSlack = 1e-4f;
constexpr float kNudge = 0.5f;
constexpr int kMaxPathPolys = 512;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Room kept round a walker's collision query range when telling whether anyone is near it.
constexpr float kLonerMargin = 0.5f;
// The crowd optimizes a walker's corridor topology this often (its own constant).
constexpr float kTopologyOptimizeTime = 0.5f;
// A walker on its way looks for a shortcut once in this many frames (some 40 cm at a walk): the
// look is a ray as long as the path optimization range, which indoors is seldom clear.
constexpr unsigned kShortcutEvery = 16;
// A walker stepped here finds its corners again at least this often (in steps: the corners kept
// may differ from those found afresh only where corners of the corridor stand in a line), and at
// every step within this distance of its first corner.
constexpr int kCornersEvery = 240;
constexpr float kNearCorner = 0.05f;
constexpr float kNearEnd = 0.02f;  // (the crowd drops a corner within 1 cm)
// A shortcut along the mesh replaces at most this many polygons at the start of a corridor.
constexpr int kShortcutPolys = 32;
// The longest corridor the crowd keeps (its path results).
constexpr int kMaxCorridor = 256;

glm::vec3 V(const float* p) { return {p[0], p[1], p[2]}; }

unsigned char AvoidanceIndex(ObstacleAvoidanceType t) {
    switch (t) {
        case ObstacleAvoidanceType::Low: return 0;
        case ObstacleAvoidanceType::Medium: return 1;
        case ObstacleAvoidanceType::Good: return 2;
        default: return 3;
    }
}

bool IsZero(const float* v) { return v[0] == 0 && v[1] == 0 && v[2] == 0; }
// Which side of the way from a to b the point p lies on (seen from above).
float Side(const float* p, const float* a, const float* b) {
    return (a[0] - p[0]) * (b[2] - a[2]) - (a[2] - p[2]) * (b[0] - a[0]);
}
bool Same(const float* a, const float* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

float YawOf(const Transform* t) {
    const glm::vec3 f = t->rotation() * glm::vec3(0, 0, 1);
    return std::atan2(f.x, f.z);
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

const dtCrowdAgent* NavigationSystem::CrowdAgent(const NavMeshAgent* a) const {
    return (crowd_ && a->crowdIndex_ >= 0) ? crowdAgents_[a->crowdIndex_] : nullptr;
}

dtCrowdAgent* NavigationSystem::EditableAgent(const NavMeshAgent* a) {
    return (crowd_ && a->crowdIndex_ >= 0) ? crowdAgents_[a->crowdIndex_] : nullptr;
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

float NavigationSystem::RemainingDistance(const NavMeshAgent* a) const {
    const dtCrowdAgent* ag = CrowdAgent(a);
    if (!ag) return kInfinity;
    switch (a->goal_) {
        case NavMeshAgent::Goal::None: return 0;
        case NavMeshAgent::Goal::Pending:
        case NavMeshAgent::Goal::Unreachable: return kInfinity;
        case NavMeshAgent::Goal::Walking: break;
    }
    if (a->remainingFrame_ == Time::frameCount()) return a->remaining_;
    // Standing where it stood at the last measure, on the same corridor to the same target (as
    // one waiting at its destination does): the same way left.
    Way& w = ways_[a->crowdIndex_];
    const dtPathCorridor& c = ag->corridor;
    const int n = c.getPathCount();
    if (!(w.last.valid && w.last.version == mesh_->version() && Same(w.last.at, ag->npos) &&
          Same(w.last.end, c.getTarget()) && Same(w.last.target, ag->targetPos) &&
          static_cast<int>(w.last.path.size()) == n && std::equal(c.getPath(), c.getPath() + n, w.last.path.begin()))) {
        w.last.left = MeasureWay(a->crowdIndex_, ag);
        w.last.valid = true;
        w.last.version = mesh_->version();
        dtVcopy(w.last.at, ag->npos);
        dtVcopy(w.last.end, c.getTarget());
        dtVcopy(w.last.target, ag->targetPos);
        w.last.path.assign(c.getPath(), c.getPath() + n);
    }
    a->remaining_ = w.last.left;
    a->remainingFrame_ = Time::frameCount();
    return w.last.left;
}

// The length of the straight path from the walker along its corridor, plus the step from the
// corridor's end to the target (while a new corridor is on its way the old one may end short).
float NavigationSystem::MeasureWay(int crowdIndex, const dtCrowdAgent* ag) const {
    const dtPathCorridor& c = ag->corridor;
    const int n = c.getPathCount();
    const dtPolyRef* path = c.getPath();
    const dtNavMeshQuery* q = mesh_->query();
    glm::vec3 last = V(ag->npos);
    if (n == 0) return glm::distance(last, V(ag->targetPos));
    Way& w = ways_[crowdIndex];
    if (WayHolds(crowdIndex, ag)) {
        // The way to the first corner; if that is a corner of the last measure and the corridor
        // from there on is the same, so is the way on.
        float pts[6];
        unsigned char flags[2] = {0, 0};
        dtPolyRef refs[2] = {0, 0};
        int nc = 0;
        const dtStatus st = q->findStraightPath(ag->npos, c.getTarget(), path, n, pts, flags, refs, &nc, 2);
        if (dtStatusSucceed(st) && !(st & DT_PARTIAL_RESULT) && nc == 2) {
            const float head = glm::distance(last, V(pts)) + glm::distance(V(pts), V(pts + 3));
            if (flags[1] & DT_STRAIGHTPATH_END) return head + glm::distance(V(pts + 3), V(ag->targetPos));
            const float on = WayOn(crowdIndex, ag, refs[1], pts + 3);
            if (on >= 0) return head + on;
        }
    }
    // Measured in full, and kept for the next time.
    w.valid = false;
    // (Kept at full size: growing them again on every measure would clear them each time.)
    if (w.refs.size() < static_cast<std::size_t>(kMaxPathPolys)) {
        w.corners.resize(3 * kMaxPathPolys);
        w.refs.resize(kMaxPathPolys);
    }
    int nc = 0;
    float d = 0;
    const dtStatus st = q->findStraightPath(ag->npos, c.getTarget(), path, n, w.corners.data(), nullptr, w.refs.data(),
                                            &nc, kMaxPathPolys);
    if (dtStatusSucceed(st)) {
        for (int i = 0; i < nc; ++i) {
            const glm::vec3 p = V(&w.corners[3 * i]);
            d += glm::distance(last, p);
            last = p;
        }
    } else {
        nc = 0;
    }
    d += glm::distance(last, V(ag->targetPos));
    if (dtStatusSucceed(st) && !(st & (DT_PARTIAL_RESULT | DT_BUFFER_TOO_SMALL)) && nc > 0) {
        w.count = nc;
        w.path.assign(path, path + n);
        w.at.assign(nc, -1);
        for (int k = 0, i = 0; k < nc; ++k) {
            while (i < n && path[i] != w.refs[k]) ++i;
            if (i < n) w.at[k] = i;
            else i = 0;  // the end (no polygon entered) or a polygon not found: no way on from it
        }
        w.onward.assign(nc, 0.0f);
        float on = glm::distance(V(&w.corners[3 * (nc - 1)]), V(ag->targetPos));
        w.onward[nc - 1] = on;
        for (int k = nc - 2; k >= 0; --k) {
            on += glm::distance(V(&w.corners[3 * k]), V(&w.corners[3 * (k + 1)]));
            w.onward[k] = on;
        }
        w.version = mesh_->version();
        dtVcopy(w.end, c.getTarget());
        dtVcopy(w.target, ag->targetPos);
        w.valid = true;
    }
    return d;
}

bool NavigationSystem::WayHolds(int crowdIndex, const dtCrowdAgent* ag) const {
    const Way& w = ways_[crowdIndex];
    return w.valid && w.version == mesh_->version() && Same(w.end, ag->corridor.getTarget()) &&
           Same(w.target, ag->targetPos);
}

// The way on from a corner of the walker's way (entering polygon `ref`) to its target, when that
// corner is one of the last full measure and the corridor from there on is the same; else -1.
float NavigationSystem::WayOn(int crowdIndex, const dtCrowdAgent* ag, std::uint32_t ref, const float* corner) const {
    const Way& w = ways_[crowdIndex];
    const dtPathCorridor& c = ag->corridor;
    const int n = c.getPathCount();
    const dtPolyRef* path = c.getPath();
    int from = 0;
    while (from < n && path[from] != ref) ++from;
    for (int k = 1; k < w.count && from < n; ++k) {
        if (w.refs[k] != ref || !Same(&w.corners[3 * k], corner)) continue;
        const int was = w.at[k];
        const int left = n - from;
        if (was >= 0 && static_cast<int>(w.path.size()) - was == left &&
            std::equal(path + from, path + n, w.path.begin() + was))
            return w.onward[k];
        break;
    }
    return -1;
}

// The way left along the corners found here for where the walker stands, when they reach the
// end or meet the last full measure; false when they tell nothing.
bool NavigationSystem::WayAlongCorners(int crowdIndex, const dtCrowdAgent* ag, float* left) const {
    const int nc = ag->ncorners;
    if (nc == 0) return false;
    const float* v = ag->cornerVerts;
    const float head = glm::distance(V(ag->npos), V(v));
    if (ag->cornerFlags[nc - 1] & DT_STRAIGHTPATH_END) {
        float d = head;
        for (int k = 1; k < nc; ++k) d += glm::distance(V(v + 3 * (k - 1)), V(v + 3 * k));
        *left = d + glm::distance(V(v + 3 * (nc - 1)), V(ag->targetPos));
        return true;
    }
    if (!WayHolds(crowdIndex, ag)) return false;
    const float on = WayOn(crowdIndex, ag, ag->cornerPolys[0], v);
    if (on < 0) return false;
    *left = head + on;
    return true;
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

// ---------------------------------------------------------------- obstacles

void NavigationSystem::AddObstacle(NavMeshObstacle* o) {
    if (std::none_of(obstacles_.begin(), obstacles_.end(), [o](auto& r) { return r.Get() == o; }))
        obstacles_.emplace_back(o);
    Carve(o);
}

void NavigationSystem::RemoveObstacle(NavMeshObstacle* o) {
    Uncarve(o);
    std::erase_if(obstacles_, [o](auto& r) { return !r || r.Get() == o; });
}

void NavigationSystem::Carve(NavMeshObstacle* o) {
    Uncarve(o);
    if (!mesh_ || !crowd_) return;
    const Transform* t = o->transform();
    const glm::vec3 c = t->TransformPoint(o->center);
    const glm::vec3 s = glm::abs(t->lossyScale());
    const float yaw = YawOf(t);
    glm::vec3 size;
    if (o->shape == NavMeshObstacleShape::Box) size = glm::abs(o->size) * s;
    else size = glm::vec3(2 * std::fabs(o->radius) * std::max(s.x, s.z), std::fabs(o->height) * s.y, 0);
    o->placedAt_ = c;
    o->placedSize_ = size;
    o->placedYaw_ = yaw;
    o->placedCarving_ = o->carving;
    o->placedOnMesh_ = mesh_.get();
    if (o->carving) {
        if (o->shape == NavMeshObstacleShape::Box) o->carved_ = mesh_->AddBox(c, size * 0.5f, yaw);
        else o->carved_ = mesh_->AddCylinder(c - glm::vec3(0, size.y * 0.5f, 0), size.x * 0.5f, size.y);
        return;
    }
    // Not carving: a walker that never moves stands in for it, so that others steer around.
    const float r =
        o->shape == NavMeshObstacleShape::Box ? 0.5f * glm::length(glm::vec2(size.x, size.z)) : size.x * 0.5f;
    const float h = size.y;
    mesh_->ApplyObstacleChanges();
    const glm::vec3 ext = mesh_->destinationExtents();
    const glm::vec3 foot = c - glm::vec3(0, h * 0.5f, 0);
    dtPolyRef ref = 0;
    float nearest[3];
    mesh_->query()->findNearestPoly(&foot.x, &ext.x, &mesh_->filter(), &ref, nearest);
    if (!ref) return;
    dtCrowdAgentParams p{};
    p.radius = std::max(0.01f, r);
    p.height = std::max(0.01f, h);
    p.collisionQueryRange = p.radius * 2;
    p.pathOptimizationRange = p.radius * 2;
    const int idx = crowd_->addAgent(nearest, &p);
    if (idx < 0) {
        Log::Error(Log::Cat("NavMeshObstacle on ", o->gameObject()->name, ": the crowd is full"));
        return;
    }
    o->crowdIndex_ = idx;
    slots_[idx] = Slot{};
    o->anchorPoly_ = ref;
    o->anchor_ = V(nearest);
}

void NavigationSystem::Uncarve(NavMeshObstacle* o) {
    if (o->carved_ && mesh_ && o->placedOnMesh_ == mesh_.get()) mesh_->RemoveObstacle(o->carved_);
    o->carved_ = 0;
    if (o->crowdIndex_ >= 0 && crowd_) crowd_->removeAgent(o->crowdIndex_);
    o->crowdIndex_ = -1;
    o->placedOnMesh_ = nullptr;
    o->seenValid_ = false;
}

void NavigationSystem::SyncObstacles() {
    for (NavMeshObstacle* o : barriers_) {
        if (!o->isActiveAndEnabled()) continue;
        const Transform* t = o->transform();
        // Nothing changed since the last check (not its transform, its parents', nor its shape):
        // the same answer as then.
        const glm::vec4 shape[2] = {glm::vec4(o->center, o->radius), glm::vec4(o->size, o->height)};
        const float flags = static_cast<float>(o->shape == NavMeshObstacleShape::Box) + 2.0f * o->carving;
        const std::uint64_t pose = t->worldVersion();
        if (o->seenValid_ && o->placedOnMesh_ == mesh_.get() && pose == o->seenWorldVersion_ &&
            shape[0] == o->seenShape_[0] && shape[1] == o->seenShape_[1] && o->placedCarving_ == o->carving &&
            o->seenThreshold_ == o->carvingMoveThreshold && o->seenFlags_ == flags)
            continue;
        const glm::vec3 c = t->TransformPoint(o->center);
        const glm::vec3 s = glm::abs(t->lossyScale());
        glm::vec3 size;
        if (o->shape == NavMeshObstacleShape::Box) size = glm::abs(o->size) * s;
        else size = glm::vec3(2 * std::fabs(o->radius) * std::max(s.x, s.z), std::fabs(o->height) * s.y, 0);
        const bool moved = glm::distance(c, o->placedAt_) > std::max(0.0f, o->carvingMoveThreshold) ||
                           glm::distance(size, o->placedSize_) > 1e-3f || std::fabs(YawOf(t) - o->placedYaw_) > 0.01f ||
                           o->carving != o->placedCarving_ || o->placedOnMesh_ != mesh_.get();
        if (moved) Carve(o);
        o->seenWorldVersion_ = pose;
        o->seenShape_[0] = shape[0];
        o->seenShape_[1] = shape[1];
        o->seenThreshold_ = o->carvingMoveThreshold;
        o->seenFlags_ = flags;
        o->seenValid_ = o->placedOnMesh_ == mesh_.get();
    }
}

// ---------------------------------------------------------------- frame

void NavigationSystem::OnPreUpdate() { Tick(Time::deltaTime()); }

void NavigationSystem::Tick(float dt) {
    // The living walkers and obstacles, looked up once: nothing is destroyed during the step.
    // (Those gone are dropped from the lists, which is seldom needed.)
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
    if (!mesh_ || !crowd_) return;
    ++ticks_;
    SyncObstacles();
    ApplyMeshChanges();

    for (NavMeshAgent* a : walkers_) {
        if (!a->isOnNavMesh()) continue;
        a->atWrittenPosition_ = false;
        // A transform moved by code carries the walker along, keeping its goal: a small move
        // (a body nudged by its animation, say) slides it over the mesh on its current path; a
        // jump puts it down afresh and plans again from there.
        if (a->updatePosition && !std::isnan(a->writtenPosition_.x)) {
            const glm::vec3 now = a->transform()->position();
            if (a->readBack_) {
                // Where the last write left it: the point written, as the parent's matrices round it.
                a->readBack_ = false;
                const glm::vec3 d = now - a->writtenPosition_;
                if (glm::dot(d, d) <= kReadBackSlack * kReadBackSlack) a->writtenPosition_ = now;
            }
            a->atWrittenPosition_ = now == a->writtenPosition_;
            if (a->atWrittenPosition_) continue;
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
    }
    FindLoners(dt);
    for (NavMeshAgent* a : walkers_)
        if (a->isOnNavMesh()) PushParameters(a);
    if (!(dt > 0)) return;

    Step(dt);
    for (NavMeshAgent* a : walkers_)
        if (a->isOnNavMesh()) AfterStep(a, dt);
    for (int i : active_) {
        Slot& s = slots_[i];
        const dtCrowdAgent* ag = crowdAgents_[i];
        const bool still = s.still && IsZero(ag->vel) && Same(ag->npos, s.pos);
        s.stillSteps = still ? s.stillSteps + 1 : 0;
    }
}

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

void NavigationSystem::Step(float dt) {
    // Walkers in reach of each other (directly or through others) step together: the slots in
    // order of their group.
    const int n = static_cast<int>(active_.size());
    byGroup_.clear();
    if (near_.empty()) {
        // (Everyone alone: each a group of his own, in the order they come.)
        for (int i = 0; i < n; ++i) byGroup_.emplace_back(i, active_[i]);
    } else {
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

    const int steps = std::max(1, static_cast<int>(std::ceil(dt / kMaxSubstep)));
    const float h = dt / steps;
    for (int k = 0; k < steps; ++k) {
        // A walker alone that stood still through its last step, with no velocity and none to
        // come (stopped, arrived or without a target), would not move in this one either: it sits
        // the step out, its timers running on as the crowd would run them.
        for (int i : active_) {
            Slot& s = slots_[i];
            dtCrowdAgent* ag = crowdAgents_[i];
            if (k == 0) {
                // Where and how it stood at the start of the frame.
                dtVcopy(s.pos, ag->npos);
                s.still = IsZero(ag->vel) && IsZero(ag->dvel) && IsZero(ag->nvel);
                s.parked = true;
            }
            // (A complete corridor ending on its target: nothing for the crowd to plan again.)
            const bool idle = ag->targetState == DT_CROWDAGENT_TARGET_NONE ||
                              (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->params.maxSpeed == 0 &&
                               !ag->partial && ag->corridor.getLastPoly() == ag->targetRef);
            const bool park = s.alone && s.stillSteps > 0 && ag->state == DT_CROWDAGENT_STATE_WALKING && idle &&
                              IsZero(ag->vel) && IsZero(ag->dvel) && IsZero(ag->nvel) && Same(ag->npos, s.pos);
            s.parked = s.parked && park;
            s.ownStep = false;
            if (park) ag->active = false;
            // A new destination is taken up here as the crowd takes it up in its step.
            if (!crowdOnly && ag->active && ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING &&
                ag->state == DT_CROWDAGENT_STATE_WALKING && (s.version == mesh_->version() || Settled(i, ag))) {
                s.requested = TakeRequest(ag);
                s.boundaryPending = false;  // (the request cleared the walls)
                s.corners = false;          // and set a new corridor
            }
        }
        // A group whose walkers are all on settled ways is stepped here, as the crowd would step
        // it; the crowd steps the others (and leaves these be).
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
        // The crowd optimizes the topology of one corridor per step, the most overdue one, be the
        // walker stepped here or there.
        // (Those parked sit the step out of the crowd's too.)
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
        for (auto [from, to] : ownGroups_) StepHere(from, to, h);
        for (int i : own_) crowdAgents_[i]->active = false;

        if (anyAwake) crowd_->update(h, nullptr);
        for (auto [i, t] : hidden_) crowdAgents_[i]->topologyOptTime = t;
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
}

// Whether the crowd would look at the walker's corridor topology in this step.
bool NavigationSystem::TopologyDue(const dtCrowdAgent* ag, float dt) {
    return ag->state == DT_CROWDAGENT_STATE_WALKING && ag->targetState != DT_CROWDAGENT_TARGET_NONE &&
           ag->targetState != DT_CROWDAGENT_TARGET_VELOCITY && (ag->params.updateFlags & DT_CROWD_OPTIMIZE_TOPO) &&
           ag->topologyOptTime + dt >= kTopologyOptimizeTime;
}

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

namespace {

// Whether the polygon is level, detail and all: its height anywhere is that of its first corner.
static_assert(DT_VERTS_PER_POLYGON <= 6, "a walker's polygon outline holds 6 corners");
bool Level(const dtMeshTile* tile, const dtPoly* poly) {
    const float y = tile->verts[poly->verts[0] * 3 + 1];
    for (int k = 1; k < poly->vertCount; ++k)
        if (tile->verts[poly->verts[k] * 3 + 1] != y) return false;
    const dtPolyDetail& d = tile->detailMeshes[poly - tile->polys];
    for (unsigned k = 0; k < d.vertCount; ++k)
        if (tile->detailVerts[(d.vertBase + k) * 3 + 1] != y) return false;
    return true;
}

}  // namespace

// The crowd's move along the corridor to the walker's new position. When that is still inside its
// polygon (which the corridor does not come back to), the move ends on the point itself and the
// corridor keeps its polygons, so it is made at once; on level ground the height is the ground's.
// The polygon's outline is kept while the walker is in it.
void NavigationSystem::MoveAlong(int i, dtCrowdAgent* ag) {
    Slot& s = slots_[i];
    dtPathCorridor& c = ag->corridor;
    const dtPolyRef ref = c.getFirstPoly();
    const int n = c.getPathCount();
    const dtPolyRef* path = c.getPath();
    if (s.movePoly != ref || s.moveCount != n) {
        s.movePoly = ref;
        s.moveCount = n;
        s.moveVerts = 0;
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        if (dtStatusSucceed(mesh_->detour()->getTileAndPolyByRef(ref, &tile, &poly)) &&
            poly->getType() == DT_POLYTYPE_GROUND && std::find(path + 1, path + n, ref) == path + n) {
            s.moveVerts = poly->vertCount;
            for (int k = 0; k < poly->vertCount; ++k) dtVcopy(&s.moveOutline[3 * k], &tile->verts[poly->verts[k] * 3]);
            s.moveLevel = Level(tile, poly);
        }
        s.insideRoom = 0;
    }
    // Inside the polygon, and how far inside (its polygons are convex: anywhere nearer to where it
    // was found inside than its nearest edge is inside too, and needs no test).
    bool inside = false;
    if (s.moveVerts > 0) {
        inside = dtVdist2DSqr(ag->npos, s.insideAt) < s.insideRoom;
        if (!inside) {
            float edges[6], along[6];
            inside = dtDistancePtPolyEdgesSqr(ag->npos, s.moveOutline, s.moveVerts, edges, along);
            s.insideRoom = 0;
            if (inside) {
                const float nearest = *std::min_element(edges, edges + s.moveVerts);
                const float room = std::sqrt(nearest) * 0.999f - 1e-4f;
                s.insideRoom = room > 0 ? room * room : 0.0f;
                dtVcopy(s.insideAt, ag->npos);
            }
        }
    }
    if (inside) {
        float h = s.moveOutline[1];
        if (!s.moveLevel) {
            h = c.getPos()[1];
            mesh_->query()->getPolyHeight(ref, ag->npos, &h);
        }
        const float at[3] = {ag->npos[0], h, ag->npos[2]};
        // (What the corridor's own move would leave: the point as its position, its polygons as
        // they were. The corridor is the crowd's record of a walker, not a constant one.)
        dtVcopy(const_cast<float*>(c.getPos()), at);
        dtVcopy(ag->npos, at);
        return;
    }
    c.movePosition(ag->npos, mesh_->query(), &mesh_->filter());
    dtVcopy(ag->npos, c.getPos());
}

// What the crowd does first in its step with a walker given a destination: a short search towards
// it (keeping to the old corridor when planning again). A way that reaches the target is the
// walker's from now on; a shorter one is walked while the crowd's path queue finds the rest.
// True when the way reaches the target.
bool NavigationSystem::TakeRequest(dtCrowdAgent* ag) {
    constexpr int kMaxResult = 32;
    constexpr int kMaxIterations = 20;
    dtNavMeshQuery* q = mesh_->query();
    const dtPathCorridor& c = ag->corridor;
    const dtPolyRef* path = c.getPath();
    const int npath = c.getPathCount();
    float reqPos[3];
    dtPolyRef reqPath[kMaxResult];
    int reqPathCount = 0;
    q->initSlicedFindPath(path[0], ag->targetRef, ag->npos, ag->targetPos, &mesh_->filter());
    q->updateSlicedFindPath(kMaxIterations, nullptr);
    const dtStatus status = ag->targetReplan
                                ? q->finalizeSlicedFindPathPartial(path, npath, reqPath, &reqPathCount, kMaxResult)
                                : q->finalizeSlicedFindPath(reqPath, &reqPathCount, kMaxResult);
    if (!dtStatusFailed(status) && reqPathCount > 0) {
        if (reqPath[reqPathCount - 1] != ag->targetRef) {
            // Short of the target: the way ends at the point of its last polygon nearest to it.
            if (dtStatusFailed(q->closestPointOnPoly(reqPath[reqPathCount - 1], ag->targetPos, reqPos, nullptr)))
                reqPathCount = 0;
        } else {
            dtVcopy(reqPos, ag->targetPos);
        }
    } else {
        reqPathCount = 0;
    }
    if (!reqPathCount) {
        dtVcopy(reqPos, ag->npos);
        reqPath[0] = path[0];
        reqPathCount = 1;
    }
    ag->corridor.setCorridor(reqPos, reqPath, reqPathCount);
    ag->boundary.reset();
    ag->partial = false;
    if (reqPath[reqPathCount - 1] == ag->targetRef) {
        ag->targetState = DT_CROWDAGENT_TARGET_VALID;
        ag->targetReplanTime = 0;
        return true;
    }
    ag->targetState = DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE;
    return FindTheRest(ag);
}

// What the crowd's path queue then finds for the walker over the next few steps, found at once:
// the way from the end of its short way to the target, put after it (less any steps back and
// forth). True when that reaches the target; otherwise (no way found, or only part of one) the
// walker waits for the queue as before.
bool NavigationSystem::FindTheRest(dtCrowdAgent* ag) {
    dtNavMeshQuery* q = mesh_->query();
    dtPathCorridor& c = ag->corridor;
    dtStatus status =
        q->initSlicedFindPath(c.getLastPoly(), ag->targetRef, c.getTarget(), ag->targetPos, &mesh_->filter());
    while (dtStatusInProgress(status)) status = q->updateSlicedFindPath(std::numeric_limits<int>::max() / 2, nullptr);
    rest_.resize(kMaxCorridor);
    int nres = 0;
    if (dtStatusSucceed(status)) status = q->finalizeSlicedFindPath(rest_.data(), &nres, kMaxCorridor);
    if (!dtStatusSucceed(status) || (status & DT_PARTIAL_RESULT) || nres == 0) return false;
    const dtPolyRef* path = c.getPath();
    const int npath = c.getPathCount();
    if (path[npath - 1] != rest_[0]) return false;
    // The short way in front of the rest.
    dtPolyRef* res = rest_.data();
    if (npath > 1) {
        if ((npath - 1) + nres > kMaxCorridor) nres = kMaxCorridor - (npath - 1);
        std::memmove(res + npath - 1, res, sizeof(dtPolyRef) * nres);
        std::memcpy(res, path, sizeof(dtPolyRef) * (npath - 1));
        nres += npath - 1;
        for (int j = 0; j < nres; ++j)
            if (j - 1 >= 0 && j + 1 < nres && res[j - 1] == res[j + 1]) {
                std::memmove(res + (j - 1), res + (j + 1), sizeof(dtPolyRef) * (nres - (j + 1)));
                nres -= 2;
                j -= 2;
            }
    }
    if (res[nres - 1] != ag->targetRef) return false;
    c.setCorridor(ag->targetPos, res, nres);
    ag->boundary.reset();
    ag->targetState = DT_CROWDAGENT_TARGET_VALID;
    ag->targetReplanTime = 0;
    return true;
}

inline bool NavigationSystem::OwnCorners(int i, const dtCrowdAgent* ag) const {
    const Slot& s = slots_[i];
    return s.corners && Same(ag->npos, s.walkedTo) && ag->corridor.getFirstPoly() == s.firstPoly &&
           ag->corridor.getPathCount() == s.pathCount;
}

// The corners from where the walker stands, as the crowd finds them each step.
void NavigationSystem::FindCorners(int i, dtCrowdAgent* ag) {
    Slot& s = slots_[i];
    dtPathCorridor& c = ag->corridor;
    dtNavMeshQuery* q = mesh_->query();
    const dtQueryFilter* f = &mesh_->filter();
    ag->ncorners = c.findCorners(ag->cornerVerts, ag->cornerFlags, ag->cornerPolys, DT_CROWDAGENT_MAX_CORNERS, q, f);
    s.corners = true;
    s.movePoly = 0;  // the corridor may have changed: its start is looked at again
    dtVcopy(s.cornersFrom, ag->npos);
    s.turn = ag->ncorners > 1 ? Side(ag->npos, ag->cornerVerts, ag->cornerVerts + 3) : 0.0f;
    s.firstPoly = c.getFirstPoly();
    s.pathCount = c.getPathCount();
    s.sinceCorners = 0;
    s.clearance = Clearance(ag);
    // The start of the corridor, up to the polygon entered at the first corner.
    const int n = c.getPathCount();
    s.foundCount = n;
    s.headCount = std::min(n, Slot::kHead);
    std::copy(c.getPath(), c.getPath() + s.headCount, s.head);
    s.cornerAt = n - 1;
    if (ag->ncorners > 0 && !(ag->cornerFlags[0] & DT_STRAIGHTPATH_END))
        for (int k = 0; k < n; ++k)
            if (c.getPath()[k] == ag->cornerPolys[0]) {
                s.cornerAt = k;
                break;
            }
}

// How far the walker may stray from the line to its first corner before some other corner could
// come between: the nearest distance from that line to a corner of the corridor's polygons up to
// (and including) the one entered there. The corridor's portals end at such corners (at a tile's
// edge, at one of the neighbour's), and a line kept nearer to the old one than any of them
// passes through the same portals.
float NavigationSystem::Clearance(const dtCrowdAgent* ag) const {
    if (ag->ncorners == 0) return 0;
    const float* c0 = ag->cornerVerts;
    const dtPathCorridor& c = ag->corridor;
    const dtPolyRef* path = c.getPath();
    const int n = c.getPathCount();
    const dtPolyRef last = (ag->cornerFlags[0] & DT_STRAIGHTPATH_END) ? 0 : ag->cornerPolys[0];
    const dtNavMesh* nav = mesh_->detour();
    float nearest = std::numeric_limits<float>::max();
    for (int k = 0; k < n; ++k) {
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        if (dtStatusFailed(nav->getTileAndPolyByRef(path[k], &tile, &poly))) return 0;
        for (int v = 0; v < poly->vertCount; ++v) {
            const float* p = &tile->verts[poly->verts[v] * 3];
            if (dtVdist2DSqr(p, c0) < 1e-8f) continue;  // the corner itself
            float t;
            nearest = std::min(nearest, dtDistancePtSegSqr2D(p, ag->npos, c0, t));
        }
        if (path[k] == last) break;
    }
    return std::sqrt(nearest);
}

// Whether the corners found earlier are still the ones from here: found where it stands now on the
// same corridor; or it is in the polygon it was in then, not near its first corner (for the end:
// not within the crowd's reach of it, where the crowd drops it), nor so far off the line it was on
// to it that another corner could come between, nor past the line on from it (where the crowd
// would see the next corner), and they were found not long ago.
bool NavigationSystem::CornersHold(int i, const dtCrowdAgent* ag) {
    Slot& s = slots_[i];
    if (!s.corners) return false;
    const dtPathCorridor& c = ag->corridor;
    if (c.getFirstPoly() != s.firstPoly || c.getPathCount() != s.pathCount) {
        // Moved on into one of the next polygons of the corridor, short of the one entered at the
        // first corner, the rest of the corridor as it was: from there the way on is the same.
        const int n = c.getPathCount();
        const int on = s.foundCount - n;
        if (on <= 0 || on >= s.cornerAt || on >= s.headCount) return false;
        const dtPolyRef* path = c.getPath();
        for (int k = 0; on + k < s.headCount && k < n; ++k)
            if (path[k] != s.head[on + k]) return false;
        s.firstPoly = path[0];
        s.pathCount = n;
    }
    if (Same(ag->npos, s.cornersFrom)) return true;
    if (ag->ncorners == 0 || s.sinceCorners >= kCornersEvery) return false;
    const bool end = ag->ncorners == 1 && (ag->cornerFlags[0] & DT_STRAIGHTPATH_END);
    const float near = end ? kNearEnd : kNearCorner;
    if (dtVdist2DSqr(ag->npos, ag->cornerVerts) < near * near) return false;
    const float off = Side(ag->npos, s.cornersFrom, ag->cornerVerts);
    if (off * off >= s.clearance * s.clearance * dtVdist2DSqr(s.cornersFrom, ag->cornerVerts)) return false;
    return ag->ncorners == 1 || Side(ag->npos, ag->cornerVerts, ag->cornerVerts + 3) * s.turn > 0;
}

// One crowd step for a group of walkers (own_[from, to)), done as the crowd does it, whose checks
// would find nothing to do for them: their timers run on (and the most overdue corridor of the
// crowd may be this one, to optimize), the walls near them noted (and gathered for those that avoid
// others), who is near whom, a shortcut looked for on the crowd's frames for it, steering at the
// corners (anticipating the turn if the flags say so, slowing down near the end, kept apart from
// the others), avoidance with the crowd's own sampling, the velocity changed within the
// acceleration, overlaps pushed apart and the moves made along the corridors.
void NavigationSystem::StepHere(std::size_t from, std::size_t to, float dt) {
    dtNavMeshQuery* q = mesh_->query();
    const dtQueryFilter* f = &mesh_->filter();
    const std::span<const int> group(own_.data() + from, to - from);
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
    for (int i : group) {
        dtCrowdAgent* ag = crowdAgents_[i];
        NoteWalls(i, ag);
        if (ag->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) GatherWalls(i, ag);
        // Those within its query range and of overlapping height, nearest first.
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
    // The look for a shortcut to the corner after next, on the crowd's frames for it; one found
    // is walked from the next step on, as in the crowd.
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

    for (int i : group) {
        dtCrowdAgent* ag = crowdAgents_[i];
        if (ag->targetState == DT_CROWDAGENT_TARGET_NONE) continue;  // (it keeps its desired velocity)
        float dvel[3] = {0, 0, 0};
        if (ag->ncorners > 0) {
            const float* p0 = ag->cornerVerts;
            if (ag->params.updateFlags & DT_CROWD_ANTICIPATE_TURNS) {
                const float* p1 = &ag->cornerVerts[3 * std::min(1, ag->ncorners - 1)];
                float dir0[3], dir1[3];
                dtVsub(dir0, p0, ag->npos);
                dtVsub(dir1, p1, ag->npos);
                dir0[1] = 0;
                dir1[1] = 0;
                const float len0 = dtVlen(dir0);
                const float len1 = dtVlen(dir1);
                if (len1 > 0.001f) dtVscale(dir1, dir1, 1.0f / len1);
                dvel[0] = dir0[0] - dir1[0] * len0 * 0.5f;
                dvel[2] = dir0[2] - dir1[2] * len0 * 0.5f;
            } else {
                dtVsub(dvel, p0, ag->npos);
                dvel[1] = 0;
            }
            dtVnormalize(dvel);
            // Slowing down within the crowd's slow-down radius of the end.
            const float slowDown = ag->params.radius * 2;
            float toGoal = slowDown;
            if (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)
                toGoal = std::min(dtVdist2D(ag->npos, &ag->cornerVerts[3 * (ag->ncorners - 1)]), slowDown);
            dtVscale(dvel, dvel, ag->params.maxSpeed * toGoal / slowDown);
        }
        ag->desiredSpeed = ag->params.maxSpeed;
        if (ag->params.updateFlags & DT_CROWD_SEPARATION) {
            const float separationDist = ag->params.collisionQueryRange;
            const float invSeparationDist = 1.0f / separationDist;
            float w = 0;
            float disp[3] = {0, 0, 0};
            for (int j = 0; j < ag->nneis; ++j) {
                const dtCrowdAgent* nei = crowdAgents_[ag->neis[j].idx];
                float diff[3];
                dtVsub(diff, ag->npos, nei->npos);
                diff[1] = 0;
                const float distSqr = dtVlenSqr(diff);
                if (distSqr < 0.00001f || distSqr > dtSqr(separationDist)) continue;
                const float dist = std::sqrt(distSqr);
                const float weight = ag->params.separationWeight * (1.0f - dtSqr(dist * invSeparationDist));
                dtVmad(disp, disp, diff, weight / dist);
                w += 1.0f;
            }
            if (w > 0.0001f) {
                dtVmad(dvel, dvel, disp, 1.0f / w);
                const float speedSqr = dtVlenSqr(dvel);
                const float desiredSqr = dtSqr(ag->desiredSpeed);
                if (speedSqr > desiredSqr) dtVscale(dvel, dvel, desiredSqr / speedSqr);
            }
        }
        dtVcopy(ag->dvel, dvel);
    }

    for (int i : group) {
        dtCrowdAgent* ag = crowdAgents_[i];
        if (!(ag->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE)) {
            dtVcopy(ag->nvel, ag->dvel);
            continue;
        }
        avoidance_->reset();
        for (int j = 0; j < ag->nneis; ++j) {
            const dtCrowdAgent* nei = crowdAgents_[ag->neis[j].idx];
            avoidance_->addCircle(nei->npos, nei->params.radius, nei->vel, nei->dvel);
        }
        // A wall further off than the walker gets in a second at its speed is never met by its
        // samples (none is faster, and each is followed for a second at most), so it changes
        // nothing and is left out.
        const float reach = ag->desiredSpeed * 1.01f + 0.05f;
        for (int j = 0; j < ag->boundary.getSegmentCount(); ++j) {
            const float* seg = ag->boundary.getSegment(j);
            if (dtTriArea2D(ag->npos, seg, seg + 3) < 0.0f) continue;
            float t;
            if (dtDistancePtSegSqr2D(ag->npos, seg, seg + 3, t) > reach * reach) continue;
            avoidance_->addSegment(seg, seg + 3);
        }
        avoidance_->sampleVelocityAdaptive(ag->npos, ag->params.radius, ag->desiredSpeed, ag->vel, ag->dvel, ag->nvel,
                                           crowd_->getObstacleAvoidanceParams(ag->params.obstacleAvoidanceType),
                                           nullptr);
    }

    for (int i : group) {
        dtCrowdAgent* ag = crowdAgents_[i];
        const float maxDelta = ag->params.maxAcceleration * dt;
        float dv[3];
        dtVsub(dv, ag->nvel, ag->vel);
        const float ds = dtVlen(dv);
        if (ds > maxDelta) dtVscale(dv, dv, maxDelta / ds);
        dtVadd(ag->vel, ag->vel, dv);
        if (dtVlen(ag->vel) > 0.0001f) dtVmad(ag->npos, ag->npos, ag->vel, dt);
        else dtVset(ag->vel, 0, 0, 0);
    }

    // Overlaps pushed apart, in the crowd's four rounds.
    constexpr float kCollisionResolveFactor = 0.7f;
    bool anyNear = false;
    for (int i : group) anyNear = anyNear || crowdAgents_[i]->nneis > 0;
    for (int round = 0; round < 4 && anyNear; ++round) {
        for (int i : group) {
            dtCrowdAgent* ag = crowdAgents_[i];
            dtVset(ag->disp, 0, 0, 0);
            float w = 0;
            for (int j = 0; j < ag->nneis; ++j) {
                const int other = ag->neis[j].idx;
                const dtCrowdAgent* nei = crowdAgents_[other];
                float diff[3];
                dtVsub(diff, ag->npos, nei->npos);
                diff[1] = 0;
                float dist = dtVlenSqr(diff);
                if (dist > dtSqr(ag->params.radius + nei->params.radius)) continue;
                dist = std::sqrt(dist);
                float pen = (ag->params.radius + nei->params.radius) - dist;
                if (dist < 0.0001f) {
                    // On top of each other: apart in diverging directions.
                    if (i > other) dtVset(diff, -ag->dvel[2], 0, ag->dvel[0]);
                    else dtVset(diff, ag->dvel[2], 0, -ag->dvel[0]);
                    pen = 0.01f;
                } else {
                    pen = (1.0f / dist) * (pen * 0.5f) * kCollisionResolveFactor;
                }
                dtVmad(ag->disp, ag->disp, diff, pen);
                w += 1.0f;
            }
            if (w > 0.0001f) dtVscale(ag->disp, ag->disp, 1.0f / w);
        }
        for (int i : group) {
            dtCrowdAgent* ag = crowdAgents_[i];
            dtVadd(ag->npos, ag->npos, ag->disp);
        }
    }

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
    if (a->goal_ == NavMeshAgent::Goal::Walking) {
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
    } else if (a->goal_ == NavMeshAgent::Goal::Unreachable) {
        a->arrived_ = false;
    }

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

}  // namespace engine
