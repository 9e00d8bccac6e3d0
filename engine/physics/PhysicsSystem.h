// Runs the 3D triggers once per fixed step: every enabled trigger collider is tested against every
// other enabled collider (triggers included) and each change is reported once, as
// OnTriggerEnter(other) / OnTriggerExit(other) on every enabled component of both objects (and of
// their Rigidbody's object). A collider that goes away while inside reports its exits at once,
// so no partner ever hears of a destroyed collider later. Also the home of the scene's collider
// list that ray casts and overlap queries read.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

class PhysicsSystem : public WorldSystem {
public:
    // The world's physics system, added if missing. Use this rather than AddSystem so that the
    // game and the first collider never bring two.
    static PhysicsSystem& Ensure(World& world);

    int order() const override { return -100; }
    void OnFixedStep(float dt) override;

    // Trigger tests now (the fixed step calls this).
    void UpdateTriggers();
    // Every collider enabled in an active object, in scene order.
    const std::vector<Collider*>& colliders();
    bool queriesHitTriggers = true;

    // Called by a collider that is switched off or destroyed.
    void ColliderGone(Collider* collider);
    // Pairs touching now, for tests and the automation console.
    std::size_t ContactCount() const { return contacts_.size(); }

private:
    struct Contact {
        Ref<Collider> a;
        Ref<Collider> b;
    };
    void RefreshColliders();
    void Report(Collider* self, Collider* other, bool enter);
    void ReportBoth(Collider* a, Collider* b, bool enter);

    struct Entry {
        Collider* c;
        const WorldShape* shape;  // kept by the collider
        const Aabb* box;
        const Rigidbody* body;
        const GameObject* owner;
        bool trigger;
        bool moved;  // its shape or trigger flag changed since the last step
    };
    // What the last step found of each collider of the list.
    struct Seen {
        std::uint64_t shapeStamp = 0;
        bool trigger = false;
        bool live = false;
    };
    std::vector<Collider*> colliders_;
    std::vector<const Rigidbody*> bodies_;  // each collider's body, looked up once per change
    std::uint64_t seenVersion_ = UINT64_MAX;
    std::uint64_t seenHierarchy_ = UINT64_MAX;
    std::vector<Entry> live_;  // reused from step to step
    std::vector<std::uint32_t> changed_;   // the live_ entries that moved
    std::vector<std::uint32_t> triggers_;  // the live_ entries that are triggers
    std::vector<Seen> seen_;              // one per entry of colliders_
    std::uint64_t testedVersion_ = UINT64_MAX;  // the list seen_ belongs to
    std::map<std::uint64_t, Contact> contacts_;  // ordered, so reports come in a stable order
};

}  // namespace engine
