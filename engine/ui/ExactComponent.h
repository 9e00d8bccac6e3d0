// Finding UI components by their exact type. Comparing type ids is far cheaper than a
// dynamic_cast walk through a class hierarchy, and the UI asks these questions for every widget
// every frame; the types looked up this way are final, so an exact match is the only match.
#pragma once
#include <type_traits>
#include <typeinfo>

#include "engine/core/GameObject.h"

namespace engine {

template <typename T>
T* AsExact(const Component* c) {
    static_assert(std::is_final_v<T>, "exact lookups are only sound for final types");
    return c && typeid(*c) == typeid(T) ? const_cast<T*>(static_cast<const T*>(c)) : nullptr;
}

template <typename T>
T* FindExact(const GameObject* go) {
    if (!go) return nullptr;
    for (const auto& c : go->components())
        if (T* t = AsExact<T>(c.get())) return t;
    return nullptr;
}

}  // namespace engine
