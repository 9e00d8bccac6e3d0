// Small helpers for the physics tests: objects with colliders, and a component that writes every
// trigger report it receives into a shared list.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace physics_test {

struct Reports {
    std::vector<std::string> lines;
    void Clear() { lines.clear(); }
};

class TriggerRecorder : public engine::Component {
public:
    explicit TriggerRecorder(Reports* r) : reports(r) {}
    void OnTriggerEnter(engine::Collider& other) override {
        reports->lines.push_back(gameObject()->name + " enter " + other.gameObject()->name);
    }
    void OnTriggerExit(engine::Collider& other) override {
        reports->lines.push_back(gameObject()->name + " exit " + other.gameObject()->name);
    }
    Reports* reports;
};

inline engine::GameObject* Make(engine::World& w, const std::string& name, const glm::vec3& at, int layer = 0) {
    engine::GameObject* go = w.CreateObject(name);
    go->transform()->SetLocalPosition(at);
    go->layer = layer;
    return go;
}

template <typename T>
T* WithCollider(engine::GameObject* go, bool trigger = false) {
    T* c = go->AddComponent<T>();
    c->isTrigger = trigger;
    return c;
}

// One frame of exactly one fixed step.
inline void FixedStep(engine::World& w) { w.Step(engine::Time::fixedDeltaTime()); }

}  // namespace physics_test
