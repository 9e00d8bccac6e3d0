/*
 * Turns each pointer's position and press state into handler calls on UI objects, once per frame.
 * OnPreUpdate keeps one Tracked entry per pointer id and passes it through Press, Move, Release
 * and Hover in that order, so a press and release within one frame still arrive as both. These
 * steps share the entry's PointerEventData: Press chooses the press and drag targets, and the
 * later steps act on those rather than choosing again. The queries raycast afresh when called and
 * leave the tracked state alone.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {
namespace {

bool IsSameOrChildOf(const GameObject* go, const GameObject* ancestor) {
    return go && ancestor && go->transform()->IsChildOf(ancestor->transform());
}

// Walks up from a and returns the first object that b also lies under. Null when either is null or
// they share no tree, which makes Hover notify the whole chain.
GameObject* CommonAncestor(GameObject* a, GameObject* b) {
    for (Transform* t = a ? a->transform() : nullptr; t; t = t->parent())
        if (b && b->transform()->IsChildOf(t)) return t->gameObject();
    return nullptr;
}

}  // namespace

EventSystem* EventSystem::current() {
    World* w = World::Current();
    return w ? w->GetSystem<EventSystem>() : nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screenPoint) const {
    return world ? UiRaycaster::RaycastAll(*world, screenPoint) : std::vector<RaycastResult>{};
}

// Null both without a world and when nothing is hit.
GameObject* EventSystem::WidgetAt(glm::vec2 screenPoint) const {
    return world ? UiRaycaster::Raycast(*world, screenPoint).gameObject : nullptr;
}

// Any negative id matches every pointer. This raycasts at current positions instead of reading the
// tracked hover, so it answers even when no events are being sent.
bool EventSystem::IsPointerOverUI(int pointerId) const {
    for (const Pointer& p : Input::pointers())
        if ((pointerId < 0 || p.id == pointerId) && WidgetAt(p.position)) return true;
    return false;
}

// The result points into the map entry, so it must not be kept: the entry is erased once its
// pointer disappears from the input.
const PointerEventData* EventSystem::pointerData(int pointerId) const {
    auto it = tracked_.find(pointerId);
    return it == tracked_.end() ? nullptr : &it->second.data;
}

std::optional<glm::vec2> EventSystem::PressPoint(const GameObject* widget) {
    const RectTransform* rt = RectTransform::Of(widget);
    if (!rt) return std::nullopt;
    return rt->ScreenCenter();
}

// The tests run in order and the first that fails names the reason, so an inactive widget reports
// that even if it is also covered.
std::string EventSystem::WhyNotPressable(const GameObject* widget) const {
    if (!widget || !widget->activeInHierarchy()) return "inactive";
    const auto point = PressPoint(widget);
    if (!point || !widget->GetComponentInParent<Canvas>()) return "not interactable";
    // Off the screen or scrolled out of its viewport: hidden, as good as covered.
    const Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const auto clip = RectMask2D::ClipFor(widget);
    if (!screen.Contains(*point) || (clip && !clip->Contains(*point))) return "covered";
    const std::vector<RaycastResult> hits = RaycastAll(*point);
    // A hit on a descendant counts as the widget's own, since a label drawn over a button may be
    // what the ray finds first.
    const auto mine = std::find_if(hits.begin(), hits.end(),
                                   [&](const RaycastResult& r) { return IsSameOrChildOf(r.gameObject, widget); });
    // Its group lets the pointer through, or nothing of it is a target.
    if (mine == hits.end()) return "not interactable";
    // Hits come topmost first, so anything ahead of the widget's first hit would take the press.
    if (mine != hits.begin()) return "covered";
    if (const Selectable* s = widget->GetComponent<Selectable>(); s && !s->IsInteractable()) return "not interactable";
    if (!CanvasGroup::AllowsInteraction(widget)) return "not interactable";
    GameObject* hit = mine->gameObject;
    // The same lookup Press makes, so the handler found may sit on an ancestor of the hit object.
    if (!ExecuteEvents::GetEventHandler<IPointerDownHandler>(hit) &&
        !ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit))
        return "not interactable";
    return "";
}

void EventSystem::OnPreUpdate() {
    if (!sendPointerEvents || !world) return;
    const std::vector<Pointer> pointers = Input::pointers();  // handlers may feed input
    for (const Pointer& p : pointers) {
        Tracked& t = tracked_[p.id];
        PointerEventData& d = t.data;
        d.pointerId = p.id;
        // The press is handled at the point where the pointer went down, with no delta. Movement
        // since then follows as this frame's delta: down at (10,10) and now at (14,10) gives
        // (4,0).
        if (p.pressedThisFrame) {
            d.position = p.downPosition;
            d.delta = glm::vec2(0.0f);
            Press(t);
        }
        d.delta = p.position - d.position;
        d.position = p.position;
        if (t.pressed) Move(t);
        if (t.pressed && p.releasedThisFrame) Release(t, true);
        Hover(t, WidgetAt(d.position));
    }
    // Pointers that vanished without a release (input reset, focus lost): end them quietly.
    for (auto it = tracked_.begin(); it != tracked_.end();) {
        const bool present =
            std::any_of(pointers.begin(), pointers.end(), [&](const Pointer& p) { return p.id == it->first; });
        if (present) {
            ++it;
            continue;
        }
        // No click or drop is sent, but the pressed object still gets its up and a running drag
        // its end.
        if (it->second.pressed) Release(it->second, false);
        Hover(it->second, nullptr);
        it = tracked_.erase(it);
    }
    Scroll();
}

void EventSystem::Press(Tracked& t) {
    PointerEventData& d = t.data;
    d.pressPosition = d.position;
    d.eligibleForClick = true;
    d.dragging = false;
    // Restored for each press before any handler runs, so a handler that clears it affects this
    // press alone.
    d.useDragThreshold = true;
    d.used = false;
    d.button = InputButton::Left;
    d.pointerPressRaycast = d.pointerCurrentRaycast =
        world ? UiRaycaster::Raycast(*world, d.position) : RaycastResult{};
    GameObject* hit = d.pointerCurrentRaycast.gameObject;
    Hover(t, hit);  // a finger arrives where it presses

    GameObject* pressed = ExecuteEvents::GetEventHandler<IPointerDownHandler>(hit);
    // Lets an object that handles only clicks be the press target, without which Release could
    // never match it.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    d.pointerPress = pressed;
    d.rawPointerPress = hit;
    d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    t.pressed = true;
    // The drag target learns first, so a coasting list stops under the finger.
    if (GameObject* drag = d.pointerDrag.Get())
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, [&](auto& h) { h.OnInitializePotentialDrag(d); });
    if (GameObject* go = d.pointerPress.Get())
        ExecuteEvents::Execute<IPointerDownHandler>(go, [&](auto& h) { h.OnPointerDown(d); });
}

// Forgetting the target after its up keeps Release from sending a second up or a click.
// pointerDrag stays, so the drag goes on.
void EventSystem::CancelPress(Tracked& t) {
    PointerEventData& d = t.data;
    if (GameObject* go = d.pointerPress.Get())
        ExecuteEvents::Execute<IPointerUpHandler>(go, [&](auto& h) { h.OnPointerUp(d); });
    d.eligibleForClick = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
}

void EventSystem::Move(Tracked& t) {
    PointerEventData& d = t.data;
    GameObject* drag = d.pointerDrag.Get();
    if (!drag) return;
    if (!d.dragging) {
        // Measured from the press point, not per frame: with a threshold of 10, a move of (6,8) is
        // exactly 10 and starts the drag.
        const bool far = glm::length(d.position - d.pressPosition) >= dragThreshold;
        if (!d.useDragThreshold || far) {
            // Without a threshold the drag still waits for some movement, so a motionless press
            // does not begin one.
            if (!d.useDragThreshold && !far && !d.IsPointerMoving()) return;
            ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](auto& h) { h.OnBeginDrag(d); });
            d.dragging = true;
        }
    }
    if (!d.dragging) return;
    // Dragging a list that holds the pressed button: the button lets go without a click.
    if (d.pointerPress.Get() && d.pointerPress.Get() != d.pointerDrag.Get()) CancelPress(t);
    // The target is fetched again because the handlers called above may have destroyed it.
    if (d.IsPointerMoving())
        if (GameObject* go = d.pointerDrag.Get())
            ExecuteEvents::Execute<IDragHandler>(go, [&](auto& h) { h.OnDrag(d); });
}

void EventSystem::Release(Tracked& t, bool allowClick) {
    PointerEventData& d = t.data;
    d.pointerCurrentRaycast = world ? UiRaycaster::Raycast(*world, d.position) : RaycastResult{};
    GameObject* over = allowClick ? d.pointerCurrentRaycast.gameObject : nullptr;
    if (GameObject* go = d.pointerPress.Get())
        ExecuteEvents::Execute<IPointerUpHandler>(go, [&](auto& h) { h.OnPointerUp(d); });

    GameObject* clickTarget = ExecuteEvents::GetEventHandler<IPointerClickHandler>(over);
    // Read after the up handlers, which may have destroyed the object. It is also empty if a drag
    // cancelled the press.
    GameObject* pressed = d.pointerPress.Get();
    if (allowClick && pressed && pressed == clickTarget && d.eligibleForClick) {
        const double now = Time::unscaledTime();
        LastClick& last = lastClicks_[d.pointerId];
        // The window runs from the previous click, not the first. With 0.3 seconds, clicks on one
        // object at 5.0, 5.2 and 5.4 count 1, 2, 3, and one at 5.8 starts again at 1.
        last.count = (last.target.Get() == pressed && now - last.time < doubleClickTime) ? last.count + 1 : 1;
        last.time = now;
        last.target = pressed;
        d.clickCount = last.count;
        d.clickTime = now;
        ExecuteEvents::Execute<IPointerClickHandler>(pressed, [&](auto& h) { h.OnPointerClick(d); });
    } else if (allowClick && d.dragging && over) {
        ExecuteEvents::ExecuteHierarchy<IDropHandler>(over, [&](auto& h) { h.OnDrop(d); });
    }
    // The end of the drag comes after any drop, and goes out even when the pointer is over
    // nothing.
    if (d.dragging)
        if (GameObject* go = d.pointerDrag.Get())
            ExecuteEvents::Execute<IEndDragHandler>(go, [&](auto& h) { h.OnEndDrag(d); });

    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    d.pointerDrag.Reset();
    d.dragging = false;
    d.eligibleForClick = false;
    t.pressed = false;
}

// Only objects below the common ancestor are told: moving between two buttons in one panel exits
// the first and enters the second, while the panel hears nothing. Both walks go from the innermost
// object upwards.
void EventSystem::Hover(Tracked& t, GameObject* over) {
    PointerEventData& d = t.data;
    GameObject* old = d.pointerEnter.Get();
    if (old == over) return;
    GameObject* common = CommonAncestor(old, over);
    for (Transform* tr = old ? old->transform() : nullptr; tr && tr->gameObject() != common; tr = tr->parent())
        ExecuteEvents::Execute<IPointerExitHandler>(tr->gameObject(), [&](auto& h) { h.OnPointerExit(d); });
    // Set between the two walks, so exit handlers still see the old object and enter handlers the
    // new one.
    d.pointerEnter = over;
    for (Transform* tr = over ? over->transform() : nullptr; tr && tr->gameObject() != common; tr = tr->parent())
        ExecuteEvents::Execute<IPointerEnterHandler>(tr->gameObject(), [&](auto& h) { h.OnPointerEnter(d); });
}

// Uses event data of its own, so the wheel does not disturb a press or drag in progress.
void EventSystem::Scroll() {
    const float wheel = Input::wheelDelta();
    if (wheel == 0) return;
    PointerEventData d;
    d.position = Input::mousePosition();
    d.scrollDelta = {0.0f, wheel};
    d.pointerCurrentRaycast = world ? UiRaycaster::Raycast(*world, d.position) : RaycastResult{};
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(d.pointerCurrentRaycast.gameObject,
                                                    [&](auto& h) { h.OnScroll(d); });
}

}  // namespace engine
