/*
 * Turns collider components into Box2D fixtures and keeps those fixtures matching the transform,
 * shape and material. The subclasses describe their shape in local units through Shapes();
 * BodyShapes() carries it into the body's frame and Box2D's units, and Build() or UpdateInPlace()
 * writes it to the fixtures. A collider sits on the body of the rigidbody above it or, without
 * one, on a static body it owns, and ownBody_ tells the two cases apart. Sync() compares a numeric
 * signature with that of the last build, so unchanged colliders cost no fixture work. The system
 * and body must be set before shapes are worked out.
 */
#include "engine/physics/2d/Collider2D.h"

#include <box2d/box2d.h>
#include <algorithm>
#include <cmath>

#include "engine/core/ConvexHull.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/2d/Physics2DSystem.h"
#include "engine/physics/2d/Rigidbody2D.h"

namespace engine {
namespace {

// The direction of the turned x axis seen in the XY plane, in radians: a quarter turn about z
// sends it to (0, 1, 0), which gives pi/2.
float ZAngle(const Transform* t) {
    const glm::vec3 x = t->rotation() * glm::vec3(1, 0, 0);
    return std::atan2(x.y, x.x);
}

glm::vec2 Rotate(const glm::vec2& v, float a) {
    const float c = std::cos(a), s = std::sin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Shoelace sum, positive for counter-clockwise corners: the unit square adds up to 2 and gives 1.
// A clockwise hull would come out negative and fail the callers' minimum area.
float Area(const std::vector<glm::vec2>& hull) {
    float a = 0;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const glm::vec2& p = hull[i];
        const glm::vec2& q = hull[(i + 1) % hull.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return a * 0.5f;
}

// The tolerance grows with the value: 0.00001 at 0, about 0.001 at 100. Rounding in the relative
// pose thus causes no rebuild, while slow drift is still noticed, since the comparison is with the
// last build and not the last step.
bool NearlyEqual(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i] - b[i]) > 1e-5f * (1.0f + std::fabs(a[i]))) return false;
    return true;
}

// Slot index in the upper 32 bits, generation below: slot 2 with generation 5 gives 0x200000005.
std::uintptr_t KeyOf(const Collider2D* c) {
    return (static_cast<std::uintptr_t>(c->SlotIndex()) << 32) | c->Generation();
}

}  // namespace

Rigidbody2D* Collider2D::attachedRigidbody() const { return GetComponentInParent<Rigidbody2D>(); }

void Collider2D::OnEnable() { Attach(); }

void Collider2D::OnDisable() {
    Physics2DSystem* s = system_;
    Detach();
    // Destroying fixtures makes Box2D end their contacts, so the flush has to follow Detach.
    if (s) s->FlushContacts();
}

void Collider2D::Register() {
    auto& list = system_->colliders_;
    if (std::none_of(list.begin(), list.end(), [this](const Ref<Collider2D>& r) { return r.Get() == this; }))
        list.emplace_back(this);
}

// Does nothing when already attached. Bodies and fixtures cannot be created while Box2D is
// stepping its world, so this has to run outside the step.
void Collider2D::Attach() {
    if (body_) return;
    World* w = World::Current();
    if (!w) return;
    system_ = &Physics2DSystem::Ensure(*w);
    if (Rigidbody2D* rb = attachedRigidbody()) {
        if (!rb->body_) return;  // out of the simulation with its body; it attaches us when it comes back
        body_ = rb->body_;
        Register();
        Build(BodyShapes());
        // Creating fixtures makes Box2D recompute the body's mass from their density, so the
        // rigidbody's mass is updated after Build; -1 matches no real mass.
        rb->appliedMass_ = -1;
        rb->UpdateMass();
        return;
    }
    AttachStatic();
}

void Collider2D::AttachStatic() {
    if (body_) return;
    World* w = World::Current();
    if (!w) return;
    system_ = &Physics2DSystem::Ensure(*w);
    const float s = system_->lengthScale();
    const glm::vec3 p = transform()->position();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(p.x / s, p.y / s);
    def.angle = ZAngle(transform());
    ownBody_ = system_->box2d().CreateBody(&def);
    // Both pointers are set before BodyShapes(), which takes the collider's own transform as the
    // frame once ownBody_ is there.
    body_ = ownBody_;
    // Kept in world units, unlike the body's position: with a length scale of 2, x = 6 is noted as
    // 6 while the body stands at 3.
    writtenPosition_ = glm::vec2(p.x, p.y);
    writtenAngle_ = def.angle;
    system_->AddStatic(this);
    Register();
    Build(BodyShapes());
}

