// What a component implements to hear about 2D contacts on its object (or on colliders of the
// Rigidbody2D it sits on). Sensor (trigger) contacts call the trigger pair, solid contacts the
// collision pair; each begin and end is reported once, after the physics step that saw it, and an
// end is also reported when a collider or body leaves the simulation while touching.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Object.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct Collision2D {
    Ref<Collider2D> collider;       // the other object's collider
    Ref<Collider2D> otherCollider;  // this object's collider
    glm::vec2 relativeVelocity{0.0f};
};

class TriggerReceiver2D {
public:
    virtual ~TriggerReceiver2D() = default;
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

}  // namespace engine
