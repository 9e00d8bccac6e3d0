// The transform of a UI widget: anchors and pivot within the parent's rect, a position relative to
// the anchors and a size delta, in canvas units (the reference pixels of the canvas scaler).
// Coordinates run like the screen: x right, y DOWN, (0,0) is the top-left corner, so anchor (0,0)
// is the parent's top-left and (1,1) its bottom-right. Nothing is cached: every query recomputes
// from the current fields, the parents, the canvas scale and Screen::width/height, so a resize or
// an edit is seen at once. A rect at the top of a UI tree (a root canvas) covers the screen.
// Layout groups place their children (see LayoutGroup). Move widgets with anchoredPosition: the
// plain Transform's localPosition takes no part in layout, while localScale (x, y) scales about
// the pivot and the z rotation turns the widget (positive: counter-clockwise on screen).
#pragma once
#include <array>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Canvas;
class GameObject;
class World;

// Where a rect lies: its rect in its own space (origin at the pivot, canvas units) and the
// affine map from that space to screen pixels.
struct RectGeometry {
    glm::mat3 toScreen{1.0f};
    Rect local;
    float scaleFactor = 1;
};

class RectTransform final : public Transform {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // The rect's corners relative to the anchor corners (min: top-left, max: bottom-right).
    glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1.0f) - pivot); }
    void SetOffsetMin(glm::vec2 value);
    void SetOffsetMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Fill the parent, keeping `inset` free on each side.
    void Stretch(const Padding& inset = {});
    // Size in canvas units whatever the anchors are (adjusts sizeDelta against the parent).
    void SetSize(glm::vec2 size);

    // The rect in its own space (origin at the pivot), canvas units.
    Rect rect() const { return Geometry().local; }
    glm::vec2 size() const { return rect().size(); }
    RectGeometry Geometry() const;
    // Screen pixels, clockwise from the top-left corner: top-left, top-right, bottom-right, bottom-left.
    std::array<glm::vec2, 4> GetWorldCorners() const;
    // The screen-aligned bounds of the corners, in pixels.
    Rect ScreenRect() const;
    glm::vec2 ScreenCenter() const;
    bool Contains(glm::vec2 screenPoint) const;
    glm::vec2 ScreenToLocal(glm::vec2 screenPoint) const;
    glm::vec2 LocalToScreen(glm::vec2 localPoint) const;
    // A movement on screen expressed in the parent's units (drags move anchoredPosition by this).
    glm::vec2 ScreenDeltaToParent(glm::vec2 screenDelta) const;

    // The size a layout group uses for this child: sizeDelta, or the fitted size of its own group.
    glm::vec2 LayoutSize() const;

    // The nearest canvas at or above this widget (null when it is not under one).
    Canvas* canvas() const;
    float scaleFactor() const { return Geometry().scaleFactor; }

    static RectTransform* Of(const GameObject* go);
    static RectTransform* Cast(const Transform* t);

    // The steps of Geometry, for walks that go down a whole tree at once: the rect at the top of
    // a tree (the screen, in the units of its canvas), and a child's rect from its parent's and,
    // when a layout group places it, its slot in the parent's space.
    static RectGeometry RootGeometry(const RectTransform& rt);
    static RectGeometry ChildGeometry(const RectTransform& rt, const RectGeometry& parent, const Rect* slot);
};

// A new object with a RectTransform under `parent`.
GameObject* CreateUiObject(World& world, const std::string& name, Transform* parent = nullptr);

}  // namespace engine
