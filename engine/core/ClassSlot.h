// Class-level slots ("Instance" of a manager). A slot reads as empty once its object is destroyed,
// and every slot is emptied when a world is torn down, so each test starts clean. Other
// class-level state can ask to be reset at teardown with OnWorldTeardown.
#pragma once
#include <functional>

#include "engine/core/Object.h"

namespace engine {

class ClassSlots {
public:
    static void Register(std::function<void()> reset);
    static void ResetAll();
};

inline void OnWorldTeardown(std::function<void()> reset) { ClassSlots::Register(std::move(reset)); }

template <typename T>
class ClassSlot {
public:
    ClassSlot() {
        ClassSlots::Register([this] { ref_.Reset(); });
    }
    ClassSlot(const ClassSlot&) = delete;
    ClassSlot& operator=(const ClassSlot&) = delete;
    ClassSlot& operator=(T* object) {
        ref_ = Ref<T>(object);
        return *this;
    }
    ClassSlot& operator=(std::nullptr_t) {
        ref_.Reset();
        return *this;
    }
    T* Get() const { return ref_.Get(); }
    T* operator->() const { return ref_.Get(); }
    operator T*() const { return ref_.Get(); }  // NOLINT: reads like the plain field it stands for
    explicit operator bool() const { return ref_.Get() != nullptr; }

private:
    Ref<T> ref_;
};

}  // namespace engine