// Safe to repeat, as a detached collider has no body_. The fixtures go before an owned body,
// because DestroyBody frees whatever is still on it and would leave fixtures_ dangling. system_
// stays set, so later queries find an empty fixture list.
void Collider2D::Detach() {
    if (!system_ || !body_) return;
    system_->EndKinematicContacts(this);
    Rigidbody2D* rb = ownBody_ ? nullptr : attachedRigidbody();
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    fixtures_.clear();
    builtSignature_.clear();
    if (ownBody_) {
        system_->box2d().DestroyBody(ownBody_);
        ownBody_ = nullptr;
        system_->RemoveStatic(this);
    }
    body_ = nullptr;
    // Entries whose collider is gone are swept out along with this one.
    std::erase_if(system_->colliders_, [this](const Ref<Collider2D>& r) { return !r || r.Get() == this; });
    if (rb && rb->body_) {
        rb->appliedMass_ = -1;
        rb->UpdateMass();
    }
}

std::vector<Collider2D::BodyShape> Collider2D::BodyShapes() const {
    const float s = system_->lengthScale();
    const Transform* self = transform();
    const Transform* frame = ownBody_ ? self : (attachedRigidbody() ? attachedRigidbody()->transform() : self);
    const glm::vec3 scale3 = self->lossyScale();
    const glm::vec2 scale(scale3.x, scale3.y);
    float relAngle = 0;
    glm::vec2 relPos(0.0f);
    if (frame != self) {
        const float frameAngle = ZAngle(frame);
        relAngle = ZAngle(self) - frameAngle;
        const glm::vec3 d = self->position() - frame->position();
        // The offset is turned back into the frame's axes: with the frame at (10, 0) turned a
        // quarter and the collider at (10, 2), d is (0, 2) and relPos is (2, 0).
        relPos = Rotate(glm::vec2(d.x, d.y), -frameAngle);
    }
    std::vector<BodyShape> out;
    for (const ShapeSpec& spec : Shapes()) {
        BodyShape b{spec.kind, {}, 0};
        // Scale comes first, along the collider's own axes, then the turn and offset into the
        // body's frame, and the length scale last.
        for (const glm::vec2& p : spec.points) b.points.push_back((Rotate(p * scale, relAngle) + relPos) / s);
        // A circle cannot become an ellipse, so the larger axis counts: radius 0.5 under scale (2,
        // -3) becomes 1.5 before the division.
        b.radius = spec.radius * std::max(std::fabs(scale.x), std::fabs(scale.y)) / s;
        out.push_back(std::move(b));
    }
    return out;
}

// Whatever affects a fixture must be listed here, or Sync() will not notice it changing. Kind and
// corner count precede the points so that differently divided shapes do not look alike. A plain
// circle gives eight numbers: kind, 1, x, y, radius, trigger, friction, bounciness.
std::vector<float> Collider2D::Signature(const std::vector<BodyShape>& shapes) const {
    std::vector<float> sig;
    for (const auto& b : shapes) {
        sig.push_back(static_cast<float>(b.kind));
        sig.push_back(static_cast<float>(b.points.size()));
        for (const auto& p : b.points) {
            sig.push_back(p.x);
            sig.push_back(p.y);
        }
        sig.push_back(b.radius);
    }
    sig.push_back(isTrigger ? 1.0f : 0.0f);
    // The fallbacks 0.4 and 0 must stay the same as in Build() and UpdateInPlace().
    sig.push_back(sharedMaterial ? sharedMaterial->friction : 0.4f);
    sig.push_back(sharedMaterial ? sharedMaterial->bounciness : 0.0f);
    return sig;
}

