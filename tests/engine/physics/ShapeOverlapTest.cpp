// Exact overlap and ray tests of the world-space shapes, including the rotated and scaled cases
// where a bounding-box shortcut would give the wrong answer.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/ColliderShape.h"

using engine::Ray;
using engine::RayShapeHit;
using engine::Transform;
using engine::WorldShape;

namespace {

// glm's quaternion constructor takes w first, so this is the rotation that leaves a shape
// unturned.
const glm::quat kIdentity(1, 0, 0, 0);
// Turned by 45 degrees about y, a unit box points a vertical edge along x and z and reaches about
// 0.707 that way instead of 0.5.
const glm::quat kYaw45 = Transform::Euler({0, 45, 0});

WorldShape UnitBox(const glm::vec3& at, const glm::quat& rot = kIdentity) {
    // Box takes half extents, so 0.5 gives sides of length 1: unturned boxes centred at x = 0 and
    // x = 1 share the face at x = 0.5.
    return WorldShape::Box(at, rot, glm::vec3(0.5f));
}

struct OverlapCase {
    const char* what;
    WorldShape a;
    WorldShape b;
    // Touching counts as overlap: two spheres of radius 1 with centres exactly 2 apart expect
    // true.
    bool overlap;
};

}  // namespace

TEST(ShapeOverlap, TableOfShapePairs) {
    // About 0.707. With the second box centred at 0.5 + diag + 0.01 its near face lies at x =
    // 0.717, just clear of the turned corner; with - 0.01 it lies at 0.697, just cut by it.
    const float diag = 0.5f * std::sqrt(2.0f);  // half diagonal of a unit square
    // Near misses are paired with near hits. A sphere of radius 0.6 at 0.9 on each axis is 0.4 *
    // sqrt(3) = 0.69 from the box corner and misses; at 0.8 it is 0.52 away and overlaps.
    const std::vector<OverlapCase> cases = {
        {"spheres apart", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2.01f, 0, 0}, 1), false},
        {"spheres touching", WorldShape::Sphere({0, 0, 0}, 1), WorldShape::Sphere({2, 0, 0}, 1), true},
        {"box faces touching", UnitBox({0, 0, 0}), UnitBox({1, 0, 0}), true},
        {"boxes apart on x", UnitBox({0, 0, 0}), UnitBox({1.01f, 0, 0}), false},
        // The rotated box's corner reaches diag along x: inside its AABB but a gap remains.
        {"rotated box corner short of face", UnitBox({0, 0, 0}, kYaw45), UnitBox({0.5f + diag + 0.01f, 0, 0}), false},
        {"rotated box corner into face", UnitBox({0, 0, 0}, kYaw45), UnitBox({0.5f + diag - 0.01f, 0, 0}), true},
        // Two boxes rotated about different axes, an edge of each facing the other.
        {"crossed edges apart", WorldShape::Box({0, 0, 0}, Transform::Euler({0, 0, 45}), glm::vec3(0.5f)),
         WorldShape::Box({0, 0.5f + diag + 0.2f, 0.7f}, Transform::Euler({45, 0, 0}), glm::vec3(0.5f)), false},
        {"sphere near box corner, outside", UnitBox({0, 0, 0}), WorldShape::Sphere({0.9f, 0.9f, 0.9f}, 0.6f), false},
        {"sphere near box corner, inside", UnitBox({0, 0, 0}), WorldShape::Sphere({0.8f, 0.8f, 0.8f}, 0.6f), true},
        {"sphere wholly inside box", WorldShape::Box({0, 0, 0}, kIdentity, glm::vec3(5)),
         WorldShape::Sphere({1, 1, 1}, 0.1f), true},
        {"capsule lying across box top", UnitBox({0, 0, 0}), WorldShape::Capsule({-3, 0.9f, 0}, {3, 0.9f, 0}, 0.41f),
         true},
        {"capsule above box", UnitBox({0, 0, 0}), WorldShape::Capsule({-3, 0.95f, 0}, {3, 0.95f, 0}, 0.4f), false},
        {"capsule through box, ends outside", UnitBox({0, 0, 0}), WorldShape::Capsule({0, -5, 0}, {0, 5, 0}, 0.01f),
         true},
        {"parallel capsules apart", WorldShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f),
         WorldShape::Capsule({1.1f, 0, 0}, {1.1f, 2, 0}, 0.5f), false},
        {"crossed capsules", WorldShape::Capsule({-1, 0, 0}, {1, 0, 0}, 0.2f),
         WorldShape::Capsule({0, -1, 0.3f}, {0, 1, 0.3f}, 0.2f), true},
        {"capsule end cap against sphere", WorldShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f),
         WorldShape::Sphere({0, 2.9f, 0}, 0.5f), true},
        {"capsule end cap short of sphere", WorldShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f),
         WorldShape::Sphere({0.8f, 2.8f, 0}, 0.3f), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::ShapesOverlap(c.a, c.b), c.overlap) << c.what;
        // The answer must not depend on argument order, which matters most for rows that pair two
        // different kinds of shape.
        EXPECT_EQ(engine::ShapesOverlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
        if (c.overlap) {
            // Checked one way only: overlapping shapes must have overlapping bounds, but the
            // reverse need not hold. The sphere outside the box corner starts at 0.3 on each axis,
            // within the box's bounds, yet touches nothing.
            EXPECT_TRUE(engine::BoundsOf(c.a).Overlaps(engine::BoundsOf(c.b))) << c.what;
        }
    }
}

