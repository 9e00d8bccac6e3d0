/*
 * Content is moved by writing its anchoredPosition, whether the cause is a drag, the wheel,
 * coasting or a normalized position. MoveTo does the writing and raises the event, Range works out
 * the two end positions from the current screen rects, and Clamp pulls the content back between
 * them. A drag records where pointer and content started. LateUpdate measures the content's speed
 * while the drag lasts and spends it as coasting afterwards.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.Get()) return v;
    return RectTransform::Of(gameObject());
}

// Start lines up the min edges of content and view, end the max edges, each as an offset from the
// present position. Where screen and parent units agree, a view spanning 0 to 100 and content
// spanning 0 to 300 at position 0 give start 0 and end -200. On false the outputs are left unset.
bool ScrollRect::Range(glm::vec2& startPos, glm::vec2& endPos) const {
    RectTransform* c = content.Get();
    RectTransform* v = view();
    if (!c || !v) return false;
    const Rect cr = c->ScreenRect();
    const Rect vr = v->ScreenRect();
    startPos = c->anchoredPosition + c->ScreenDeltaToParent(vr.min() - cr.min());
    endPos = c->anchoredPosition + c->ScreenDeltaToParent(vr.max() - cr.max());
    // Content no longer than the view has one resting place: its start.
    for (int a = 0; a < 2; ++a)
        if (cr.size()[a] <= vr.size()[a]) endPos[a] = startPos[a];
    return true;
}

glm::vec2 ScrollRect::normalizedPosition() const {
    glm::vec2 s, e, out(0.0f);
    if (!Range(s, e)) return out;
    const glm::vec2 at = content->anchoredPosition;
    // An axis without travel stays at 0, which avoids a division by zero. With start 0 and end
    // -200, position -50 gives 0.25.
    for (int a = 0; a < 2; ++a)
        if (s[a] != e[a]) out[a] = std::clamp((at[a] - s[a]) / (e[a] - s[a]), 0.0f, 1.0f);
    return out;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    glm::vec2 s, e;
    if (!Range(s, e)) return;
    glm::vec2 at = content->anchoredPosition;
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
        at[a] = s[a] + (e[a] - s[a]) * std::clamp(position[a], 0.0f, 1.0f);
    }
    // Otherwise leftover coasting would carry the content away from the requested position.
    velocity = glm::vec2(0.0f);
    MoveTo(at);
}

void ScrollRect::MoveTo(glm::vec2 anchored) {
    RectTransform* c = content.Get();
    // Clamp ends here every frame, so an unchanged position must not raise the event.
    if (!c || c->anchoredPosition == anchored) return;
    c->anchoredPosition = anchored;
    onValueChanged.Invoke(normalizedPosition());
}

glm::vec2 ScrollRect::Clamp() {
    glm::vec2 moved(0.0f), s, e;
    if (movementType != MovementType::Clamped || !Range(s, e)) return moved;
    glm::vec2 at = content->anchoredPosition;
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
        // For content longer than the view the end lies below the start, and std::clamp needs its
        // bounds in ascending order.
        const float clamped = std::clamp(at[a], std::min(s[a], e[a]), std::max(s[a], e[a]));
        moved[a] = clamped - at[a];
        at[a] = clamped;
    }
    MoveTo(at);
    return moved;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    const float dt = Time::unscaledDeltaTime();
    const glm::vec2 axes(horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f);
    if (!dragging_ && dt > 0) {
        if (inertia && (velocity.x != 0 || velocity.y != 0)) {
            // The mask keeps speed along a disabled axis from moving the content.
            MoveTo(c->anchoredPosition + velocity * axes * dt);
            // The power makes the decay independent of frame rate: at a rate of 0.25, two
            // half-second frames each halve the speed, the same as one full second.
            velocity *= std::pow(decelerationRate, dt);
            // Exponential decay only creeps towards zero, so slow movement is cut off.
            if (glm::length(velocity) < 1.0f) velocity = glm::vec2(0.0f);
        } else if (!inertia) {
            velocity = glm::vec2(0.0f);
        }
    }
    // This runs even when nothing moved here, so it also catches positions set from outside and
    // changed sizes. An axis that had to be corrected loses its speed while the other coasts on.
    const glm::vec2 moved = Clamp();
    for (int a = 0; a < 2; ++a)
        if (moved[a] != 0) velocity[a] = 0;
    if (dragging_ && inertia && dt > 0) {
        const glm::vec2 frameVelocity = (c->anchoredPosition - lastPosition_) / dt;
        // A 0.02 s frame takes over 20% of the new speed, and from 0.1 s on it replaces the old
        // one. A pointer held still therefore lets the speed fade before release.
        velocity = glm::mix(velocity, frameVelocity, std::min(1.0f, dt * 10.0f));
    }
    // Stored after clamping, so the next frame measures only movement the content really made.
    lastPosition_ = c->anchoredPosition;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = glm::vec2(0.0f);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = glm::vec2(0.0f); }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!c || data.button != InputButton::Left) return;
    dragging_ = true;
    velocity = glm::vec2(0.0f);
    pointerStart_ = data.position;
    contentStart_ = c->anchoredPosition;
    lastPosition_ = c->anchoredPosition;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!c || !dragging_ || data.button != InputButton::Left) return;
    // The offset counts from the start of the drag, not from the last event. After overshooting an
    // end, the content moves again only once the pointer has come back by the overshoot.
    const glm::vec2 delta = c->ScreenDeltaToParent(data.position - pointerStart_);
    glm::vec2 at = c->anchoredPosition;
    if (horizontal) at.x = contentStart_.x + delta.x;
    if (vertical) at.y = contentStart_.y + delta.y;
    MoveTo(at);
    Clamp();
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (data.button != InputButton::Left) return;
    // The velocity is kept on purpose: LateUpdate coasts with it from the next frame.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!c) return;
    // Wheel up (positive) brings earlier content into view: the content moves down / right.
    glm::vec2 at = c->anchoredPosition;
    // The ordinary wheel drives the vertical axis if enabled, else the horizontal one. Sideways
    // wheel movement counts only when both axes are on.
    if (vertical) at.y += data.scrollDelta.y * scrollSensitivity;
    else if (horizontal) at.x += data.scrollDelta.y * scrollSensitivity;
    if (vertical && horizontal) at.x -= data.scrollDelta.x * scrollSensitivity;
    velocity = glm::vec2(0.0f);
    MoveTo(at);
    Clamp();
}

}  // namespace engine