// Starts over with new fixtures, which ends the contacts of the old ones. A shape that cannot be
// built is logged and skipped, and the others are still made.
void Collider2D::Build(const std::vector<BodyShape>& shapes) {
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    fixtures_.clear();
    b2FixtureDef def;
    def.density = 1.0f;
    def.friction = sharedMaterial ? sharedMaterial->friction : 0.4f;
    def.restitution = sharedMaterial ? sharedMaterial->bounciness : 0.0f;
    def.isSensor = isTrigger;
    def.userData.pointer = KeyOf(this);
    const std::string& who = gameObject()->name;
    for (const auto& b : shapes) {
        switch (b.kind) {
            case ShapeSpec::Kind::Circle: {
                // Written as a negated comparison so that a NaN radius is refused too.
                if (!(b.radius > 0) || b.points.empty()) {
                    Log::Error(Log::Cat("Circle collider on ", who, " needs a positive radius"));
                    continue;
                }
                b2CircleShape c;
                c.m_p.Set(b.points[0].x, b.points[0].y);
                c.m_radius = b.radius;
                // A pointer to a local is enough, as CreateFixture clones the shape.
                def.shape = &c;
                fixtures_.push_back(body_->CreateFixture(&def));
                break;
            }
            case ShapeSpec::Kind::Polygon: {
                // Concave outlines are filled in: an L of six corners becomes a hull of five. The
                // least area is that of a square two slops wide.
                const auto hull = ConvexHull(b.points);
                if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices ||
                    Area(hull) < 4 * b2_linearSlop * b2_linearSlop) {
                    Log::Error(Log::Cat("Polygon collider on ", who, " needs 3 to ", b2_maxPolygonVertices,
                                        " corners around a real area"));
                    continue;
                }
                std::vector<b2Vec2> v;
                v.reserve(hull.size());
                for (const auto& p : hull) v.emplace_back(p.x, p.y);
                b2PolygonShape poly;
                poly.Set(v.data(), static_cast<int32>(v.size()));
                def.shape = &poly;
                fixtures_.push_back(body_->CreateFixture(&def));
                break;
            }
            case ShapeSpec::Kind::Edge: {
                // One fixture per segment, so five points make four. Writing i + 1 < size keeps an
                // empty list from wrapping below zero.
                for (std::size_t i = 0; i + 1 < b.points.size(); ++i) {
                    const glm::vec2 p = b.points[i], q = b.points[i + 1];
                    if (glm::length(q - p) < b2_linearSlop) continue;
                    b2EdgeShape e;
                    e.SetTwoSided(b2Vec2(p.x, p.y), b2Vec2(q.x, q.y));
                    def.shape = &e;
                    fixtures_.push_back(body_->CreateFixture(&def));
                }
                break;
            }
        }
    }
    // Stored even when a shape was refused, so its error is logged again only after something
    // changes.
    builtSignature_ = Signature(shapes);
    Physics2DSystem::WakeAround(body_);
}

// Checks everything before writing anything, so a false return leaves the fixtures untouched for
// Build().
bool Collider2D::UpdateInPlace(const std::vector<BodyShape>& shapes) {
    // Only when every shape keeps its kind and corner count, so that contacts carry on (a wheel
    // whose radius shrinks every step must not end and restart its contacts each time).
    std::size_t expected = 0;
    for (const auto& b : shapes) {
        // One edge shape spans several fixtures, so shapes and fixtures could not be paired by
        // index.
        if (b.kind == ShapeSpec::Kind::Edge) return false;
        ++expected;
    }
    // Build() adds one fixture per circle or polygon in order, so equal counts mean shape i
    // belongs to fixture i; a refused shape makes the counts differ.
    if (expected != fixtures_.size()) return false;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        b2Shape* shape = fixtures_[i]->GetShape();
        const BodyShape& b = shapes[i];
        if (b.kind == ShapeSpec::Kind::Circle) {
            if (shape->GetType() != b2Shape::e_circle || !(b.radius > 0) || b.points.empty()) return false;
        } else {
            const auto hull = ConvexHull(b.points);
            if (shape->GetType() != b2Shape::e_polygon || hull.size() < 3 || hull.size() > b2_maxPolygonVertices ||
                static_cast<int>(hull.size()) != static_cast<b2PolygonShape*>(shape)->m_count ||
                Area(hull) < 4 * b2_linearSlop * b2_linearSlop)
                return false;
        }
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        b2Fixture* f = fixtures_[i];
        const BodyShape& b = shapes[i];
        if (b.kind == ShapeSpec::Kind::Circle) {
            auto* c = static_cast<b2CircleShape*>(f->GetShape());
            c->m_p.Set(b.points[0].x, b.points[0].y);
            c->m_radius = b.radius;
        } else {
            std::vector<b2Vec2> v;
            for (const auto& p : ConvexHull(b.points)) v.emplace_back(p.x, p.y);
            static_cast<b2PolygonShape*>(f->GetShape())->Set(v.data(), static_cast<int32>(v.size()));
        }
        f->SetSensor(isTrigger);
        f->SetFriction(sharedMaterial ? sharedMaterial->friction : 0.4f);
        f->SetRestitution(sharedMaterial ? sharedMaterial->bounciness : 0.0f);
    }
    body_->SetTransform(body_->GetPosition(), body_->GetAngle());  // refreshes the broad phase
    Physics2DSystem::WakeAround(body_);
    builtSignature_ = Signature(shapes);
    return true;
}

