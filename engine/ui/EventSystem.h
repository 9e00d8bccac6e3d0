// Routes the pointers of engine::Input to the UI each frame, before Update: down, up and click,
// begin-drag, drag and end-drag, drop, enter and exit (hover), and the wheel as scroll. A press
// goes to the topmost widget under the pointer (see UiRaycaster) — to the nearest object at or
// above the hit graphic that handles it. A click is a press and release on the same handler; once
// the pointer has moved `dragThreshold` pixels the press becomes a drag of the nearest drag
// handler, and if that is another object (a list around a button) the click is cancelled.
// It also answers the questions tools ask: what is under a point, is a pointer over the UI, and
// why a widget could not be pressed by a finger right now.
#pragma once
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

struct Pointer;

class EventSystem : public WorldSystem {
public:
    float dragThreshold = 10;      // pixels
    double doubleClickTime = 0.3;  // seconds between clicks that count as one double click
    bool sendPointerEvents = true;

    // After the input system, before other pre-update systems.
    int order() const override { return -500; }
    void OnPreUpdate() override;

    // The event system of the running world (null when it has none).
    static EventSystem* current();

    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint) const;
    // The topmost widget under the point, or null.
    GameObject* WidgetAt(glm::vec2 screenPoint) const;
    // Whether the pointer (any pointer for -1) is over a widget now; taps on the 3D scene ignore
    // those.
    bool IsPointerOverUI(int pointerId = 0) const;
    // "" when a finger pressing the widget's centre would reach it, else "inactive", "covered"
    // (another widget on top takes the centre, or the centre is clipped or off screen) or
    // "not interactable" (it, or its group, does not respond, or nothing there handles a press).
    std::string WhyNotPressable(const GameObject* widget) const;
    // Where a finger would press a widget: the centre of its rect, in screen pixels.
    static std::optional<glm::vec2> PressPoint(const GameObject* widget);
    // The state of a pointer the system is following (null when it is not).
    const PointerEventData* pointerData(int pointerId) const;

private:
    struct Tracked {
        PointerEventData data;
        bool pressed = false;
    };
    // Outlives the pointer: a finger is gone between the two taps of a double tap.
    struct LastClick {
        Ref<GameObject> target;
        double time = 0;
        int count = 0;
    };
    void Press(Tracked& t);
    void Move(Tracked& t);
    void Release(Tracked& t, bool allowClick);
    void Hover(Tracked& t, GameObject* over);
    void CancelPress(Tracked& t);
    void Scroll();

    std::map<int, Tracked> tracked_;
    std::map<int, LastClick> lastClicks_;
};

}  // namespace engine
