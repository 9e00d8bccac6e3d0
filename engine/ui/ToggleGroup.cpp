/*
 * Switches the other toggles off when one goes on, and answers which are on. Registered toggles
 * are kept as references, and readers go through members(), which skips emptied references and
 * toggles whose group() is not this one. Switching off raises allowSwitchOff for the duration of
 * the call and then restores the earlier value.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle* t) {
    for (auto& r : toggles_)
        if (r.Get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.Get() == t; });
}

std::vector<Toggle*> ToggleGroup::members() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.Get(); t && t->group() == this) out.push_back(t);
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : members())
        if (t->isOn() && t->isActiveAndEnabled()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    // members() returns a separate vector, so a handler that registers or unregisters toggles does
    // not disturb this loop.
    for (Toggle* t : members()) {
        if (t == on || !t->isOn()) continue;
        const bool allow = allowSwitchOff;
        allowSwitchOff = true;  // let the others go off even in a strict group
        if (notify) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
        allowSwitchOff = allow;
    }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    const bool allow = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : members()) {
        if (notify) t->SetIsOn(false);
        else t->SetIsOnWithoutNotify(false);
    }
    allowSwitchOff = allow;
}

}  // namespace engine
