// World-space collision shapes and the exact tests between them: oriented boxes, spheres and
// capsules (a sphere is a capsule whose segment has zero length). Overlap tests count touching as
// overlapping; ray tests never report a shape the ray starts inside, as game code expects of
// floor taps cast from within a trigger volume.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ray.h"

namespace engine {

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

struct WorldShape {
    enum class Kind { Box, Capsule };
    Kind kind = Kind::Capsule;
    // Box: centre, unit axes (columns) and half extents along them.
    glm::vec3 center{0.0f};
    glm::mat3 axes{1.0f};
    glm::vec3 halfExtents{0.0f};
    // Capsule (and sphere): the core segment a..b and the radius around it.
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    float radius = 0;

    static WorldShape Box(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& halfExtents);
    static WorldShape Sphere(const glm::vec3& center, float radius);
    static WorldShape Capsule(const glm::vec3& a, const glm::vec3& b, float radius);
};

struct RayShapeHit {
    float distance = 0;
    glm::vec3 normal{0.0f};
};

Aabb BoundsOf(const WorldShape& s);
bool ShapesOverlap(const WorldShape& s1, const WorldShape& s2);
// Hit at a distance in [0, maxDistance]; false when the ray misses or starts inside the shape.
bool RaycastShape(const WorldShape& s, const Ray& ray, float maxDistance, RayShapeHit* hit);

// Building blocks, exposed for tests.
glm::vec3 ClosestPointOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);
float SegmentSegmentDistanceSquared(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2, const glm::vec3& q2);
float SegmentBoxDistance(const glm::vec3& a, const glm::vec3& b, const WorldShape& box);

}  // namespace engine
