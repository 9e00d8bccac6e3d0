/*
 * The visual state is never stored: it is worked out from two pointer flags and the interactable
 * check whenever the tint is applied. Left-button presses and releases, and the pointer entering
 * or leaving, update a flag and retint at once. LateUpdate repeats the tint to catch changes that
 * come without an event.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    ApplyTint();
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

RectTransform* Selectable::rectTransform() const { return RectTransform::Of(gameObject()); }

// The order sets the priority: disabled beats pressed, and pressed beats highlighted. A press
// still held after the pointer has left therefore shows as pressed.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::ApplyTint() {
    // A graphic added after the widget is still found.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
    Graphic* g = targetGraphic.Get();
    // With Transition::None the graphic keeps whatever tint it already has.
    if (!g || transition != Transition::ColorTint) return;
    Color c = colors.normalColor;
    switch (currentState()) {
        case State::Normal: c = colors.normalColor; break;
        case State::Highlighted: c = colors.highlightedColor; break;
        case State::Pressed: c = colors.pressedColor; break;
        case State::Disabled: c = colors.disabledColor; break;
    }
    g->tintColor = c * colors.colorMultiplier;
}

void Selectable::OnDisable() {
    // Clearing both flags keeps a widget disabled in mid-press from coming back pressed or
    // highlighted.
    pointerDown_ = pointerInside_ = false;
    ApplyTint();
}

// Groups and the interactable flag can change from anywhere; the tint follows each frame.
void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != InputButton::Left) return;
    pointerDown_ = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button != InputButton::Left) return;
    pointerDown_ = false;
    ApplyTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyTint();
}

}  // namespace engine
