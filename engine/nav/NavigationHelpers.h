// Small helpers the navigation system's files share (not for use outside engine/nav): Detour's
// float triples read as glm vectors, exact comparisons of them, a walker's facing, and the
// constants more than one of those files must agree on.
#pragma once
#include <cmath>
#include <glm/glm.hpp>

#include "engine/core/Transform.h"

namespace engine::nav_helpers {

// The longest way a plan or a full measure of the way left looks at (in polygons).
constexpr int kMaxPathPolys = 512;
// The crowd optimizes a walker's corridor topology this often (its own constant).
constexpr float kTopologyOptimizeTime = 0.5f;

inline glm::vec3 V(const float* p) { return {p[0], p[1], p[2]}; }

inline bool IsZero(const float* v) { return v[0] == 0 && v[1] == 0 && v[2] == 0; }
// Which side of the way from a to b the point p lies on (seen from above).
inline float Side(const float* p, const float* a, const float* b) {
    return (a[0] - p[0]) * (b[2] - a[2]) - (a[2] - p[2]) * (b[0] - a[0]);
}
inline bool Same(const float* a, const float* b) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

inline float YawOf(const Transform* t) {
    const glm::vec3 f = t->rotation() * glm::vec3(0, 0, 1);
    return std::atan2(f.x, f.z);
}

}  // namespace engine::nav_helpers
