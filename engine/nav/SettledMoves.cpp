// A settled walker's move along its corridor to where its step took it, as the crowd makes it,
// with one shortcut: a move that stays inside the walker's polygon (kept, with its outline, while
// the walker is in it) is made at once, as the corridor would only take the point as its position.
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSlots.h"

namespace engine {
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

}  // namespace engine
