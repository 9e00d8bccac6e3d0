/*
 * Keeps a Box2D body in step with a component's transform and fields. CreateBody makes the body at
 * the transform's pose and takes over the colliders that belong to it; DestroyBody lets them go
 * again. Around a step the system calls PullTransform, ApplySettings and, for bodies that are not
 * static, PushTransform. writtenPosition_ and writtenAngle_ hold the pose on which both sides last
 * agreed, so a transform that differs was moved by code. Lengths are divided by the length scale
 * on the way into Box2D and multiplied on the way out.
 */
#include "engine/physics/2d/Rigidbody2D.h"

#include <box2d/box2d.h>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/2d/Collider2D.h"
#include "engine/physics/2d/Physics2DSystem.h"

namespace engine {
namespace {

constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 0.017453292519943295f;

b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

// The result is in radians between -pi and pi, however many turns the body has made.
float ZAngle(const Transform* t) {
    const glm::vec3 x = t->rotation() * glm::vec3(1, 0, 0);
    return std::atan2(x.y, x.x);
}

// A collider below a nested Rigidbody2D belongs to that one and is left out.
std::vector<Collider2D*> OwnColliders(const Rigidbody2D* body) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : body->gameObject()->GetComponentsInChildren<Collider2D>(true))
        if (c->GetComponentInParent<Rigidbody2D>() == body) out.push_back(c);
    return out;
}

}  // namespace

void Rigidbody2D::OnEnable() { CreateBody(); }
void Rigidbody2D::OnDisable() { DestroyBody(); }

void Rigidbody2D::OnDestroy() {
    if (gameObject()->IsDestroying()) return;
    // Without their body the colliders stay in the scene as static ones.
    for (Collider2D* c : OwnColliders(this))
        if (c->isActiveAndEnabled() && !c->IsDestroying()) {
            c->Detach();
            // Not Attach: this component is still found as the collider's nearest body, as
            // OwnColliders has just relied on.
            c->AttachStatic();
        }
}

void Rigidbody2D::CreateBody() {
    if (body_) return;
    World* w = World::Current();
    if (!w) return;
    system_ = &Physics2DSystem::Ensure(*w);
    const float s = system_->lengthScale();
    const glm::vec3 p = transform()->position();
    b2BodyDef def;
    def.type = ToBox2D(bodyType_);
    def.position.Set(p.x / s, p.y / s);
    def.angle = ZAngle(transform());
    def.linearDamping = linearDamping;
    def.angularDamping = angularDamping;
    def.gravityScale = gravityScale;
    def.fixedRotation = fixedRotation;
    def.bullet = isBullet;
    body_ = system_->box2d().CreateBody(&def);
    writtenPosition_ = glm::vec2(p.x, p.y);
    writtenAngle_ = def.angle;
    system_->AddBody(this);
    // Needs body_ to be set. The colliders may so far be static or on a body further up, so they
    // are detached before they attach here.
    for (Collider2D* c : OwnColliders(this))
        if (c->isActiveAndEnabled() && !c->IsDestroying()) {
            c->Detach();
            c->Attach();
        }
    appliedMass_ = -1;
    UpdateMass();
}

void Rigidbody2D::DestroyBody() {
    if (!body_ || !system_) return;
    // Box2D frees the fixtures together with their body, so the colliders must let go of them
    // first.
    for (Collider2D* c : OwnColliders(this))
        if (c->body_ == body_) c->Detach();
    system_->box2d().DestroyBody(body_);
    body_ = nullptr;
    system_->RemoveBody(this);
    // Comes last, so that receivers of the end reports find the body already gone.
    system_->FlushContacts();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (body_) {
        body_->SetType(ToBox2D(type));
        // SetType resets the mass data. No valid mass equals -1, so UpdateMass does not return
        // early and sets the mass again.
        appliedMass_ = -1;
        UpdateMass();
    }
}

void Rigidbody2D::ApplySettings() {
    if (body_->GetLinearDamping() != linearDamping) body_->SetLinearDamping(linearDamping);
    if (body_->GetAngularDamping() != angularDamping) body_->SetAngularDamping(angularDamping);
    if (body_->GetGravityScale() != gravityScale) body_->SetGravityScale(gravityScale);
    if (body_->IsBullet() != isBullet) body_->SetBullet(isBullet);
    if (body_->IsFixedRotation() != fixedRotation) {
        body_->SetFixedRotation(fixedRotation);  // resets the mass data
        appliedMass_ = -1;
    }
    UpdateMass();
}

