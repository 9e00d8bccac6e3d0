/*
 * Keeps a clamped value and mirrors it in the anchors of the fill and handle rects. The value
 * setters, the range setters and pointer input all end in Set, which clamps, stores, redraws and
 * then notifies. Pointer input is first turned into a fraction of the track, less the grab offset
 * that OnPointerDown records for the drag events after it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int Slider::axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }

// Screen y runs down, so "bottom to top" grows against the axis.
bool Slider::reversed() const { return direction == Direction::RightToLeft || direction == Direction::BottomToTop; }

float Slider::ClampValue(float v) const {
    // NaN has to go first, since std::clamp would hand it back unchanged.
    if (std::isnan(v)) v = min_;
    v = std::clamp(v, min_, max_);
    if (whole_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    v = ClampValue(v);
    if (v == value_) {
        // The value can stay the same while its fraction moves: 5 in 0..10 sits at 0.5, but at
        // 0.25 once the maximum is 20.
        UpdateVisuals();
        return;
    }
    value_ = v;
    UpdateVisuals();
    // Listeners run last, so they already see the new value and the updated rects.
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::SetMinValue(float v) {
    min_ = v;
    // A minimum above the maximum drags the maximum along: 0..1 with a new minimum of 5 becomes
    // 5..5. SetValue then clamps the current value again and notifies if it changed.
    if (max_ < min_) max_ = min_;
    SetValue(value_);
}

void Slider::SetMaxValue(float v) {
    max_ = v;
    if (min_ > max_) min_ = max_;
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole) {
    whole_ = whole;
    SetValue(value_);
}

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect.Get()) {
        // Across the track both rects keep the full 0..1 span. With t = 0.25 in a reversed
        // direction the fill covers 0.75..1 and the handle sits at 0.75.
        glm::vec2 mn(0.0f), mx(1.0f);
        if (reversed()) mn[a] = 1 - t;
        else mx[a] = t;
        fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = handleRect.Get()) {
        glm::vec2 mn(0.0f), mx(1.0f);
        mn[a] = mx[a] = reversed() ? 1 - t : t;
        handle->SetAnchors(mn, mx);
    }
}

// The pointer is measured against the parent of the handle, or else of the fill, so that its
// fraction refers to the rect they move in.
RectTransform* Slider::track() const {
    if (RectTransform* h = handleRect.Get(); h && h->parent())
        if (auto* p = RectTransform::Cast(h->parent())) return p;
    if (RectTransform* f = fillRect.Get(); f && f->parent())
        if (auto* p = RectTransform::Cast(f->parent())) return p;
    return RectTransform::Of(gameObject());
}

void Slider::UpdateFromPointer(glm::vec2 screenPoint) {
    RectTransform* t = track();
    if (!t) return;
    const Rect r = t->rect();
    const glm::vec2 local = t->ScreenToLocal(screenPoint) - grabOffset_;
    const int a = axis();
    if (r.size()[a] <= 0) return;
    // With a track from 0 to 200, a pointer at 60 and a grab offset of 10, n is 0.25, or 0.75 when
    // reversed.
    float n = std::clamp((local[a] - r.min()[a]) / r.size()[a], 0.0f, 1.0f);
    if (reversed()) n = 1 - n;
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (data.button != InputButton::Left || !IsInteractable()) return;
    // Cleared on each accepted press, because UpdateFromPointer would otherwise subtract the
    // offset of an earlier grab.
    grabOffset_ = glm::vec2(0.0f);
    RectTransform* handle = handleRect.Get();
    RectTransform* t = track();
    if (handle && t && handle->gameObject()->activeInHierarchy() && handle->Contains(data.position)) {
        grabOffset_ = t->ScreenToLocal(data.position) - t->ScreenToLocal(handle->ScreenCenter());
    } else {
        UpdateFromPointer(data.position);
    }
}

// The handle follows the finger from the first pixel, not only after the drag threshold.
void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& data) {
    if (data.button != InputButton::Left || !IsInteractable()) return;
    UpdateFromPointer(data.position);
}

}  // namespace engine
