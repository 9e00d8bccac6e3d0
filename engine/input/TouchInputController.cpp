/*
 * Polls the held pointers once per frame and drives a state machine kept in flags: idle, ignored,
 * pressing, dragging or pinching. Update first opens a gesture on a fresh press, then handles two
 * or more fingers, one finger, and finally none, which closes the gesture and may report a click.
 * Events are invoked from inside Update, so listeners run in the middle of the frame's work. Click
 * history lives outside the per-gesture state, which lets a double click span two gestures.
 */
#include "engine/input/TouchInputController.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

void TouchInputController::OnDisable() { EndGesture(); }

// Clears the flags without reporting anything, so disabling the component in mid-drag sends
// neither onDragStop nor onFingerUp. The click history is left alone.
void TouchInputController::EndGesture() {
    active_ = ignored_ = dragging_ = pinching_ = pinched_ = longPressDone_ = false;
    primary_ = -1;
    progress_ = 0;
}

void TouchInputController::Update() {
    std::vector<const Pointer*> held;
    const Pointer* pressed = nullptr;
    for (const Pointer& p : Input::pointers()) {
        if (!p.held) continue;
        held.push_back(&p);
        if (p.pressedThisFrame && !pressed) pressed = &p;
    }
    // The id order makes held[0] and held[1] independent of the order of the pointer list.
    std::sort(held.begin(), held.end(), [](const Pointer* a, const Pointer* b) { return a->id < b->id; });
    const double now = Time::unscaledTime();

    if (!active_) {
        if (!pressed) return;
        EndGesture();
        active_ = true;
        primary_ = pressed->id;
        start_ = last_ = pressed->position;
        startTime_ = pressed->downTime;
        ignored_ = isPointerOverUI && isPointerOverUI(start_);
        if (!ignored_) onFingerDown.Invoke(start_);
    }
    if (ignored_) {
        if (held.empty()) EndGesture();
        return;
    }

    if (held.size() >= 2) {
        if (dragging_) {
            dragging_ = false;
            onDragStop.Invoke(last_);
        }
        progress_ = 0;
        const glm::vec2 a = held[0]->position, b = held[1]->position;
        const glm::vec2 centre = (a + b) * 0.5f;
        const float distance = glm::length(a - b);
        if (!pinching_) {
            pinching_ = pinched_ = true;
            pinchDistance_ = distance;
            onPinchStart.Invoke(centre, distance);
        } else {
            const float change = distance - pinchDistance_;
            pinchDistance_ = distance;
            if (change != 0) onPinchUpdate.Invoke(centre, distance, change);
        }
        return;
    }
    if (pinching_) {
        pinching_ = false;
        onPinchStop.Invoke();
    }

    if (held.size() == 1) {
        if (pinched_) return;  // what is left of a pinch neither drags nor clicks
        const glm::vec2 pos = held[0]->position;
        if (!dragging_ && glm::length(pos - start_) > dragStartDistance) {
            dragging_ = true;
            progress_ = 0;
            onDragStart.Invoke(start_);
        }
        if (dragging_) {
            // last_ also follows the finger before the drag begins, so the first update carries
            // one frame's movement: start 0, last 10, now 15 gives a delta of 5, not 15.
            const glm::vec2 delta = pos - last_;
            if (delta != glm::vec2(0)) onDragUpdate.Invoke(pos, delta);
        } else if (!longPressDone_) {
            const double held_for = now - startTime_;
            progress_ =
                longPressDuration > 0 ? static_cast<float>(std::clamp(held_for / longPressDuration, 0.0, 1.0)) : 1.0f;
            onLongPressProgress.Invoke(progress_, pos);
            if (progress_ >= 1.0f) {
                longPressDone_ = true;
                onLongPress.Invoke(pos);
            }
        }
        last_ = pos;
        return;
    }

    // Every finger is up: the gesture ends in this frame.
    glm::vec2 pos = last_;
    if (const Pointer* p = Input::GetPointer(primary_)) pos = p->position;
    const bool wasDragging = dragging_;
    const bool wasPinch = pinched_;
    // The time test catches a press that passed the limit between the last held frame and the
    // release.
    const bool isLong = longPressDone_ || now - startTime_ > longPressDuration;
    // Resets before the events go out, so a listener already sees isDragging() as false; what is
    // needed later was copied above.
    EndGesture();
    if (wasDragging) onDragStop.Invoke(pos);
    onFingerUp.Invoke(pos);
    if (wasDragging || wasPinch) return;
    const bool isDouble = !isLong && lastClickCounts_ && now - lastClickTime_ <= doubleClickTime + 1e-6;
    // A double click uses up its first click; a third quick click starts a new pair.
    lastClickCounts_ = !isLong && !isDouble;
    lastClickTime_ = now;
    onClick.Invoke(pos, isDouble, isLong);
}

}  // namespace engine
