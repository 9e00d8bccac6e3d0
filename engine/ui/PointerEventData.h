// What the event system tells a widget about one pointer (the mouse or a finger): where it is,
// how far it moved this frame, where it went down, and which objects it is pressing, dragging
// and hovering. Objects are held as references that read empty once destroyed.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

namespace engine {

class Graphic;

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

// One widget under a screen point.
struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
    int depth = 0;  // draw position inside its canvas layer (higher draws later, on top)
    glm::vec2 screenPosition{0};
    bool isValid() const { return gameObject != nullptr; }
};

struct PointerEventData {
    int pointerId = 0;
    InputButton button = InputButton::Left;
    glm::vec2 position{0};
    glm::vec2 delta{0};          // movement since the previous frame
    glm::vec2 pressPosition{0};  // where the pointer went down
    glm::vec2 scrollDelta{0};    // wheel, for scroll handlers (positive y: away from the user)
    int clickCount = 0;          // 2 for a double click
    double clickTime = 0;        // unscaled time of the last click
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;  // a slider clears it to follow the finger at once
    bool used = false;             // a handler may mark the event consumed

    Ref<GameObject> pointerPress;     // object that received the down (and will get up / click)
    Ref<GameObject> rawPointerPress;  // object hit when the pointer went down
    Ref<GameObject> pointerDrag;      // object that receives the drag
    Ref<GameObject> pointerEnter;     // object hovered now
    RaycastResult pointerPressRaycast;
    RaycastResult pointerCurrentRaycast;

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
    void Use() { used = true; }
};

}  // namespace engine
