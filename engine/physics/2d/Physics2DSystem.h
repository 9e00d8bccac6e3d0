// The 2D physics world (Box2D 2.4), stepped once per fixed step after the components'
// FixedUpdate. It keeps bodies and transforms in step, and after each step reports the contacts
// that began and ended to the components (TriggerReceiver2D) of both objects. Box2D is tuned for
// bodies of 0.1 to 10 units moving under about 100 units a second; `lengthScale` (world units per
// simulation unit) lets a scene laid out in pixels run in that range.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"

class b2World;
class b2Fixture;
class b2Body;

namespace engine {

class Collider2D;
class Rigidbody2D;

class Physics2DSystem : public WorldSystem {
public:
    static Physics2DSystem& Ensure(World& world);
    Physics2DSystem();
    ~Physics2DSystem() override;

    int order() const override { return -90; }
    void OnFixedStep(float dt) override;

    glm::vec2 gravity() const { return gravity_; }
    void SetGravity(const glm::vec2& g);
    float lengthScale() const { return lengthScale_; }
    // Only before the first body or collider exists (an error is logged otherwise).
    bool SetLengthScale(float worldUnitsPerSimulationUnit);
    int velocityIterations = 8;
    int positionIterations = 3;

    b2World& box2d() { return *world_; }
    // Collider of a fixture, empty if that collider is gone.
    static Collider2D* ColliderOf(const b2Fixture* fixture);
    // Box2D only updates contacts of awake bodies: a shape that appears, grows or is moved by
    // code wakes the bodies it now covers or used to touch, so they hear of it.
    static void WakeAround(b2Body* body);

    // Reports queued contact changes now (after a step, and when a body or collider leaves).
    void FlushContacts();

private:
    friend class Rigidbody2D;
    friend class Collider2D;
    class Listener;
    struct ContactChange {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        bool begin;
        bool sensor;
        glm::vec2 relativeVelocity;
    };
    void Queue(b2Fixture* a, b2Fixture* b, bool begin, bool sensor, const glm::vec2& relativeVelocity);
    void Queue(Collider2D* a, Collider2D* b, bool begin, bool sensor, const glm::vec2& relativeVelocity);
    void UpdateKinematicContacts();
    void EndKinematicContacts(const Collider2D* collider);
    void Report(Collider2D* self, Collider2D* other, const ContactChange& change);
    void AddBody(Rigidbody2D* body);
    void RemoveBody(Rigidbody2D* body);
    void AddStatic(Collider2D* collider);
    void RemoveStatic(Collider2D* collider);

    // Before the world: its gravity is built from this.
    glm::vec2 gravity_{0.0f, -9.81f};
    std::unique_ptr<b2World> world_;
    std::unique_ptr<Listener> listener_;
    float lengthScale_ = 1.0f;
    std::vector<Ref<Rigidbody2D>> bodies_;
    std::vector<Ref<Collider2D>> statics_;
    std::vector<Ref<Collider2D>> colliders_;
    std::vector<ContactChange> pending_;
    struct KinematicPair {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        bool sensor;
    };
    std::map<std::pair<std::uint64_t, std::uint64_t>, KinematicPair> kinematicPairs_;
    bool everPopulated_ = false;
};

}  // namespace engine
