/*
 * Runs scene queries by walking the physics system's whole collider list. Each collider first
 * passes Accepts, which checks its state, layer and trigger flag, and then the exact shape test.
 * Raycast is built on RaycastAll, and both overlap queries build a probe shape for Overlapping.
 * With no current world or no physics system, queries return empty results.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"

namespace engine {
namespace {

// Null covers both a missing world and a missing system; a query does not create either.
const std::vector<Collider*>* SceneColliders() {
    World* w = World::Current();
    if (!w) return nullptr;
    auto* s = w->GetSystem<PhysicsSystem>();
    return s ? &s->colliders() : nullptr;
}

bool Accepts(const Collider* c, int layerMask, QueryTriggerInteraction triggers) {
    if (!c->isActiveAndEnabled() || c->IsDestroying()) return false;
    if (!LayerMask(layerMask).Contains(c->gameObject()->layer)) return false;
    if (c->isTrigger) {
        if (triggers == QueryTriggerInteraction::Ignore) return false;
        // The world's setting is consulted only for UseGlobal; Collide lets triggers through
        // whatever it says.
        if (triggers == QueryTriggerInteraction::UseGlobal && !Physics::queriesHitTriggers()) return false;
    }
    return true;
}

std::vector<Collider*> Overlapping(const WorldShape& probe, int layerMask, QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    const auto* all = SceneColliders();
    if (!all) return out;
    const Aabb box = BoundsOf(probe);
    for (Collider* c : *all) {
        if (!Accepts(c, layerMask, triggers)) continue;
        // This call must come before lastBounds() below: it brings the shape and its box up to
        // date together, while lastBounds() returns the box as it stands. The cheap box test then
        // spares most distant pairs the exact one.
        const WorldShape& s = c->currentShape();
        if (box.Overlaps(c->lastBounds()) && ShapesOverlap(probe, s)) out.push_back(c);
    }
    return out;
}

}  // namespace

bool Physics::queriesHitTriggers() {
    World* w = World::Current();
    auto* s = w ? w->GetSystem<PhysicsSystem>() : nullptr;
    return s ? s->queriesHitTriggers : true;
}

// Unlike the getter, this adds the system if needed, since the setting is stored there.
void Physics::SetQueriesHitTriggers(bool hit) {
    if (World* w = World::Current()) PhysicsSystem::Ensure(*w).queriesHitTriggers = hit;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    const auto* all = SceneColliders();
    const Ray unit(ray.origin, ray.direction);
    // A zero direction or NaN distance would be refused for each collider anyway; checking here
    // skips the walk.
    if (!all || glm::dot(unit.direction, unit.direction) < 0.5f || std::isnan(maxDistance)) return hits;
    for (Collider* c : *all) {
        if (!Accepts(c, layerMask, triggers)) continue;
        RaycastHit h;
        if (c->Raycast(unit, &h, maxDistance)) hits.push_back(h);
    }
    // The stable sort keeps hits at equal distance in the order of the collider list.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& x, const RaycastHit& y) { return x.distance < y.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit* hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // Gathers and sorts every hit to return the first, so it costs as much as RaycastAll. With no
    // hits, the caller's hit is left untouched.
    auto hits = RaycastAll(ray, maxDistance, layerMask, triggers);
    if (hits.empty()) return false;
    if (hit) *hit = hits.front();
    return true;
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit* hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

// The sign of the radius is dropped when the probe is built, so -2 acts as 2.
std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return Overlapping(WorldShape::Sphere(center, radius), layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                           const glm::quat& orientation, int layerMask,
                                           QueryTriggerInteraction triggers) {
    // Box() normalizes the orientation and takes absolute half extents, so callers need do
    // neither.
    return Overlapping(WorldShape::Box(center, orientation, halfExtents), layerMask, triggers);
}

}  // namespace engine
