/*
 * Moves a camera over a flat floor in answer to drags, pinches, the wheel and focus requests.
 * Start finds or adds a touch controller and subscribes to it; its events lead to Pan and Pinch,
 * while LateUpdate reads the wheel and advances a focus flight. Zoom is not stored but measured
 * along the view to the floor from the current transform, so these moves change the position and
 * leave the rotation alone.
 */
#include "engine/input/TouchCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/TouchInputController.h"

namespace engine {

namespace {
constexpr float kNoFloorDistance = 10.0f;  // zoom pivot when the view does not meet the floor
}

void TouchCamera::Start() {
    input_ = GetComponent<TouchInputController>();
    // A controller elsewhere in the world is shared before a new one is added here.
    if (!input_)
        if (World* w = World::Current()) input_ = w->FindObjectOfType<TouchInputController>();
    if (!input_) input_ = gameObject()->AddComponent<TouchInputController>();
    Subscribe();
}

void TouchCamera::OnEnable() {
    // Before Start has run there is no controller to subscribe to; Start does it then, and later
    // enables do it here.
    if (HasStarted()) Subscribe();
}

void TouchCamera::OnDisable() {
    Unsubscribe();
    focusing_ = false;
}

void TouchCamera::Subscribe() {
    TouchInputController* in = input_.Get();
    // A second subscription would pan twice for each drag update.
    if (!in || subscribed_) return;
    // The callbacks capture this, so they have to be removed before the component goes away;
    // OnDisable does that.
    dragStartToken_ = in->onDragStart.Subscribe([this](glm::vec2) {
        if (!isLocked) CancelFocus();  // the player takes over
    });
    dragToken_ = in->onDragUpdate.Subscribe([this](glm::vec2 pos, glm::vec2 delta) { Pan(pos, delta); });
    pinchToken_ = in->onPinchUpdate.Subscribe([this](glm::vec2, float d, float change) { Pinch(d, change); });
    subscribed_ = true;
}

void TouchCamera::Unsubscribe() {
    if (!subscribed_) return;
    // The controller may already be gone, in which case resetting the flag is enough.
    if (TouchInputController* in = input_.Get()) {
        in->onDragStart.Unsubscribe(dragStartToken_);
        in->onDragUpdate.Unsubscribe(dragToken_);
        in->onPinchUpdate.Unsubscribe(pinchToken_);
    }
    subscribed_ = false;
}

Ray TouchCamera::ScreenRay(glm::vec2 screen) const {
    return screenPointToRay ? screenPointToRay(screen) : PinholeRay(screen);
}

Ray TouchCamera::PinholeRay(glm::vec2 screen) const {
    const float w = static_cast<float>(std::max(1, Screen::width()));
    const float h = static_cast<float>(std::max(1, Screen::height()));
    const float tanY = std::tan(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)) * 0.5f);
    // At 800 by 600 and a 90 degree vertical field of view, the right edge gives x = 1.33. y is
    // flipped because pixels count down from the top.
    const float x = (2.0f * screen.x / w - 1.0f) * tanY * (w / h);
    const float y = (1.0f - 2.0f * screen.y / h) * tanY;
    return Ray(transform()->position(), transform()->rotation() * glm::vec3(x, y, 1.0f));
}

bool TouchCamera::ScreenToGround(glm::vec2 screen, glm::vec3& out) const {
    const Ray r = ScreenRay(screen);
    if (r.direction.y > -1e-4f) return false;  // level with or above the horizon
    const float t = (groundHeight - r.origin.y) / r.direction.y;
    // The ray points down here, so a negative t means that it starts below the floor.
    if (t < 0) return false;
    out = r.GetPoint(t);
    return true;
}

float TouchCamera::zoom() const {
    const glm::vec3 f = transform()->forward();
    const float above = transform()->position().y - groundHeight;
    if (f.y > -1e-4f || above <= 0) return kNoFloorDistance;
    // Height over the downward part of the view direction: 10 units up with f.y = -0.5 gives a
    // distance of 20.
    return above / -f.y;
}

glm::vec3 TouchCamera::ViewCentreOnGround() const { return transform()->position() + transform()->forward() * zoom(); }

void TouchCamera::SetZoom(float distance) {
    // std::clamp needs its upper limit not below the lower one, hence the inner max.
    distance = std::clamp(distance, zoomMin, std::max(zoomMin, zoomMax));
    // Taken before the move, so the floor point in the middle of the view stays there unless the
    // bounds cut the move short.
    const glm::vec3 pivot = ViewCentreOnGround();
    transform()->SetPosition(Clamp(pivot - transform()->forward() * distance));
}

