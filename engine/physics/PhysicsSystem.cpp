#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

std::uint64_t KeyOf(const Collider* c) { return (static_cast<std::uint64_t>(c->SlotIndex()) << 32) | c->Generation(); }

// Unordered pair key from two 32-bit slot indices; generations are checked through the Refs.
std::uint64_t PairKey(const Collider* x, const Collider* y) {
    std::uint32_t a = x->SlotIndex(), b = y->SlotIndex();
    if (a > b) std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

bool Usable(const Collider* c) {
    return c && c->isActiveAndEnabled() && !c->IsDestroying() && !c->gameObject()->IsDestroying();
}

}  // namespace

PhysicsSystem& PhysicsSystem::Ensure(World& world) {
    if (auto* s = world.GetSystem<PhysicsSystem>()) return *s;
    return world.AddSystem<PhysicsSystem>();
}

void PhysicsSystem::OnFixedStep(float) { UpdateTriggers(); }

void PhysicsSystem::RefreshColliders() {
    if (seenVersion_ == Collider::registryVersion()) return;
    seenVersion_ = Collider::registryVersion();
    seenHierarchy_ = UINT64_MAX;
    colliders_.clear();
    if (!world) return;
    for (GameObject* go : world->AllObjects())
        if (go->activeInHierarchy() && !go->IsDestroying())
            for (Collider* c : go->GetComponents<Collider>())
                if (Usable(c)) colliders_.push_back(c);
}

const std::vector<Collider*>& PhysicsSystem::colliders() {
    RefreshColliders();
    return colliders_;
}

void PhysicsSystem::UpdateTriggers() {
    RefreshColliders();
    // Two colliders neither of which changed since the last step still touch, or not, as they
    // did then; only pairs with a changed side are tested again. Everything is tested again
    // when the list of colliders, who is live among them or the bodies changed.
    bool retestAll = retestNext_;
    retestNext_ = false;
    if (seenHierarchy_ != Transform::hierarchyVersion() || testedVersion_ != seenVersion_) {
        seenHierarchy_ = Transform::hierarchyVersion();
        testedVersion_ = seenVersion_;
        retestAll = true;
        entries_.clear();
        for (Collider* c : colliders_)
            entries_.push_back({c, &c->currentShape(), &c->lastBounds(), c->attachedRigidbody(), c->gameObject(), 0,
                                false, false, true});
    }
    changed_.clear();
    triggers_.clear();
    bool anyTrigger = false;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        const Collider* c = e.c;
        // Every switch on or off bumps the registry, so the list holds only live colliders;
        // what is left to check is a destruction under way.
        const bool usable = !(c->IsDestroying() || e.owner->IsDestroying() || (e.body && !e.body->detectCollisions));
        if (usable != e.live) {
            e.live = usable;
            retestAll = true;
        }
        if (!usable) continue;
        c->currentShape();  // brought up to date
        const bool trigger = c->isTrigger;
        e.moved = e.shapeStamp != c->shapeStamp() || e.trigger != trigger;
        e.shapeStamp = c->shapeStamp();
        e.trigger = trigger;
        anyTrigger = anyTrigger || trigger;
        if (e.moved) changed_.push_back(static_cast<std::uint32_t>(i));
        if (trigger) triggers_.push_back(static_cast<std::uint32_t>(i));
    }
    if (!anyTrigger) {
        changed_.clear();
        triggers_.clear();
        retestNext_ = true;  // the next step with a trigger tests everything
    }
    if (retestAll) {
        live_.clear();
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].live) live_.push_back(static_cast<std::uint32_t>(i));
        if (anyTrigger) changed_ = live_;
        for (Entry& e : entries_) e.moved = true;
    }
    const std::vector<Entry>& all = entries_;

    std::map<std::uint64_t, Contact> now;
    if (!retestAll && anyTrigger) {
        auto unmoved = [&](const Collider* c) {
            for (const std::uint32_t i : live_)
                if (all[i].c == c) return !all[i].moved;
            return false;
        };
        for (const auto& [key, c] : contacts_)
            if (c.a && c.b && unmoved(c.a.Get()) && unmoved(c.b.Get())) now.emplace(key, c);
    }
    // Every pair with a trigger in it and a changed side, once: a changed collider meets every
    // collider (a trigger) or every trigger (a solid) after it, and the unchanged ones before it.
    auto test = [&](std::uint32_t m, std::uint32_t k) {
        if (k == m || (k < m && all[k].moved)) return;
        // The trigger speaks first; of two triggers, the one listed first.
        const bool mFirst = all[m].trigger && (!all[k].trigger || m < k);
        const Entry& t = all[mFirst ? m : k];
        const Entry& o = all[mFirst ? k : m];
        if (t.owner == o.owner) return;
        if (t.body && t.body == o.body) return;
        if (!t.box->Overlaps(*o.box) || !ShapesOverlap(*t.shape, *o.shape)) return;
        now.emplace(PairKey(t.c, o.c), Contact{t.c, o.c});
    };
    for (const std::uint32_t m : changed_) {
        if (all[m].trigger) {
            for (const std::uint32_t k : live_) test(m, k);
        } else {
            for (const std::uint32_t k : triggers_) test(m, k);
        }
    }

    std::vector<Contact> exits, enters;
    for (auto& [key, c] : contacts_) {
        auto it = now.find(key);
        const bool same = it != now.end() && it->second.a == c.a && it->second.b == c.b;
        const bool sameSwapped = it != now.end() && it->second.a == c.b && it->second.b == c.a;
        if (!same && !sameSwapped) exits.push_back(c);
    }
    for (auto& [key, c] : now) {
        auto it = contacts_.find(key);
        if (it == contacts_.end() ||
            !((it->second.a == c.a && it->second.b == c.b) || (it->second.a == c.b && it->second.b == c.a)))
            enters.push_back(c);
    }
    // The new state is in place before anyone hears of it, so a handler that switches a collider
    // off or moves things sees a consistent picture (and the next step does not repeat reports).
    contacts_ = std::move(now);

    for (auto& c : exits)
        if (c.a && c.b) ReportBoth(c.a.Get(), c.b.Get(), false);
    for (auto& c : enters) {
        if (!c.a || !c.b) continue;
        auto it = contacts_.find(PairKey(c.a.Get(), c.b.Get()));
        if (it == contacts_.end() || !(it->second.a == c.a && it->second.b == c.b)) continue;  // ended meanwhile
        ReportBoth(c.a.Get(), c.b.Get(), true);
    }
}

