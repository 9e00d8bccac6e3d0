/*
 * Drives a Box2D world from engine components and turns its contacts into calls on
 * TriggerReceiver2D components. A fixed step copies moved transforms, shapes and settings into the
 * world, steps it, writes poses back and then reports contact changes. Those come from Box2D's
 * listener and from a separate overlap test for kinematic bodies; both go through Queue into
 * pending_, which FlushContacts empties. Lists and queued changes hold Refs, so a component
 * destroyed in between reads as empty.
 */
#include "engine/physics/2d/Physics2DSystem.h"

#include <box2d/box2d.h>
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/2d/Collider2D.h"
#include "engine/physics/2d/Rigidbody2D.h"
#include "engine/physics/2d/TriggerReceiver2D.h"

namespace engine {

// Box2D can call this in the middle of Step, while the world is locked and bodies cannot be
// created or destroyed, so it just queues the change; game code runs later, from FlushContacts.
class Physics2DSystem::Listener : public b2ContactListener {
public:
    explicit Listener(Physics2DSystem& s) : system_(s) {}
    void BeginContact(b2Contact* c) override { Forward(c, true); }
    void EndContact(b2Contact* c) override { Forward(c, false); }

private:
    void Forward(b2Contact* c, bool begin) {
        b2Fixture* a = c->GetFixtureA();
        b2Fixture* b = c->GetFixtureB();
        const b2Vec2 va = a->GetBody()->GetLinearVelocity();
        const b2Vec2 vb = b->GetBody()->GetLinearVelocity();
        // Velocity of b as seen from a, back in world units: with a at rest, b falling at 3
        // simulation units a second and a length scale of 100, this is (0, -300).
        const glm::vec2 rel = glm::vec2(vb.x - va.x, vb.y - va.y) * system_.lengthScale_;
        system_.Queue(a, b, begin, a->IsSensor() || b->IsSensor(), rel);
    }
    Physics2DSystem& system_;
};

Physics2DSystem& Physics2DSystem::Ensure(World& world) {
    if (auto* s = world.GetSystem<Physics2DSystem>()) return *s;
    return world.AddSystem<Physics2DSystem>();
}

Physics2DSystem::Physics2DSystem()
    : world_(std::make_unique<b2World>(b2Vec2(gravity_.x, gravity_.y))), listener_(std::make_unique<Listener>(*this)) {
    world_->SetContactListener(listener_.get());
}

Physics2DSystem::~Physics2DSystem() {
    // Components outlive nothing here: the world destroys objects before systems. Anything still
    // attached (a system torn down on its own) must not touch the freed Box2D world.
    for (auto& r : bodies_)
        if (r) {
            r->body_ = nullptr;
            r->system_ = nullptr;
        }
    for (auto& r : colliders_)
        if (r) {
            r->fixtures_.clear();
            r->body_ = r->ownBody_ = nullptr;
            r->system_ = nullptr;
        }
    // listener_ is declared after world_ and so is destroyed first; the world must not keep a
    // pointer to it.
    world_->SetContactListener(nullptr);
}

void Physics2DSystem::SetGravity(const glm::vec2& g) {
    gravity_ = g;
    world_->SetGravity(b2Vec2(g.x / lengthScale_, g.y / lengthScale_));
}

bool Physics2DSystem::SetLengthScale(float scale) {
    if (!(scale > 0)) {
        Log::Error(Log::Cat("2D physics length scale must be positive, not ", scale));
        return false;
    }
    if (world_->GetBodyCount() > 0) {
        Log::Error("2D physics length scale can only change before the first body or collider is created");
        return false;
    }
    lengthScale_ = scale;
    // Derives the simulation gravity again for the new scale: -9.81 at scale 100 becomes -0.0981.
    SetGravity(gravity_);
    return true;
}

// The fixture's user data is a handle, not a pointer: slot index in the high 32 bits, generation
// in the low 32, as KeyOf packs them.
Collider2D* Physics2DSystem::ColliderOf(const b2Fixture* fixture) {
    if (!fixture) return nullptr;
    const std::uintptr_t key = const_cast<b2Fixture*>(fixture)->GetUserData().pointer;
    Object* o = ObjectTable::Get(static_cast<std::uint32_t>(key >> 32), static_cast<std::uint32_t>(key & 0xffffffffu));
    return dynamic_cast<Collider2D*>(o);
}

// Wakes the bodies in the contact list, then those whose boxes meet this body's at its present
// pose. Boxes are coarse, so a near neighbour may be woken without touching.
void Physics2DSystem::WakeAround(b2Body* body) {
    if (!body) return;
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next)
        if (e->other->GetType() != b2_staticBody) e->other->SetAwake(true);
    struct Waker : b2QueryCallback {
        const b2Body* self;
        bool ReportFixture(b2Fixture* f) override {
            b2Body* b = f->GetBody();
            if (b != self && b->GetType() != b2_staticBody) b->SetAwake(true);
            return true;
        }
    } waker;
    waker.self = body;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body->GetTransform(), i);
            body->GetWorld()->QueryAABB(&waker, box);
        }
}

