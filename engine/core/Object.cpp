/*
 * Gives every Object a numbered table slot for its lifetime and counts the live ones. Freed slots
 * are reused, so each carries a generation that changes on removal: slot 5 at generation 3 comes
 * back as slot 5 at generation 4, and the old pair no longer matches.
 */
#include "engine/core/Object.h"

namespace engine {
namespace {
std::vector<std::uint32_t>& FreeList() {
    static std::vector<std::uint32_t> f;
    return f;
}
std::size_t& Live() {
    static std::size_t n = 0;
    return n;
}
}  // namespace

std::uint32_t ObjectTable::Add(Object* object, std::uint32_t* generation) {
    auto& slots = Slots();
    auto& free = FreeList();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].object = object;
    *generation = slots[index].generation;
    ++Live();
    return index;
}

void ObjectTable::Remove(std::uint32_t index) {
    auto& slots = Slots();
    if (index == 0 || index >= slots.size() || !slots[index].object) return;
    slots[index].object = nullptr;
    // On overflow the generation goes to 1, skipping 0.
    if (++slots[index].generation == 0) slots[index].generation = 1;
    FreeList().push_back(index);
    --Live();
}

std::size_t ObjectTable::LiveCount() { return Live(); }

Object::Object() { slot_ = ObjectTable::Add(this, &generation_); }
// Runs after the derived destructors, so the slot still holds the object during them.
Object::~Object() { ObjectTable::Remove(slot_); }

}  // namespace engine