void PhysicsSystem::ColliderGone(Collider* collider) {
    std::vector<Contact> ended;
    const std::uint64_t self = KeyOf(collider);
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        const Collider* a = it->second.a.Get();
        const Collider* b = it->second.b.Get();
        const bool involved = (a && KeyOf(a) == self) || (b && KeyOf(b) == self);
        if (involved) {
            ended.push_back(it->second);
            it = contacts_.erase(it);
        } else {
            ++it;
        }
    }
    // A world being torn down takes every object with it; nobody is left to hear of exits.
    if (world && world->IsTearingDown()) return;
    for (auto& c : ended)
        if (c.a && c.b) ReportBoth(c.a.Get(), c.b.Get(), false);
}

void PhysicsSystem::ReportBoth(Collider* a, Collider* b, bool enter) {
    Ref<Collider> ra(a), rb(b);
    Report(a, b, enter);
    if (ra && rb) Report(b, a, enter);
}

void PhysicsSystem::Report(Collider* self, Collider* other, bool enter) {
    GameObject* own = self->gameObject();
    std::vector<GameObject*> targets{own};
    if (const Rigidbody* body = self->attachedRigidbody(); body && body->gameObject() != own)
        targets.push_back(body->gameObject());

    std::vector<Ref<Component>> receivers;
    for (GameObject* go : targets) {
        if (go->IsDestroying()) continue;
        for (auto& c : go->components())
            if (c->isActiveAndEnabled() && !c->IsDestroying()) receivers.emplace_back(c.get());
    }
    Ref<Collider> otherRef(other);
    for (auto& r : receivers) {
        if (!otherRef) return;
        Component* c = r.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        if (enter) c->OnTriggerEnter(*other);
        else c->OnTriggerExit(*other);
    }
}

}  // namespace engine
