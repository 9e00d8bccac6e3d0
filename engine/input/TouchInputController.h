// Turns raw pointers into the gestures the game listens to: a finger going down and up, a click
// (press and release without dragging) with a double-click flag (a second click within
// `doubleClickTime` of the first) and a long-tap flag (the press outlasted
// `longPressDuration`), the progress of a long press from 0 to 1 and its completion, the start,
// moves and end of a one-finger drag, and two-finger pinches. The mouse stands in for a finger.
//
// Guarantees:
// - One gesture runs from the first finger down to the last finger up. A gesture that starts
//   where `isPointerOverUI` says the interface is reports nothing at all.
// - A drag starts once the finger has moved more than `dragStartDistance` pixels from where it
//   went down; a dragged gesture is never a click and stops reporting long-press progress.
// - Long-press progress is reported every frame the finger is held still, rising from 0 to 1;
//   the report of 1 comes once, followed by onLongPress once.
// - A second finger turns the gesture into a pinch until all fingers are up: no click, no
//   long press, and a running drag ends.
// - Timing uses real (unscaled) time, so holding to speed the game up does not also speed the
//   long press up.
#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class TouchInputController : public Component {
public:
    float dragStartDistance = 12.0f;  // pixels
    float doubleClickTime = 0.3f;     // seconds between two clicks
    float longPressDuration = 1.0f;   // seconds to reach long-press progress 1
    // Answers whether a screen point lies on the interface; pointers that start there are left
    // to the interface. Empty: nothing is over the interface.
    std::function<bool(glm::vec2)> isPointerOverUI;

    Event<glm::vec2> onFingerDown;                 // where the first finger went down
    Event<glm::vec2> onFingerUp;                   // where the last finger left
    Event<glm::vec2, bool, bool> onClick;          // position, isDoubleClick, isLongTap
    Event<float, glm::vec2> onLongPressProgress;   // progress 0..1, where the finger is
    Event<glm::vec2> onLongPress;                  // progress reached 1
    Event<glm::vec2> onDragStart;                  // where the drag started
    Event<glm::vec2, glm::vec2> onDragUpdate;      // current position, movement since last frame
    Event<glm::vec2> onDragStop;                   // where it ended
    Event<glm::vec2, float> onPinchStart;          // centre, finger distance
    Event<glm::vec2, float, float> onPinchUpdate;  // centre, finger distance, distance change
    Event<> onPinchStop;

    bool isFingerDown() const { return active_ && !ignored_; }
    bool isDragging() const { return dragging_; }
    bool isPinching() const { return pinching_; }
    float longPressProgress() const { return progress_; }

    void Update() override;
    void OnDisable() override;

private:
    void EndGesture();
    bool active_ = false;
    bool ignored_ = false;
    bool dragging_ = false;
    bool pinching_ = false;
    bool pinched_ = false;  // a second finger came during this gesture
    bool longPressDone_ = false;
    int primary_ = -1;
    glm::vec2 start_{0};
    glm::vec2 last_{0};
    double startTime_ = 0;
    float progress_ = 0;
    float pinchDistance_ = 0;
    double lastClickTime_ = -1e9;
    bool lastClickCounts_ = false;  // the previous click may pair into a double click
};

// Leaves pointers that start on the interface to it: the controller asks the world's UI event
// system whether a widget lies under the point. A template so that input does not depend on
// the interface; EventSystemT is engine::EventSystem.
template <typename EventSystemT>
void IgnorePointersOverUI(TouchInputController& controller) {
    controller.isPointerOverUI = [](glm::vec2 p) {
        const EventSystemT* events = EventSystemT::current();
        return events && events->WidgetAt(p) != nullptr;
    };
}

}  // namespace engine
