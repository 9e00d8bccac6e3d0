// A 2D physics body on Box2D. The body sits at its transform's world x, y and z-rotation; a
// dynamic body writes its pose back to the transform after every physics step, and a transform
// moved by code carries the body with it. Lengths, forces and velocities are in world units (see
// Physics2D::lengthScale). Switching the component off takes the body and its colliders out of
// the simulation; switching it on again puts a fresh body (at rest) where the transform stands.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

class b2Body;

namespace engine {

class Collider2D;
class Physics2DSystem;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D final : public Component {
public:
    // Applied at every physics step.
    float mass = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    float gravityScale = 1.0f;
    bool fixedRotation = false;
    bool isBullet = false;  // continuous collision against other moving bodies
    // Box2D lets only dynamic bodies touch; with this a kinematic body also reports its
    // contacts with static and other kinematic ones (no push, reports only), so pockets turning
    // with a wheel still hear a ball that has come to rest.
    bool useFullKinematicContacts = false;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);

    glm::vec2 velocity() const;
    void SetVelocity(const glm::vec2& v);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);
    glm::vec2 position() const;
    float rotation() const;  // degrees
    void AddForce(const glm::vec2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(const glm::vec2& force, const glm::vec2& worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    bool IsAwake() const;
    void WakeUp();
    void Sleep();
    // True while the body is in the simulation.
    bool simulated() const { return body_ != nullptr; }

    b2Body* body() const { return body_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics2DSystem;
    friend class Collider2D;
    void CreateBody();
    void DestroyBody();
    void ApplySettings();
    void UpdateMass();
    void PullTransform();  // transform moved by code -> body
    void PushTransform();  // body -> transform

    b2Body* body_ = nullptr;
    Physics2DSystem* system_ = nullptr;
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    glm::vec2 writtenPosition_{0.0f};
    float writtenAngle_ = 0;
    float appliedMass_ = -1;
};

}  // namespace engine