glm::vec3 TouchCamera::Clamp(glm::vec3 p) const {
    if (!useBounds) return p;
    // The two corners may be given in any order.
    return glm::clamp(p, glm::min(boundsMin, boundsMax), glm::max(boundsMin, boundsMax));
}

void TouchCamera::Pan(glm::vec2 position, glm::vec2 delta) {
    if (isLocked) return;
    const glm::vec2 previous = position - delta;
    glm::vec3 a, b;
    glm::vec3 move;
    if (ScreenToGround(previous, a) && ScreenToGround(position, b)) {
        // Moving by the difference keeps the grabbed floor point under the finger: dragged from x
        // = 2 to x = 3, the camera goes by -1.
        move = a - b;
    } else {
        // Looking at the horizon: move in the floor plane, a screen height per zoom distance.
        glm::vec3 fwd = transform()->forward();
        fwd.y = 0;
        // Looking straight up or down leaves no horizontal part to normalise, so a fixed axis
        // stands in.
        fwd = glm::length(fwd) > 1e-5f ? glm::normalize(fwd) : glm::vec3(0, 0, 1);
        glm::vec3 right = transform()->right();
        right.y = 0;
        right = glm::length(right) > 1e-5f ? glm::normalize(right) : glm::vec3(1, 0, 0);
        // World units per pixel: at a zoom of 10 and a height of 500, a drag of 50 pixels moves 1
        // unit.
        const float k = zoom() / static_cast<float>(std::max(1, Screen::height()));
        move = (-right * delta.x + fwd * delta.y) * k;
    }
    move.y = 0;
    transform()->SetPosition(Clamp(transform()->position() + move));
}

void TouchCamera::Pinch(float distance, float change) {
    if (isLocked) return;
    const float before = distance - change;
    if (before <= 0 || distance <= 0) return;
    // Fingers going from 100 to 200 pixels apart give a change of 100 and a before of 100, so the
    // distance halves.
    SetZoom(zoom() * before / distance);  // spreading the fingers comes closer
}

void TouchCamera::FocusOn(glm::vec3 point, float seconds) {
    followTarget_ = false;
    focusTransform_.Reset();
    focusPoint_ = point;
    focusFrom_ = transform()->position();
    // The distance at the start is kept for the whole flight, so focusing does not zoom.
    focusDistance_ = zoom();
    focusSeconds_ = seconds;
    focusElapsed_ = 0;
    focusFrame_ = Time::frameCount();
    focusing_ = true;
    if (seconds <= 0) {
        transform()->SetPosition(FocusTarget());
        focusing_ = false;
        onFocusReached.Invoke();
    }
}

void TouchCamera::FocusOn(Transform* target, float seconds) {
    if (!target) return;
    FocusOn(target->position(), seconds);
    // A flight of zero seconds has already ended. The target is set after the call because the
    // point overload clears it.
    if (focusing_) {
        followTarget_ = true;
        focusTransform_ = target;
    }
}

glm::vec3 TouchCamera::FocusTarget() const {
    glm::vec3 p = focusPoint_;
    if (followTarget_)
        if (Transform* t = focusTransform_.Get()) p = t->position();
    return Clamp(p - transform()->forward() * focusDistance_);
}

void TouchCamera::LateUpdate() {
    const float wheel = Input::wheelDelta();
    if (wheel != 0 && !isLocked) {
        TouchInputController* in = input_.Get();
        const bool overUI = in && in->isPointerOverUI && in->isPointerOverUI(Input::mousePosition());
        // A step of 0.1 and a wheel of 2 give 0.9 squared, 0.81 of the distance; a wheel of -1
        // gives about 1.11. The lower limit keeps the base above zero.
        if (!overUI) SetZoom(zoom() * std::pow(std::clamp(1.0f - wheelZoomStep, 0.05f, 1.0f), wheel));
    }

    // The frame of the request is skipped, so its delta time does not count towards the flight.
    if (!focusing_ || Time::frameCount() == focusFrame_) return;
    // Unscaled time lets the flight go on while the game's time scale is 0.
    focusElapsed_ += Time::unscaledDeltaTime();
    const float t = focusSeconds_ > 0 ? std::clamp(focusElapsed_ / focusSeconds_, 0.0f, 1.0f) : 1.0f;
    // Eases in and out: t = 0.25 gives about 0.16 and t = 0.5 gives 0.5.
    const float s = t * t * (3.0f - 2.0f * t);
    transform()->SetPosition(glm::mix(focusFrom_, FocusTarget(), s));
    if (t >= 1.0f) {
        // Cleared before the event, so a handler can start a new focus without having it cancelled
        // here.
        focusing_ = false;
        followTarget_ = false;
        onFocusReached.Invoke();
    }
}

}  // namespace engine
