// Drives a camera over the house from touches: one finger pans (the floor point under the
// finger stays under it), two fingers or the mouse wheel zoom between limits, and the game can
// glide it to look at a point or an object over a time. `isLocked` makes it ignore input; a
// focus still runs. The camera keeps its orientation; its position stays inside the bounds box.
//
// It works on its own transform and a pinhole lens of `fieldOfView` over the whole screen; give
// it the renderer's camera with UseCameraLens (or any `screenPointToRay`) to pan with the exact
// lens. The input comes from a TouchInputController on the same object, or the scene's, or one
// it adds to itself.
// Zoom is the distance from the camera to the floor point at the centre of the view. Movement
// runs on real time, so the speed-up hold does not make it jumpy.
#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ray.h"
#include "engine/core/Transform.h"

namespace engine {

class TouchInputController;

class TouchCamera : public Component {
public:
    bool isLocked = false;
    // Allowed camera positions.
    bool useBounds = true;
    glm::vec3 boundsMin{-20.0f, 0.0f, -20.0f};
    glm::vec3 boundsMax{20.0f, 40.0f, 20.0f};
    // Zoom limits (distance to the floor point at the view centre) and the wheel's step.
    float zoomMin = 3.0f;
    float zoomMax = 25.0f;
    float wheelZoomStep = 0.1f;  // fraction of the distance per wheel notch
    float groundHeight = 0.0f;   // the floor plane pans and zoom are measured on
    float fieldOfView = 60.0f;   // vertical, degrees, for the built-in lens
    float focusTime = 0.5f;      // default seconds of a focus glide
    std::function<Ray(glm::vec2)> screenPointToRay;

    Event<> onFocusReached;

    // Glide so that the point (or the object, followed while gliding) is at the view centre,
    // at the present zoom, arriving after `seconds` (0: at once).
    void FocusOn(glm::vec3 point, float seconds);
    void FocusOn(glm::vec3 point) { FocusOn(point, focusTime); }
    void FocusOn(Transform* target, float seconds);
    void FocusOn(Transform* target) { FocusOn(target, focusTime); }
    void CancelFocus() { focusing_ = false; }
    bool isFocusing() const { return focusing_; }

    float zoom() const;
    void SetZoom(float distance);
    Ray ScreenRay(glm::vec2 screen) const;
    // The built-in lens: `fieldOfView` over the whole screen from this transform.
    Ray PinholeRay(glm::vec2 screen) const;
    // The floor point under a screen point; false when the ray misses the floor.
    bool ScreenToGround(glm::vec2 screen, glm::vec3& out) const;
    glm::vec3 ViewCentreOnGround() const;
    TouchInputController* input() const { return input_.Get(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Subscribe();
    void Unsubscribe();
    void Pan(glm::vec2 position, glm::vec2 delta);
    void Pinch(float distance, float change);
    glm::vec3 Clamp(glm::vec3 p) const;
    glm::vec3 FocusTarget() const;

    Ref<TouchInputController> input_;
    EventToken dragStartToken_ = 0, dragToken_ = 0, pinchToken_ = 0;
    bool subscribed_ = false;
    bool focusing_ = false;
    bool followTarget_ = false;
    Ref<Transform> focusTransform_;
    glm::vec3 focusPoint_{0.0f};
    glm::vec3 focusFrom_{0.0f};
    float focusDistance_ = 0;
    float focusSeconds_ = 0;
    float focusElapsed_ = 0;
    std::uint64_t focusFrame_ = 0;
};

// Makes the touch camera see through a renderer camera on the same object: its rays (viewport,
// field of view, aspect) for panning, falling back to the built-in lens if the camera goes.
// A template so that input does not depend on the renderer; CameraT is engine::Camera.
template <typename CameraT>
void UseCameraLens(TouchCamera& touch, CameraT* camera) {
    if (!camera) return;
    touch.fieldOfView = camera->fieldOfView;
    Ref<CameraT> ref(camera);
    TouchCamera* self = &touch;  // the function lives inside `touch`, so it never outlives it
    touch.screenPointToRay = [ref, self](glm::vec2 p) {
        if (CameraT* c = ref.Get()) {
            self->fieldOfView = c->fieldOfView;
            return c->ScreenPointToRay(p);
        }
        return self->PinholeRay(p);
    };
}

}  // namespace engine
