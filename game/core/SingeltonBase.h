// A manager base whose Instance never reads as nothing: an empty slot first takes an existing T
// from the loaded scenes, and if there is none creates one on a hidden object that survives scene
// loads. A component created while the slot is taken stays alive, unregistered.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/SceneSlot.h"

namespace game {

template <typename T>
class SingeltonBase : public engine::Component {
public:
    class Slot : public SceneSlot<T> {
    public:
        T* Get() const {
            if (T* t = this->Find()) return t;
            engine::World* world = engine::World::Current();
            if (!world) return nullptr;
            engine::GameObject* go = world->CreateObject("[" + std::string(typeid(T).name()) + "]");
            world->DontDestroyOnLoad(go);
            T* made = go->AddComponent<T>();
            this->Remember(made);
            return made;
        }
        T* operator->() const { return Get(); }
        operator T*() const { return Get(); }  // NOLINT: reads like the field it stands for
    };

    static inline Slot Instance;

    void Awake() override { RegisterInstance(); }

protected:
    // Takes the slot when it is empty; otherwise leaves it alone.
    void RegisterInstance() {
        if (!Instance.Peek()) Instance.Set(static_cast<T*>(this));
    }
};

}  // namespace game
