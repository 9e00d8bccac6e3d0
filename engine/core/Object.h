// Base of everything the world owns (game objects and components), and the generation-checked
// reference that reads as empty once its object is gone. Looking a reference up is two loads and
// a compare: cheap enough to check "if present" everywhere.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Object;

// A process-wide table of live objects. Each slot carries a generation that changes when its
// object is destroyed, so stale references miss instead of dangling.
class ObjectTable {
public:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static std::uint32_t Add(Object* object, std::uint32_t* generation);
    static void Remove(std::uint32_t index);
    static Object* Get(std::uint32_t index, std::uint32_t generation) {
        auto& slots = Slots();
        if (index >= slots.size()) return nullptr;
        const Slot& s = slots[index];
        return s.generation == generation ? s.object : nullptr;
    }
    static std::size_t LiveCount();

private:
    // Inline, so that a reference lookup is a guard check and two loads, not a call.
    static std::vector<Slot>& Slots() {
        static std::vector<Slot> slots(1);  // slot 0 never used
        return slots;
    }
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint32_t SlotIndex() const { return slot_; }
    std::uint32_t Generation() const { return generation_; }
    // True between the Destroy call and the end of the frame that removes the object.
    bool IsDestroying() const { return destroying_; }

private:
    friend class World;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    bool destroying_ = false;
};

// A reference to an object of type T that becomes empty when the object is destroyed.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT: implicit on purpose, `Ref<Text> t = GetComponent<Text>();`
        if (object) {
            index_ = object->SlotIndex();
            generation_ = object->Generation();
        }
    }
    template <typename U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const {
        if (!generation_) return nullptr;
        Object* o = ObjectTable::Get(index_, generation_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return index_ == o.index_ && generation_ == o.generation_; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* o) const { return Get() == o; }
    void Reset() {
        index_ = 0;
        generation_ = 0;
    }

private:
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
