/*
 * Builds objects that own their components and keeps the component list, the Transform tree and
 * the world in step. Components come in through Attach or ReplaceTransform, which set the owner
 * before registering with the world, if there is one. Active state is worked out on demand by
 * walking up the Transform parents, and SetActive compares it before and after to decide whether
 * hooks are due.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)) {
    auto t = std::make_unique<Transform>();
    t->owner_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

// Components go from the back, so those added later are destroyed while the Transform, put in
// first, still exists.
GameObject::~GameObject() {
    while (!components_.empty()) components_.pop_back();
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    const bool now = activeInHierarchy();
    // Under an inactive parent both values are false: the flag is stored and no hook runs.
    if (was == now || !world_) return;
    // Visit the subtree that changes state: this object and descendants that are active themselves.
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // The object itself must pass, since its own flag is false when switching off. A
        // descendant with its flag off doesn't change state, and neither does anything below it.
        if (g != this && !g->activeSelf_) continue;
        // Copy: a hook may add components.
        std::vector<Component*> comps;
        for (auto& c : g->components_) comps.push_back(c.get());
        for (Component* c : comps) {
            if (now) world_->OnActivated(c);
            else world_->OnDeactivated(c);
        }
        for (Transform* child : g->transform_->children()) stack.push_back(child->gameObject());
    }
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    if (world_) world_->RegisterComponent(raw);
}

void GameObject::ReplaceTransform(std::unique_ptr<Component> tc) {
    auto* t = static_cast<Transform*>(tc.get());
    Transform* old = transform_;
    t->owner_ = this;
    t->SetLocalPosition(old->localPosition());
    t->SetLocalRotation(old->localRotation());
    t->SetLocalScale(old->localScale());
    t->parent_ = old->parent_;
    ++Transform::s_hierarchyVersion;
    t->children_ = std::move(old->children_);
    old->children_.clear();
    for (Transform* c : t->children_) {
        c->parent_ = t;
        c->MarkMoved();  // the new transform's world values are worked out afresh, so are theirs
    }
    if (t->parent_) {
        // Swapping the pointer in place keeps the sibling order.
        auto& sib = t->parent_->children_;
        std::replace(sib.begin(), sib.end(), old, t);
    }
    old->parent_ = nullptr;
    transform_ = t;
    for (auto& c : components_)
        if (c.get() == old) {
            // This destroys the old Transform, so its links had to move first, and pointers to it
            // taken before the call are no longer valid. Reusing the slot keeps the Transform
            // ahead of later components.
            c = std::move(tc);
            break;
        }
    if (world_) world_->RegisterComponent(t);
}

void GameObject::RemoveComponent(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
    if (it != components_.end()) components_.erase(it);
}

std::string GameObject::Path() const {
    std::vector<const std::string*> names;
    for (const Transform* t = transform_; t; t = t->parent()) names.push_back(&t->gameObject()->name);
    std::string out;
    // Names were gathered leaf first, so the reverse walk gives a path such as
    // Canvas/Panel/Button.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += **it;
    }
    return out;
}

}  // namespace engine
