// The slot behind both singleton bases: a class-level reference that, when empty, first takes an
// existing T from the loaded scenes. What happens when there is none is the base's own rule.
#pragma once
#include "engine/core/ClassSlot.h"
#include "engine/core/World.h"

namespace game {

template <typename T>
class SceneSlot {
public:
    // The registered T, else the first one in the loaded scenes (which then registers), else nothing.
    T* Find() const {
        if (T* t = slot_.Get()) return t;
        engine::World* world = engine::World::Current();
        if (!world) return nullptr;
        T* found = world->FindObjectOfType<T>();
        if (found) Remember(found);
        return found;
    }
    // The registered component without searching.
    T* Peek() const { return slot_.Get(); }
    void Set(T* t) { slot_ = t; }

protected:
    void Remember(T* t) const { slot_ = t; }

private:
    mutable engine::ClassSlot<T> slot_;
};

}  // namespace game