void Rigidbody2D::UpdateMass() {
    if (!body_ || bodyType_ != RigidbodyType2D::Dynamic) return;
    if (appliedMass_ == mass) return;
    if (!(mass > 0)) {
        Log::Error(Log::Cat("Rigidbody2D on ", gameObject()->name, ": mass must be positive, not ", mass));
        // Writing the field back keeps the same error from being logged at the next step.
        mass = appliedMass_ > 0 ? appliedMass_ : 1.0f;
    }
    // Fixtures carry density 1; the body's mass is set as a whole, spread as their areas are.
    body_->ResetMassData();
    b2MassData md;
    body_->GetMassData(&md);
    if (md.mass > 0) {
        // A 2 by 1 box has mass 2 at density 1; for a mass of 5, k is 2.5 and the inertia grows by
        // the same factor.
        const float k = mass / md.mass;
        md.mass = mass;
        md.I *= k;
    } else {
        // There is no area to spread the mass over, as with edges alone. The mass sits at the
        // body's origin with an inertia of 0.05 per unit, so 0.1 for a mass of 2.
        md.mass = mass;
        md.center.SetZero();
        md.I = fixedRotation ? 0.0f : mass * 0.05f;
    }
    body_->SetMassData(&md);
    appliedMass_ = mass;
}

void Rigidbody2D::PullTransform() {
    const glm::vec3 p = transform()->position();
    const float angle = ZAngle(transform());
    if (glm::vec2(p.x, p.y) == writtenPosition_ && angle == writtenAngle_) return;
    const float s = system_->lengthScale();
    Physics2DSystem::WakeAround(body_);
    body_->SetTransform(b2Vec2(p.x / s, p.y / s), angle);
    if (bodyType_ != RigidbodyType2D::Static) body_->SetAwake(true);
    Physics2DSystem::WakeAround(body_);
    writtenPosition_ = glm::vec2(p.x, p.y);
    writtenAngle_ = angle;
}

void Rigidbody2D::PushTransform() {
    const float s = system_->lengthScale();
    const b2Vec2 bp = body_->GetPosition();
    Transform* t = transform();
    const glm::vec3 old = t->position();
    t->SetPosition(glm::vec3(bp.x * s, bp.y * s, old.z));
    const float angle = body_->GetAngle();
    // SetRotation puts a pure z turn in place of the whole rotation, so a tilt about x or y
    // survives only while the angle is unchanged.
    if (angle != writtenAngle_) t->SetRotation(glm::angleAxis(angle, glm::vec3(0, 0, 1)));
    // Read back what the transform holds, so float round trips do not look like moves by code.
    const glm::vec3 now = t->position();
    writtenPosition_ = glm::vec2(now.x, now.y);
    writtenAngle_ = ZAngle(t);
}

glm::vec2 Rigidbody2D::velocity() const {
    if (!body_) return glm::vec2(0.0f);
    const b2Vec2 v = body_->GetLinearVelocity();
    return glm::vec2(v.x, v.y) * system_->lengthScale();
}

void Rigidbody2D::SetVelocity(const glm::vec2& v) {
    if (!body_) return;
    const float s = system_->lengthScale();
    body_->SetLinearVelocity(b2Vec2(v.x / s, v.y / s));
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRadToDeg : 0.0f; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (body_) body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

// Reads the body, so a transform moved by code shows up here only once the next step has pulled it
// in.
glm::vec2 Rigidbody2D::position() const {
    if (!body_) {
        const glm::vec3 p = transform()->position();
        return glm::vec2(p.x, p.y);
    }
    const b2Vec2 p = body_->GetPosition();
    return glm::vec2(p.x, p.y) * system_->lengthScale();
}

// With a body the angle is not wrapped: two full turns read as 720.
float Rigidbody2D::rotation() const { return (body_ ? body_->GetAngle() : ZAngle(transform())) * kRadToDeg; }

void Rigidbody2D::AddForce(const glm::vec2& force, ForceMode2D mode) {
    if (!body_) return;
    const float s = system_->lengthScale();
    const b2Vec2 f(force.x / s, force.y / s);
    if (mode == ForceMode2D::Force) body_->ApplyForceToCenter(f, true);
    else body_->ApplyLinearImpulseToCenter(f, true);
}

void Rigidbody2D::AddForceAtPosition(const glm::vec2& force, const glm::vec2& point, ForceMode2D mode) {
    if (!body_) return;
    const float s = system_->lengthScale();
    const b2Vec2 f(force.x / s, force.y / s);
    const b2Vec2 at(point.x / s, point.y / s);
    if (mode == ForceMode2D::Force) body_->ApplyForce(f, at, true);
    else body_->ApplyLinearImpulse(f, at, true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    const float s = system_->lengthScale();
    // Torque is force times distance and so holds length twice: 20000 at a scale of 100 becomes 2,
    // while a force is divided only once.
    const float t = torque / (s * s);
    if (mode == ForceMode2D::Force) body_->ApplyTorque(t, true);
    else body_->ApplyAngularImpulse(t, true);
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }
void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}
// Box2D also clears the velocities and pending forces of a body that is put to sleep.
void Rigidbody2D::Sleep() {
    if (body_) body_->SetAwake(false);
}

}  // namespace engine
