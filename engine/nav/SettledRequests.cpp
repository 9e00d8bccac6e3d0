// A new destination taken up for a walker stepped by the navigation system, as the crowd takes it
// up in its step (a short search towards it), and the rest of the way its path queue would find
// over the next few steps found at once, so the walker's way is settled in the step it is given.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cstring>
#include <limits>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSlots.h"

namespace engine {
namespace {

// The longest corridor the crowd keeps (its path results).
constexpr int kMaxCorridor = 256;

}  // namespace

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

}  // namespace engine