TEST(ShapeRaycast, DistanceNormalAndInsideStart) {
    struct Case {
        const char* what;
        WorldShape shape;
        Ray ray;
        // The limit is inclusive: a face at 4.5 is hit with a limit of 4.5 and missed with 4.4.
        float maxDistance;
        bool hit;
        // Distance and normal are compared only for rows that expect a hit; the others hold
        // placeholders.
        float distance;
        glm::vec3 normal;
    };
    // A start inside a shape and a zero direction both count as misses. For the rotated box the
    // nearest edge is at z = 5 - 0.707, and the ray, 0.2 to the side, meets the 45 degree face 0.2
    // further on, at about 4.493.
    const std::vector<Case> cases = {
        {"box front face", UnitBox({0, 0, 5}), Ray({0, 0, 0}, {0, 0, 1}), 100, true, 4.5f, {0, 0, -1}},
        {"box beyond the limit", UnitBox({0, 0, 5}), Ray({0, 0, 0}, {0, 0, 1}), 4.4f, false, 0, {}},
        {"box exactly at the limit", UnitBox({0, 0, 5}), Ray({0, 0, 0}, {0, 0, 1}), 4.5f, true, 4.5f, {0, 0, -1}},
        {"box behind the ray", UnitBox({0, 0, -5}), Ray({0, 0, 0}, {0, 0, 1}), 100, false, 0, {}},
        {"start inside box", UnitBox({0, 0, 0}), Ray({0, 0, 0}, {0, 0, 1}), 100, false, 0, {}},
        {"rotated box face", UnitBox({0, 0, 5}, kYaw45), Ray({-0.2f, 0, 0}, {0, 0, 1}), 100, true,
         5 - 0.5f * std::sqrt(2.0f) + 0.2f, glm::normalize(glm::vec3(-1, 0, -1))},
        {"sphere", WorldShape::Sphere({0, 10, 0}, 2), Ray({0, 0, 0}, {0, 1, 0}), 100, true, 8, {0, -1, 0}},
        {"start inside sphere", WorldShape::Sphere({0, 0, 0}, 2), Ray({0, 1, 0}, {0, 1, 0}), 100, false, 0, {}},
        {"capsule side",
         WorldShape::Capsule({0, -1, 5}, {0, 1, 5}, 0.5f),
         Ray({0, 0.5f, 0}, {0, 0, 1}),
         100,
         true,
         4.5f,
         {0, 0, -1}},
        {"capsule cap",
         WorldShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f),
         Ray({0, 10, 0}, {0, -1, 0}),
         100,
         true,
         7.5f,
         {0, 1, 0}},
        {"zero direction", UnitBox({0, 0, 5}), Ray({0, 0, 0}, {0, 0, 0}), 100, false, 0, {}},
    };
    for (const auto& c : cases) {
        RayShapeHit h;
        // An assertion rather than an expectation, so a wrong hit result ends the test before h is
        // compared.
        ASSERT_EQ(engine::RaycastShape(c.shape, c.ray, c.maxDistance, &h), c.hit) << c.what;
        if (!c.hit) continue;
        EXPECT_NEAR(h.distance, c.distance, 1e-4f) << c.what;
        // The length of the difference catches a normal that is not of unit length as well as one
        // pointing the wrong way.
        EXPECT_NEAR(glm::distance(h.normal, c.normal), 0.0f, 1e-4f) << c.what;
    }
}
