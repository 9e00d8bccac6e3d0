/*
 * Turns a collider's local values and transform into the world shape that queries test.
 * currentShape() calls RefreshShape() only when the kept shape is out of date; that hands a
 * computation to Shape(), which stores the result with its bounds. Enabling and disabling bump the
 * registry version, and disabling also tells the physics system.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Rigidbody* Collider::attachedRigidbody() const { return GetComponentInParent<Rigidbody>(); }

bool Collider::Raycast(const Ray& ray, RaycastHit* hit, float maxDistance) const {
    RayShapeHit h;
    const Ray unit(ray.origin, ray.direction);
    if (!RaycastShape(currentShape(), unit, maxDistance, &h)) return false;
    if (hit) {
        hit->distance = h.distance;
        hit->normal = h.normal;
        hit->point = unit.GetPoint(h.distance);
        hit->collider = const_cast<Collider*>(this);
    }
    return true;
}

void Collider::OnEnable() {
    ++s_registryVersion;
    if (World* w = World::Current()) PhysicsSystem::Ensure(*w);
}

void Collider::OnDisable() {
    ++s_registryVersion;
    // Looks the system up instead of ensuring it, so switching a collider off does not bring one
    // into the world.
    if (World* w = World::Current())
        if (auto* system = w->GetSystem<PhysicsSystem>()) system->ColliderGone(this);
}

void BoxCollider::RefreshShape() const {
    Shape([this] {
        const Transform* t = transform();
        // The absolute value keeps a mirrored scale from giving negative extents: size 2 at scale
        // -3 gives 3.
        const glm::vec3 half = glm::abs(size_ * t->lossyScale()) * 0.5f;
        return WorldShape::Box(t->TransformPoint(center()), t->rotation(), half);
    });
}

void SphereCollider::RefreshShape() const {
    Shape([this] {
        const Transform* t = transform();
        const glm::vec3 s = glm::abs(t->lossyScale());
        // Uneven scale takes the largest factor: radius 0.5 at scale (1, 2, 3) becomes 1.5.
        return WorldShape::Sphere(t->TransformPoint(center()), std::fabs(radius_) * std::max({s.x, s.y, s.z}));
    });
}

void CapsuleCollider::RefreshShape() const {
    Shape([this] {
        const Transform* t = transform();
        const int axis = std::clamp(direction_, 0, 2);
        const glm::vec3 s = glm::abs(t->lossyScale());
        const float r = std::fabs(radius_) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        // Held to at least the radius so that core below cannot be negative. Height 2 and radius
        // 0.5 at scale 1 give a core of 0.5; a height under the diameter gives a sphere.
        const float halfHeight = std::max(std::fabs(height_) * s[axis] * 0.5f, r);
        glm::vec3 localAxis(0.0f);
        localAxis[axis] = 1.0f;
        const glm::vec3 worldAxis = glm::normalize(t->rotation() * localAxis);
        const glm::vec3 c = t->TransformPoint(center());
        const float core = halfHeight - r;
        return WorldShape::Capsule(c - worldAxis * core, c + worldAxis * core, r);
    });
}

}  // namespace engine
