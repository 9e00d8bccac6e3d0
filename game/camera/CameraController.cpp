/*
 * Turns touches into movement of the camera rig. Update measures how far one finger or a pair of
 * fingers moved since the last frame, and LateUpdate applies those values, so Update has to run
 * first. One finger slides the rig; two fingers either turn it about the point being looked at or
 * change the field of view.
 */
#include "game/camera/CameraController.h"

#include <cmath>
#include <cstdio>
#include <glm/glm.hpp>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraClass.h"
#include "game/character/CharacterController.h"
#include "game/core/Reach.h"
#include "game/core/Reference.h"

namespace game {

void CameraController::Start() {
    if (Reference* ref = Reach(Reference::Instance))
        if (engine::GameObject* cam = ref->MainCamera.Get()) _mainCamera = cam->GetComponent<engine::Camera>();
}

void CameraController::ChangeHeight(float change) {
    engine::Transform* t = transform();
    glm::vec3 p = t->position();
    p.y += change;
    t->SetPosition(p);
    if (engine::Text* text = heightText.Get()) {
        // %g drops trailing zeros, so a height of 12.50 reads "Height: 12.5".
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", p.y);
        text->text = std::string("Height: ") + buf;
    }
}

void CameraController::ClearShouldMove() {
    if (CharacterController* c = _characterController.Get()) c->shouldMove = false;
}

void CameraController::Update() {
    // Swipes are per-frame differences; without this reset the rig would keep sliding after the
    // finger stops.
    horizontalSwipe = 0;
    verticalSwipe = 0;
    const engine::Pointer* primary = nullptr;
    for (const engine::Pointer& p : engine::Input::pointers())
        if (p.held || p.releasedThisFrame) {
            primary = &p;
            break;
        }
    if (shouldTakeInput && engine::Input::pointerCount() == 1 && primary) {
        if (primary->pressedThisFrame) {
            // A press sets shouldMove and a swipe or second finger clears it in LateUpdate, so it
            // survives only a touch that stays still.
            if (CharacterController* c = _characterController.Get()) c->shouldMove = true;
        } else if (primary->held && hadPrimary_) {
            const glm::vec2 d = primary->position - lastPrimary_;
            horizontalSwipe = d.x;
            verticalSwipe = -d.y;  // screen y grows downwards; the swipe's up is positive
        }
    }
    // Kept current even while input is switched off, so switching it on in mid-touch does not
    // produce a jump from an old position.
    hadPrimary_ = primary && primary->held;
    if (primary) lastPrimary_ = primary->position;
    ReadGesture();
}

void CameraController::ReadGesture() {
    pinchDistanceDelta = 0;
    turnAngleDelta = 0;
    const engine::Pointer* a = nullptr;
    const engine::Pointer* b = nullptr;
    int held = 0;
    for (const engine::Pointer& p : engine::Input::pointers()) {
        if (!p.held) continue;
        ++held;
        if (!a) a = &p;
        else if (!b) b = &p;
    }
    // Any other number of fingers drops the pair, and the next pair's first frame only records
    // positions.
    if (held != 2) {
        hadPair_ = false;
        return;
    }
    if (hadPair_ && (a->position != lastA_ || b->position != lastB_)) {
        pinchDistanceDelta = glm::distance(a->position, b->position) - glm::distance(lastA_, lastB_);
        const glm::vec2 now = b->position - a->position;
        const glm::vec2 before = lastB_ - lastA_;
        float turn = glm::degrees(std::atan2(now.y, now.x) - std::atan2(before.y, before.x));
        // Angles jump at 180 degrees: going from 179 to -179 gives -358, which becomes the true
        // turn of 2.
        if (turn > 180) turn -= 360;
        if (turn < -180) turn += 360;
        turnAngleDelta = turn * kTurnScale;
    }
    hadPair_ = true;
    lastA_ = a->position;
    lastB_ = b->position;
}

void CameraController::LateUpdate() {
    if (!target) return;
    engine::Transform* rig = cameraParent.Get();
    if (horizontalSwipe != 0 || verticalSwipe != 0) {
        ClearShouldMove();
        if (rig) {
            // Subtracting makes the scene follow the finger: with a positive movementSpeed, a
            // swipe to the right moves the rig left.
            rig->SetPosition(rig->position() - rig->right() * horizontalSwipe * movementSpeed);
            rig->SetPosition(rig->position() - rig->forward() * verticalSwipe * movementSpeed);
        }
    }
    if (engine::Input::pointerCount() == 2) {
        ClearShouldMove();
        Pinch();
    }
}

// Prefers what lies at the centre of the view, then a point at a fixed distance ahead, and without
// a camera the rig's or this object's own position.
glm::vec3 CameraController::Pivot() const {
    engine::Camera* cam = _mainCamera.Get();
    if (!cam) return cameraParent ? cameraParent->position() : transform()->position();
    const engine::Ray ray = cam->ViewportPointToRay(glm::vec2(0.5f, 0.5f));
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(ray, &hit, kPivotRayLength, layersToDetect)) return hit.point;
    return cam->transform()->position() + cam->transform()->forward() * kPivotFallbackDistance;
}

void CameraController::Pinch() {
    const glm::vec3 pivot = Pivot();
    engine::Log::Info(engine::Log::Cat("Turn Delta: ", turnAngleDelta));
    engine::Log::Info(engine::Log::Cat("Pinch Amount: ", pinchDistanceDelta));
    // Turning takes precedence, so a frame never both turns and zooms. Spreading the fingers from
    // 200 to 220 apart gives a delta of 20, which narrows the field of view when the zoom speed is
    // positive.
    if (std::fabs(turnAngleDelta) >= kMinTurn) {
        RotateAroundUp(cameraParent.Get(), pivot, turnAngleDelta * rotationSpeed);
    } else if (std::fabs(pinchDistanceDelta) >= kMinPinch) {
        if (engine::Camera* cam = _mainCamera.Get()) cam->fieldOfView -= pinchDistanceDelta * perspectiveZoomSpeed;
    }
}

}  // namespace game
