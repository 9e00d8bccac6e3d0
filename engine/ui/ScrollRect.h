// A scrolling view: dragging (or the wheel) moves the content inside the viewport along the
// enabled axes. With Clamped movement the content never leaves the viewport: content longer than
// the viewport stays between its two ends, shorter content rests at the start (top / left).
// After a drag the content coasts on (inertia, in unscaled time) unless velocity is zeroed.
// normalizedPosition is the scrolled fraction per axis: 0 = start (top, left), 1 = end.
// Content is moved through its anchoredPosition; setting that directly (y = 0: back to the top)
// works too. Put a RectMask2D on the viewport so rows out of view are neither drawn nor hit.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // defaults to this object's rect
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed kept after one second
    float scrollSensitivity = 30;     // canvas units per wheel notch
    glm::vec2 velocity{0};            // canvas units per second
    Event<glm::vec2> onValueChanged;  // normalizedPosition after a move

    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    bool isDragging() const { return dragging_; }
    void StopMovement() { velocity = glm::vec2(0.0f); }

    void LateUpdate() override;
    void OnDisable() override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

private:
    RectTransform* view() const;
    // Moves content so that it respects the clamp; returns how far it had to go.
    glm::vec2 Clamp();
    // Range of content positions (anchoredPosition) along each axis that keeps it inside.
    bool Range(glm::vec2& startPos, glm::vec2& endPos) const;
    void MoveTo(glm::vec2 anchored);

    bool dragging_ = false;
    glm::vec2 pointerStart_{0};
    glm::vec2 contentStart_{0};
    glm::vec2 lastPosition_{0};
};

}  // namespace engine