// A child moved relative to its rigidbody changes the signature. A collider on its own static body
// is its own frame, so moving or turning it changes nothing here, but scaling does.
void Collider2D::Sync() {
    if (!body_) return;
    const auto shapes = BodyShapes();
    if (NearlyEqual(Signature(shapes), builtSignature_)) return;
    if (!UpdateInPlace(shapes)) Build(shapes);
    if (!ownBody_)
        if (Rigidbody2D* rb = attachedRigidbody()) {
            rb->appliedMass_ = -1;
            rb->UpdateMass();
        }
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    if (!body_) return false;
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        // Box2D keeps a contact as soon as the bounding boxes overlap, so its existence alone does
        // not mean touching.
        if (!c->IsTouching()) continue;
        const Collider2D* a = Physics2DSystem::ColliderOf(c->GetFixtureA());
        const Collider2D* b = Physics2DSystem::ColliderOf(c->GetFixtureB());
        // Either collider may be fixture A, so both orders are tried.
        if ((a == this && b == &other) || (a == &other && b == this)) return true;
    }
    return false;
}

// The Sync() may rebuild fixtures, so this must not be called during Box2D's step. Edges enclose
// nothing, and their test is false for every point.
bool Collider2D::OverlapPoint(const glm::vec2& worldPoint) const {
    if (!system_) return false;
    const_cast<Collider2D*>(this)->Sync();  // settings made since the last step count
    const float s = system_->lengthScale();
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(b2Vec2(worldPoint.x / s, worldPoint.y / s))) return true;
    return false;
}

std::vector<Collider2D::ShapeSpec> CircleCollider2D::Shapes() const {
    return {{ShapeSpec::Kind::Circle, {offset}, radius}};
}

std::vector<Collider2D::ShapeSpec> BoxCollider2D::Shapes() const {
    // A negative size gives the same box as a positive one: size (-2, 4) at offset (1, 0) spans
    // (0, -2) to (2, 2).
    const glm::vec2 h = glm::abs(size) * 0.5f;
    return {{ShapeSpec::Kind::Polygon,
             {offset + glm::vec2(-h.x, -h.y), offset + glm::vec2(h.x, -h.y), offset + glm::vec2(h.x, h.y),
              offset + glm::vec2(-h.x, h.y)},
             0}};
}

std::vector<Collider2D::ShapeSpec> PolygonCollider2D::Shapes() const {
    ShapeSpec s{ShapeSpec::Kind::Polygon, {}, 0};
    for (const auto& p : points) s.points.push_back(p + offset);
    return {s};
}

std::vector<Collider2D::ShapeSpec> EdgeCollider2D::Shapes() const {
    ShapeSpec s{ShapeSpec::Kind::Edge, {}, 0};
    for (const auto& p : points) s.points.push_back(p + offset);
    // Repeating the first point closes the loop: three points become four, giving three segments.
    // With two points it would only double the same segment.
    if (loop && points.size() > 2) s.points.push_back(points.front() + offset);
    return {s};
}

}  // namespace engine
