// The crowd's steering, done for a group of settled walkers as dtCrowd::update does it and in its
// order: a desired velocity towards the corners (anticipating the turn, slowing down near the end,
// kept apart from the others), avoidance with the crowd's own sampling, the velocity changed
// within the acceleration, and overlaps pushed apart in the crowd's four rounds.
#include "engine/nav/SettledSteering.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourObstacleAvoidance.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using Agents = std::span<dtCrowdAgent* const>;
using Group = std::span<const int>;

// Towards the first corner (or, anticipating the turn, bent towards the next one), at the
// walker's speed but slower within the crowd's slow-down radius of the end.
void TowardsCorners(const dtCrowdAgent* ag, float* dvel) {
    if (ag->ncorners == 0) return;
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

// Away from the neighbours within its separation distance, the nearer the stronger, never faster
// than its desired speed.
void KeepApart(const dtCrowdAgent* ag, Agents agents, float* dvel) {
    const float separationDist = ag->params.collisionQueryRange;
    const float invSeparationDist = 1.0f / separationDist;
    float w = 0;
    float disp[3] = {0, 0, 0};
    for (int j = 0; j < ag->nneis; ++j) {
        const dtCrowdAgent* nei = agents[ag->neis[j].idx];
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

// The desired velocity of each walker with a target.
void Steer(Agents agents, Group group) {
    for (int i : group) {
        dtCrowdAgent* ag = agents[i];
        if (ag->targetState == DT_CROWDAGENT_TARGET_NONE) continue;  // (it keeps its desired velocity)
        float dvel[3] = {0, 0, 0};
        TowardsCorners(ag, dvel);
        ag->desiredSpeed = ag->params.maxSpeed;
        if (ag->params.updateFlags & DT_CROWD_SEPARATION) KeepApart(ag, agents, dvel);
        dtVcopy(ag->dvel, dvel);
    }
}

// The velocity each walker that avoids others takes instead of its desired one: the crowd's
// adaptive sampling round its neighbours and the walls near it.
void Avoid(Agents agents, Group group, dtObstacleAvoidanceQuery* avoidance, const dtCrowd* crowd) {
    for (int i : group) {
        dtCrowdAgent* ag = agents[i];
        if (!(ag->params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE)) {
            dtVcopy(ag->nvel, ag->dvel);
            continue;
        }
        avoidance->reset();
        for (int j = 0; j < ag->nneis; ++j) {
            const dtCrowdAgent* nei = agents[ag->neis[j].idx];
            avoidance->addCircle(nei->npos, nei->params.radius, nei->vel, nei->dvel);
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
            avoidance->addSegment(seg, seg + 3);
        }
        avoidance->sampleVelocityAdaptive(ag->npos, ag->params.radius, ag->desiredSpeed, ag->vel, ag->dvel, ag->nvel,
                                          crowd->getObstacleAvoidanceParams(ag->params.obstacleAvoidanceType), nullptr);
    }
}

// The velocity changed towards the chosen one within the acceleration, and the walker moved by it.
void Integrate(Agents agents, Group group, float dt) {
    for (int i : group) {
        dtCrowdAgent* ag = agents[i];
        const float maxDelta = ag->params.maxAcceleration * dt;
        float dv[3];
        dtVsub(dv, ag->nvel, ag->vel);
        const float ds = dtVlen(dv);
        if (ds > maxDelta) dtVscale(dv, dv, maxDelta / ds);
        dtVadd(ag->vel, ag->vel, dv);
        if (dtVlen(ag->vel) > 0.0001f) dtVmad(ag->npos, ag->npos, ag->vel, dt);
        else dtVset(ag->vel, 0, 0, 0);
    }
}

// Overlaps pushed apart, in the crowd's four rounds.
void PushApart(Agents agents, Group group) {
    constexpr float kCollisionResolveFactor = 0.7f;
    bool anyNear = false;
    for (int i : group) anyNear = anyNear || agents[i]->nneis > 0;
    for (int round = 0; round < 4 && anyNear; ++round) {
        for (int i : group) {
            dtCrowdAgent* ag = agents[i];
            dtVset(ag->disp, 0, 0, 0);
            float w = 0;
            for (int j = 0; j < ag->nneis; ++j) {
                const int other = ag->neis[j].idx;
                const dtCrowdAgent* nei = agents[other];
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
            dtCrowdAgent* ag = agents[i];
            dtVadd(ag->npos, ag->npos, ag->disp);
        }
    }
}

}  // namespace

void SteerGroup(Agents agents, Group group, dtObstacleAvoidanceQuery* avoidance, const dtCrowd* crowd, float dt) {
    Steer(agents, group);
    Avoid(agents, group, avoidance, crowd);
    Integrate(agents, group, dt);
    PushApart(agents, group);
}

}  // namespace engine