void Physics2DSystem::Queue(b2Fixture* a, b2Fixture* b, bool begin, bool sensor, const glm::vec2& rel) {
    Queue(ColliderOf(a), ColliderOf(b), begin, sensor, rel);
}

void Physics2DSystem::Queue(Collider2D* a, Collider2D* b, bool begin, bool sensor, const glm::vec2& rel) {
    if (!a || !b || a == b) return;
    pending_.push_back({a, b, begin, sensor, rel});
}

namespace {
std::uint64_t KeyOf(const Collider2D* c) {
    return (static_cast<std::uint64_t>(c->SlotIndex()) << 32) | c->Generation();
}
}  // namespace

// Finds overlaps Box2D makes no contacts for and compares them with the previous step's. If the
// last step held A-B and A-C and this one holds A-C and A-D, an end for A-B and a begin for A-D
// are queued, and A-C stays silent.
void Physics2DSystem::UpdateKinematicContacts() {
    std::map<std::pair<std::uint64_t, std::uint64_t>, KinematicPair> now;
    struct Finder : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            return true;
        }
    };
    for (auto& r : bodies_) {
        Rigidbody2D* rb = r.Get();
        if (!rb || !rb->body_ || rb->bodyType_ != RigidbodyType2D::Kinematic || !rb->useFullKinematicContacts) continue;
        b2Body* body = rb->body_;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            Collider2D* cf = ColliderOf(f);
            if (!cf) continue;
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
            Finder finder;
            world_->QueryAABB(&finder, box);
            for (b2Fixture* g : finder.found) {
                b2Body* other = g->GetBody();
                // Pairs with a dynamic body are Box2D's own.
                if (other == body || other->GetType() == b2_dynamicBody) continue;
                Collider2D* cg = ColliderOf(g);
                if (!cg || cg == cf) continue;
                // The query works on enlarged boxes, so a hit is a mere candidate until the shapes
                // are tested.
                if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, body->GetTransform(), other->GetTransform()))
                    continue;
                // By value: minmax of two temporaries would hand back references to them.
                const std::uint64_t ka = KeyOf(cf), kb = KeyOf(cg);
                // Smaller key first, so a pair met from both sides, or through several fixtures,
                // fills one entry: keys 7 and 3 give {3, 7} either way.
                now[{std::min(ka, kb), std::max(ka, kb)}] = {cf, cg, f->IsSensor() || g->IsSensor()};
            }
        }
    }
    for (auto& [key, p] : kinematicPairs_)
        if (!now.count(key) && p.a && p.b) Queue(p.a.Get(), p.b.Get(), false, p.sensor, glm::vec2(0.0f));
    for (auto& [key, p] : now)
        if (!kinematicPairs_.count(key)) Queue(p.a.Get(), p.b.Get(), true, p.sensor, glm::vec2(0.0f));
    kinematicPairs_ = std::move(now);
}

// Queues an end for the collider's pairs and forgets them, so that the next comparison in
// UpdateKinematicContacts does not report them a second time.
void Physics2DSystem::EndKinematicContacts(const Collider2D* c) {
    const std::uint64_t self = KeyOf(c);
    for (auto it = kinematicPairs_.begin(); it != kinematicPairs_.end();) {
        if (it->first.first == self || it->first.second == self) {
            if (it->second.a && it->second.b)
                Queue(it->second.a.Get(), it->second.b.Get(), false, it->second.sensor, glm::vec2(0.0f));
            it = kinematicPairs_.erase(it);
        } else {
            ++it;
        }
    }
}

