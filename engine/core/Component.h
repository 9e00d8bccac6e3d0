// A behaviour attached to a GameObject. The world calls the lifecycle hooks in this order:
// Awake then OnEnable when the component comes alive in an active object (for objects built from
// a template or a scene: once the whole build is done), Start before its first Update, then per
// frame FixedUpdate (0.02 s steps), Update, LateUpdate; OnDisable when it or its object is
// switched off (which also stops its routines); OnDestroy at the end of the frame it was
// destroyed in. Delayed calls by name (Invoke) and routines (StartRoutine) belong to a component.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const;
    const std::string& name() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool HasStarted() const { return started_; }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions only note that the component has nothing to do in that phase, so the
    // world stops calling it there (a scene has thousands of components and few of them tick).
    // An override must not call these base versions.
    virtual void FixedUpdate() { idleHooks_ |= kIdleFixedUpdate; }
    virtual void Update() { idleHooks_ |= kIdleUpdate; }
    virtual void LateUpdate() { idleHooks_ |= kIdleLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Routines run on the world's scheduler and stop with this component (or its object).
    Routine StartRoutine(Routine routine);
    void StopRoutine(const Routine& routine);
    void StopAllRoutines();

    // Delayed calls by name, in game time.
    void Invoke(const std::string& name, float delay, std::function<void()> call);
    template <typename T>
    void Invoke(const std::string& name, float delay, void (T::*method)()) {
        T* self = static_cast<T*>(this);
        Invoke(name, delay, [self, method] { (self->*method)(); });
    }
    void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> call);
    template <typename T>
    void InvokeRepeating(const std::string& name, float delay, float rate, void (T::*method)()) {
        T* self = static_cast<T*>(this);
        InvokeRepeating(name, delay, rate, [self, method] { (self->*method)(); });
    }
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

private:
    friend class GameObject;
    friend class World;
    friend class Transform;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable called and OnDisable not yet
    bool isTransform_ = false;
    bool inBuild_ = false;
    static constexpr std::uint8_t kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4;
    std::uint8_t idleHooks_ = 0;  // phases whose hook is the empty base version
    std::size_t behaviourIndex_ = SIZE_MAX;
    std::size_t phaseIndex_[3] = {SIZE_MAX, SIZE_MAX, SIZE_MAX};  // place in each phase's call list
};

}  // namespace engine
