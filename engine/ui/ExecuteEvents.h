// Delivers one kind of UI event to the handler components of an object. Handlers are gathered
// before any is called, and each is checked again before its call, so a handler that destroys or
// hides its object (a dialog closing on click) is safe.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class ExecuteEvents {
public:
    // Live handlers of type H on `go` itself.
    template <typename H>
    static std::vector<H*> HandlersOn(const GameObject* go) {
        std::vector<H*> out;
        if (!go || !go->activeInHierarchy()) return out;
        for (const auto& c : go->components())
            if (auto* h = dynamic_cast<H*>(c.get()); h && c->enabled()) out.push_back(h);
        return out;
    }

    template <typename H>
    static bool CanHandle(const GameObject* go) {
        return !HandlersOn<H>(go).empty();
    }

    // The object itself or its nearest ancestor with a live handler of type H.
    template <typename H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
            if (CanHandle<H>(t->gameObject())) return t->gameObject();
        return nullptr;
    }

    // Calls `fn` on every live handler of type H on `go`; true when there was one.
    template <typename H, typename Fn>
    static bool Execute(GameObject* go, Fn&& fn) {
        if (!go) return false;
        std::vector<Ref<Component>> targets;
        for (H* h : HandlersOn<H>(go)) targets.emplace_back(dynamic_cast<Component*>(h));
        for (auto& ref : targets) {
            Component* c = ref.Get();
            if (!c || !c->enabled() || !c->gameObject()->activeInHierarchy()) continue;
            fn(*dynamic_cast<H*>(c));
        }
        return !targets.empty();
    }

    // Execute on the nearest object at or above `go` that handles H; returns that object.
    template <typename H, typename Fn>
    static GameObject* ExecuteHierarchy(GameObject* go, Fn&& fn) {
        GameObject* target = GetEventHandler<H>(go);
        if (target) Execute<H>(target, fn);
        return target;
    }
};

}  // namespace engine
