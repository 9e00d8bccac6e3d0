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

    // One per collider of the list, kept from step to step.
    struct Entry {
        Collider* c;
        const WorldShape* shape;  // kept by the collider
        const Aabb* box;
        const Rigidbody* body;  // looked up once per change of the hierarchy or the list
        const GameObject* owner;
        std::uint64_t shapeStamp;  // the collider's shape as this step found it
        bool trigger;
        bool live;   // switched on and not being destroyed, its body detecting collisions
        bool moved;  // its shape or trigger flag changed since the last step
    };
    std::vector<Collider*> colliders_;
    std::uint64_t seenVersion_ = UINT64_MAX;
    std::uint64_t seenHierarchy_ = UINT64_MAX;
    std::uint64_t testedVersion_ = UINT64_MAX;  // the list entries_ were made from
    bool retestNext_ = true;
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> live_;            // the live entries
    std::vector<std::uint32_t> changed_;         // the live entries that changed
    std::vector<std::uint32_t> triggers_;        // the live entries that are triggers
    std::map<std::uint64_t, Contact> contacts_;  // ordered, so reports come in a stable order
};

}  // namespace engine
