/*
 * Turns pointer presses into a held state that game code polls by name. OnPointerDown records the
 * pointer, time and frame; Release clears the hold and stamps the up frame, whether it is reached
 * from OnPointerUp or OnDisable. Enabled buttons sit in one shared registry, which the static
 * queries search.
 */
#include "engine/ui/VirtualButton.h"

#include <vector>

#include "engine/core/ClassSlot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {
// The enabled buttons; references empty themselves when a button is destroyed, and the list is
// dropped with the world.
std::vector<Ref<VirtualButton>>& Registry() {
    // The vector is created on first use and never deleted; teardown only empties it, so the
    // reference handed out stays valid.
    static std::vector<Ref<VirtualButton>>* list = [] {
        auto* l = new std::vector<Ref<VirtualButton>>();
        OnWorldTeardown([l] { l->clear(); });
        return l;
    }();
    return *list;
}

template <typename Pred>
bool Any(const std::string& name, Pred&& pred) {
    for (const auto& r : Registry())
        if (const VirtualButton* b = r.Get(); b && b->inputName() == name && pred(*b)) return true;
    return false;
}
}  // namespace

const std::string& VirtualButton::inputName() const { return buttonName.empty() ? gameObject()->name : buttonName; }

float VirtualButton::heldDuration() const {
    return held_ ? static_cast<float>(Time::unscaledTime() - downTime_) : 0.0f;
}

// Frame 0 stands for no press yet, so a fresh button reports no edge.
bool VirtualButton::wentDownThisFrame() const { return downFrame_ != 0 && downFrame_ == Time::frameCount(); }
bool VirtualButton::wentUpThisFrame() const { return upFrame_ != 0 && upFrame_ == Time::frameCount(); }

void VirtualButton::OnPointerDown(PointerEventData& data) {
    // A second finger on a held button is ignored, so pointerId_ keeps naming the finger whose
    // release counts.
    if (held_ || !interactable || !CanvasGroup::AllowsInteraction(gameObject())) return;
    held_ = true;
    pointerId_ = data.pointerId;
    downTime_ = Time::unscaledTime();
    downFrame_ = Time::frameCount();
    onDown.Invoke();
}

void VirtualButton::OnPointerUp(PointerEventData& data) {
    if (!held_ || data.pointerId != pointerId_) return;
    Release();
}

void VirtualButton::Release() {
    if (!held_) return;
    // The state is settled before onUp runs, so a handler sees the button released and a nested
    // Release returns at once.
    held_ = false;
    pointerId_ = -1;
    upFrame_ = Time::frameCount();
    onUp.Invoke();
}

void VirtualButton::OnEnable() {
    auto& reg = Registry();
    // Removing any earlier entry first keeps a single entry per button.
    std::erase_if(reg, [this](const Ref<VirtualButton>& r) { return !r || r.Get() == this; });
    reg.emplace_back(this);
}

void VirtualButton::OnDisable() {
    // Ends a hold in progress, so onUp still fires when the button is disabled mid-press.
    Release();
    std::erase_if(Registry(), [this](const Ref<VirtualButton>& r) { return !r || r.Get() == this; });
}

bool VirtualButton::GetButton(const std::string& name) {
    return Any(name, [](const VirtualButton& b) { return b.isHeld(); });
}
bool VirtualButton::GetButtonDown(const std::string& name) {
    return Any(name, [](const VirtualButton& b) { return b.wentDownThisFrame(); });
}
bool VirtualButton::GetButtonUp(const std::string& name) {
    return Any(name, [](const VirtualButton& b) { return b.wentUpThisFrame(); });
}

}  // namespace engine
