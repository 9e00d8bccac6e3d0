// How one manager reaches another through its class-level Instance slot: `Reach(X::Instance)`
// gives the registered manager, or nothing. When nothing is there the call site is not skipped
// in silence: one warning line names the missing manager and the caller, once per caller (the
// record is cleared when a world is torn down, so every test sees its own first warning).
#pragma once
#include <string>
#include <type_traits>
#include <typeinfo>
#include "game/core/Caller.h"

namespace game {

// Writes the warning for a missing `what` seen from `where`, unless that caller was told already.
void ReportMissing(const char* what, Caller where);
// "game::PlayerStatsManager" for a type's mangled name; the text after the last "::".
std::string ShortTypeName(const std::type_info& type);

template <typename Slot>
auto Reach(const Slot& slot, Caller where = Caller::Here()) {
    auto* held = slot.Get();
    if (!held) {
        static const std::string name = ShortTypeName(typeid(std::remove_pointer_t<decltype(held)>));
        ReportMissing(name.c_str(), where);
    }
    return held;
}

}  // namespace game
