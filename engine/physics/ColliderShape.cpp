/*
 * Builds world-space boxes and capsules and answers three questions about them: their axis-aligned
 * bounds, whether two overlap, and where a ray enters one. Box tests move points into the box's
 * own frame, where a slab test does the clipping; capsule tests reduce to distances from a core
 * segment compared with a radius. ShapesOverlap and RaycastShape pick the routine by kind. The
 * maths leans on what the factory functions establish: orthonormal box axes, and non-negative half
 * extents and radii.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kEpsilon = 1e-7f;

// The transpose serves as the inverse rotation, which holds only while the axes are orthonormal.
glm::vec3 ToBoxLocal(const WorldShape& box, const glm::vec3& p) { return glm::transpose(box.axes) * (p - box.center); }

// Zero for a point inside or on the box, since each negative excess is clamped away before the
// length is taken.
float PointAabbDistance(const glm::vec3& local, const glm::vec3& half) {
    return glm::length(glm::max(glm::abs(local) - half, glm::vec3(0.0f)));
}

// Slab test against the box [-half, half] in its own frame. Returns entry and exit parameters.
bool SlabInterval(const glm::vec3& o, const glm::vec3& d, const glm::vec3& half, float* tEnter, float* tExit,
                  int* enterAxis) {
    float t0 = -std::numeric_limits<float>::infinity();
    float t1 = std::numeric_limits<float>::infinity();
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this slab: dividing would blow up, and the line is either between the two
        // faces all along or never.
        if (std::fabs(d[i]) < kEpsilon) {
            if (o[i] < -half[i] || o[i] > half[i]) return false;
            continue;
        }
        float near = (-half[i] - o[i]) / d[i];
        float far = (half[i] - o[i]) / d[i];
        if (near > far) std::swap(near, far);
        // The last slab entered decides the face that is struck; on a tie the earlier axis keeps
        // it.
        if (near > t0) {
            t0 = near;
            axis = i;
        }
        t1 = std::min(t1, far);
        if (t0 > t1) return false;
    }
    *tEnter = t0;
    *tExit = t1;
    *enterAxis = axis;
    return true;
}

// Solves the quadratic with its leading coefficient taken as 1, so d must be unit length. A start
// inside gives t = 0.
bool RaySphere(const glm::vec3& o, const glm::vec3& d, const glm::vec3& c, float r, float* t) {
    const glm::vec3 m = o - c;
    const float b = glm::dot(m, d);
    const float cc = glm::dot(m, m) - r * r;
    // Outside and heading away from the centre: both roots lie behind the origin.
    if (cc > 0 && b > 0) return false;
    const float disc = b * b - cc;
    if (disc < 0) return false;
    *t = std::max(0.0f, -b - std::sqrt(disc));
    return true;
}

bool RayBox(const WorldShape& box, const Ray& ray, float maxDistance, RayShapeHit* hit) {
    const glm::mat3 toLocal = glm::transpose(box.axes);
    const glm::vec3 o = toLocal * (ray.origin - box.center);
    const glm::vec3 d = toLocal * ray.direction;
    if (glm::all(glm::lessThanEqual(glm::abs(o), box.halfExtents))) return false;  // starts inside
    float t0, t1;
    int axis;
    if (!SlabInterval(o, d, box.halfExtents, &t0, &t1, &axis) || axis < 0) return false;
    // A negative entry here means the box lies behind, as starts inside were turned away above.
    if (t0 < 0 || t0 > maxDistance) return false;
    hit->distance = t0;
    // The struck face looks against the ray: moving along +x locally enters through the -x face,
    // so the normal is minus that axis.
    hit->normal = box.axes[axis] * (d[axis] > 0 ? -1.0f : 1.0f);
    return true;
}

// Takes the nearest entry among the two end spheres and the cylinder side. A sphere entry buried
// within the cylinder needs no special check, because the side is then reached earlier and wins.
bool RayCapsule(const WorldShape& cap, const Ray& ray, float maxDistance, RayShapeHit* hit) {
    const glm::vec3& o = ray.origin;
    const glm::vec3& d = ray.direction;
    const float r = cap.radius;
    const glm::vec3 onCore = ClosestPointOnSegment(o, cap.a, cap.b);
    if (glm::length(o - onCore) <= r) return false;  // starts inside

    float best = std::numeric_limits<float>::infinity();
    glm::vec3 bestNormal{0.0f};
    auto consider = [&](float t, const glm::vec3& normal) {
        if (t >= 0 && t < best) {
            best = t;
            bestNormal = normal;
        }
    };
    float t;
    if (RaySphere(o, d, cap.a, r, &t)) consider(t, glm::normalize(o + d * t - cap.a));
    if (RaySphere(o, d, cap.b, r, &t)) consider(t, glm::normalize(o + d * t - cap.b));

    const glm::vec3 axis = cap.b - cap.a;
    const float len = glm::length(axis);
    if (len > kEpsilon) {
        const glm::vec3 u = axis / len;
        const glm::vec3 m = o - cap.a;
        // Removing the part along the axis turns the infinite cylinder into a circle in a plane.
        const glm::vec3 dp = d - glm::dot(d, u) * u;
        const glm::vec3 mp = m - glm::dot(m, u) * u;
        const float A = glm::dot(dp, dp);
        const float B = 2 * glm::dot(mp, dp);
        const float C = glm::dot(mp, mp) - r * r;
        const float disc = B * B - 4 * A * C;
        if (A > kEpsilon && disc >= 0) {
            const float tc = (-B - std::sqrt(disc)) / (2 * A);
            // Position along the core of the side hit; beyond either end only the spheres count.
            const float s = glm::dot(m + d * tc, u);
            if (s >= 0 && s <= len) consider(tc, glm::normalize(mp + dp * tc));
        }
    }
    if (best > maxDistance) return false;
    hit->distance = best;
    hit->normal = bestNormal;
    return true;
}

// Separating axis test over six face normals and nine edge cross products; one gap proves the
// boxes apart.
bool BoxBox(const WorldShape& A, const WorldShape& B) {
    const glm::vec3 t = B.center - A.center;
    auto separated = [&](const glm::vec3& axis) {
        const float len2 = glm::dot(axis, axis);
        if (len2 < 1e-10f) return false;  // parallel edges: covered by the face axes
        float ra = 0, rb = 0;
        for (int k = 0; k < 3; ++k) {
            ra += A.halfExtents[k] * std::fabs(glm::dot(A.axes[k], axis));
            rb += B.halfExtents[k] * std::fabs(glm::dot(B.axes[k], axis));
        }
        // The cross products are not normalised, so the tolerance is scaled by the axis length to
        // match the other terms.
        return std::fabs(glm::dot(t, axis)) > ra + rb + 1e-6f * std::sqrt(len2);
    };
    for (int i = 0; i < 3; ++i)
        if (separated(A.axes[i]) || separated(B.axes[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(glm::cross(A.axes[i], B.axes[j]))) return false;
    return true;
}

}  // namespace

WorldShape WorldShape::Box(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& halfExtents) {
    WorldShape s;
    s.kind = Kind::Box;
    s.center = center;
    // Normalising first keeps the axes orthonormal even for a drifted quaternion.
    s.axes = glm::mat3_cast(glm::normalize(rotation));
    s.halfExtents = glm::abs(halfExtents);
    return s;
}

WorldShape WorldShape::Sphere(const glm::vec3& center, float radius) { return Capsule(center, center, radius); }

WorldShape WorldShape::Capsule(const glm::vec3& a, const glm::vec3& b, float radius) {
    WorldShape s;
    s.kind = Kind::Capsule;
    s.a = a;
    s.b = b;
    s.center = (a + b) * 0.5f;
    s.radius = std::fabs(radius);
    return s;
}

Aabb BoundsOf(const WorldShape& s) {
    if (s.kind == WorldShape::Kind::Box) {
        glm::vec3 ext{0.0f};
        // Sums each axis's reach per world direction. Half extents of 1 turned 45 degrees about z
        // reach about 0.707 + 0.707 = 1.414 along x.
        for (int k = 0; k < 3; ++k) ext += glm::abs(s.axes[k]) * s.halfExtents[k];
        return {s.center - ext, s.center + ext};
    }
    const glm::vec3 r(s.radius);
    return {glm::min(s.a, s.b) - r, glm::max(s.a, s.b) + r};
}

glm::vec3 ClosestPointOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A sphere's core has no length; returning early avoids dividing by zero.
    if (len2 < kEpsilon) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

float SegmentSegmentDistanceSquared(const glm::vec3& p1, const glm::vec3& q1, const glm::vec3& p2,
                                    const glm::vec3& q2) {
    const glm::vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= kEpsilon && e <= kEpsilon) {
        s = t = 0;
    } else if (a <= kEpsilon) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kEpsilon) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments have no unique closest pair, so s starts at 0 and t follows from
            // it.
            s = denom > kEpsilon ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Once t is clamped to an end, s must be solved again for that end point.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const glm::vec3 diff = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(diff, diff);
}

float SegmentBoxDistance(const glm::vec3& a, const glm::vec3& b, const WorldShape& box) {
    const glm::vec3 la = ToBoxLocal(box, a), lb = ToBoxLocal(box, b);
    const glm::vec3 d = lb - la;
    float t0, t1;
    int axis;
    // The line's inside range must meet 0..1, the part the segment covers.
    if (SlabInterval(la, d, box.halfExtents, &t0, &t1, &axis) && t1 >= 0 && t0 <= 1) return 0;
    // The distance from a point moving along the segment to a convex set is convex in the
    // parameter, so a ternary search finds its minimum.
    float lo = 0, hi = 1;
    // Each round keeps two thirds of the range, so 60 rounds shrink it below float precision.
    for (int i = 0; i < 60; ++i) {
        const float m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
        if (PointAabbDistance(la + d * m1, box.halfExtents) <= PointAabbDistance(la + d * m2, box.halfExtents)) hi = m2;
        else lo = m1;
    }
    return PointAabbDistance(la + d * ((lo + hi) * 0.5f), box.halfExtents);
}

bool ShapesOverlap(const WorldShape& s1, const WorldShape& s2) {
    using K = WorldShape::Kind;
    if (s1.kind == K::Box && s2.kind == K::Box) return BoxBox(s1, s2);
    if (s1.kind == K::Box) return SegmentBoxDistance(s2.a, s2.b, s1) <= s2.radius;
    if (s2.kind == K::Box) return SegmentBoxDistance(s1.a, s1.b, s2) <= s1.radius;
    const float r = s1.radius + s2.radius;
    // Comparing squares avoids a root; radii 1 and 2 with centres 3 apart give 9 <= 9, an overlap.
    return SegmentSegmentDistanceSquared(s1.a, s1.b, s2.a, s2.b) <= r * r;
}

bool RaycastShape(const WorldShape& s, const Ray& ray, float maxDistance, RayShapeHit* hit) {
    // The negated comparison also rejects a NaN distance; the second test rejects a zero
    // direction. The direction is not normalised here.
    if (!(maxDistance >= 0) || glm::dot(ray.direction, ray.direction) < 0.5f) return false;
    RayShapeHit local;
    const bool ok =
        s.kind == WorldShape::Kind::Box ? RayBox(s, ray, maxDistance, &local) : RayCapsule(s, ray, maxDistance, &local);
    if (ok && hit) *hit = local;
    return ok;
}

}  // namespace engine
