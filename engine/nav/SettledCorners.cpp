// The corners a settled walker steers by, found as the crowd finds them and kept between steps:
// found again only where other corners could come into its sight (near or past the first one,
// strayed from the line to it by as much as the nearest corner of the corridor up to there, in a
// polygon its corridor did not lead it into short of the first corner's, or after 240 steps).
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationHelpers.h"
#include "engine/nav/NavigationSlots.h"

namespace engine {

using namespace nav_helpers;

namespace {

// A walker stepped here finds its corners again at least this often (in steps: the corners kept
// may differ from those found afresh only where corners of the corridor stand in a line), and at
// every step within this distance of its first corner.
constexpr int kCornersEvery = 240;
constexpr float kNearCorner = 0.05f;
constexpr float kNearEnd = 0.02f;  // (the crowd drops a corner within 1 cm)

}  // namespace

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

}  // namespace engine
