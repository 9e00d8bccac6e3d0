// A manager base whose Instance may read as nothing: an empty slot takes an existing T from the
// loaded scenes but never creates one. At creation a component whose slot already holds another
// object destroys its own object; otherwise it takes the slot (also when asking for Instance
// found it first).
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/SceneSlot.h"

namespace game {

template <typename T>
class SingletonForScripts : public engine::Component {
public:
    class Slot : public SceneSlot<T> {
    public:
        T* Get() const { return this->Find(); }
        T* operator->() const { return Get(); }
        operator T*() const { return Get(); }  // NOLINT: reads like the field it stands for
        explicit operator bool() const { return Get() != nullptr; }
    };

    static inline Slot Instance;

    void Awake() override { RegisterInstance(); }

protected:
    // False when another object holds the slot: this object is then on its way out.
    bool RegisterInstance() {
        T* self = static_cast<T*>(this);
        T* held = Instance.Peek();
        if (held && held != self) {
            engine::World::Current()->Destroy(gameObject());
            return false;
        }
        Instance.Set(self);
        return true;
    }
};

}  // namespace game
