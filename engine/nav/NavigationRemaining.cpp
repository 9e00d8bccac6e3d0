// The way a walker has left to its destination: the straight path along its corridor, measured
// once a frame at most and kept between measures, so a walker standing at its destination (or
// walking on where its corridor beyond the first corner is unchanged) is not measured in full.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationHelpers.h"
#include "engine/nav/NavigationSlots.h"

namespace engine {

using namespace nav_helpers;

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

}  // namespace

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

}  // namespace engine