void Physics2DSystem::OnFixedStep(float dt) {
    std::erase_if(colliders_, [](const Ref<Collider2D>& r) { return !r; });
    std::erase_if(bodies_, [](const Ref<Rigidbody2D>& r) { return !r; });
    std::erase_if(statics_, [](const Ref<Collider2D>& r) { return !r; });
    // Copies: a sync may rebuild fixtures, which can end contacts but never adds components.
    for (auto r : std::vector<Ref<Collider2D>>(statics_))
        if (r && r->ownBody_) {
            const Transform* t = r->transform();
            const glm::vec3 p = t->position();
            // The angle is read off the turned x axis: a quarter turn about z takes it to (0, 1),
            // giving about 1.571 radians.
            const glm::vec3 x = t->rotation() * glm::vec3(1, 0, 0);
            const float angle = std::atan2(x.y, x.x);
            if (glm::vec2(p.x, p.y) != r->writtenPosition_ || angle != r->writtenAngle_) {
                WakeAround(r->ownBody_);  // whatever it leaves
                r->ownBody_->SetTransform(b2Vec2(p.x / lengthScale_, p.y / lengthScale_), angle);
                WakeAround(r->ownBody_);  // and whatever it now covers
                r->writtenPosition_ = glm::vec2(p.x, p.y);
                r->writtenAngle_ = angle;
            }
        }
    // Bodies take their transforms before the colliders sync, as a collider's shapes are expressed
    // in its body's frame.
    for (auto r : std::vector<Ref<Rigidbody2D>>(bodies_))
        if (r && r->body_) r->PullTransform();
    for (auto r : std::vector<Ref<Collider2D>>(colliders_))
        if (r && r->body_) r->Sync();
    // After the collider sync, because Box2D works a body's mass out again when a fixture is
    // destroyed, which would undo a mass set earlier.
    for (auto r : std::vector<Ref<Rigidbody2D>>(bodies_))
        if (r && r->body_) r->ApplySettings();

    world_->Step(dt, velocityIterations, positionIterations);

    for (auto r : std::vector<Ref<Rigidbody2D>>(bodies_))
        if (r && r->body_ && r->bodyType_ != RigidbodyType2D::Static) r->PushTransform();
    // Runs after Step to test the new poses; the flush comes last, so receivers find transforms
    // already written back.
    UpdateKinematicContacts();
    FlushContacts();
}

void Physics2DSystem::FlushContacts() {
    if (world && world->IsTearingDown()) {
        pending_.clear();
        return;
    }
    // A receiver may cause more changes to be queued. Swapping the queue out keeps the vector
    // being walked unaffected, and rounds go on until one adds nothing.
    while (!pending_.empty()) {
        std::vector<ContactChange> changes;
        changes.swap(pending_);
        for (const auto& c : changes) {
            if (!c.a || !c.b) continue;
            Report(c.a.Get(), c.b.Get(), c);
            // The first report may have destroyed either collider. The other side sees the
            // opposite velocity: (0, -300) becomes (0, 300).
            if (c.a && c.b) {
                ContactChange mirrored = c;
                mirrored.relativeVelocity = -c.relativeVelocity;
                Report(c.b.Get(), c.a.Get(), mirrored);
            }
        }
    }
}

void Physics2DSystem::Report(Collider2D* self, Collider2D* other, const ContactChange& change) {
    GameObject* own = self->gameObject();
    std::vector<GameObject*> targets{own};
    if (Rigidbody2D* body = self->attachedRigidbody(); body && body->gameObject() != own)
        targets.push_back(body->gameObject());
    // Collected before the first call, since a receiver may add or remove components while the
    // list is walked.
    std::vector<Ref<Component>> receivers;
    for (GameObject* go : targets) {
        if (go->IsDestroying()) continue;
        for (auto& c : go->components())
            if (dynamic_cast<TriggerReceiver2D*>(c.get()) && c->isActiveAndEnabled()) receivers.emplace_back(c.get());
    }
    Ref<Collider2D> selfRef(self), otherRef(other);
    for (auto& r : receivers) {
        // other is a raw pointer handed to receivers, so both colliders are checked again before
        // each call.
        if (!otherRef || !selfRef) return;
        Component* c = r.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        auto* receiver = dynamic_cast<TriggerReceiver2D*>(c);
        if (change.sensor) {
            if (change.begin) receiver->OnTriggerEnter2D(*other);
            else receiver->OnTriggerExit2D(*other);
        } else {
            Collision2D collision{otherRef, selfRef, change.relativeVelocity};
            if (change.begin) receiver->OnCollisionEnter2D(collision);
            else receiver->OnCollisionExit2D(collision);
        }
    }
}

void Physics2DSystem::AddBody(Rigidbody2D* body) {
    everPopulated_ = true;
    bodies_.emplace_back(body);
}
void Physics2DSystem::RemoveBody(Rigidbody2D* body) {
    // Also sweeps out entries whose body is already gone.
    std::erase_if(bodies_, [body](const Ref<Rigidbody2D>& r) { return !r || r.Get() == body; });
}
void Physics2DSystem::AddStatic(Collider2D* c) { statics_.emplace_back(c); }
void Physics2DSystem::RemoveStatic(Collider2D* c) {
    std::erase_if(statics_, [c](const Ref<Collider2D>& r) { return !r || r.Get() == c; });
}

}  // namespace engine
