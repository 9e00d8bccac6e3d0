// The crowd's steering for a group of walkers stepped by the navigation system, done as
// dtCrowd::update does it: desired velocities, avoidance, the move within the acceleration and
// overlaps pushed apart. It reads and writes only the walkers' crowd records (agents, by slot).
#pragma once
#include <span>

class dtCrowd;
class dtObstacleAvoidanceQuery;
struct dtCrowdAgent;

namespace engine {

// One step of dt seconds for the walkers in the given slots; `avoidance` samples velocities with
// the crowd's own parameters.
void SteerGroup(std::span<dtCrowdAgent* const> agents, std::span<const int> group, dtObstacleAvoidanceQuery* avoidance,
                const dtCrowd* crowd, float dt);

}  // namespace engine
