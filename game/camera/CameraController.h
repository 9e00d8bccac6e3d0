// A stand-alone swipe-and-pinch camera rig: one finger pans the rig (the scene follows the
// finger) while swipe reading is on; two fingers turn the rig about a pivot on the floor or
// zoom the main camera's field of view, never both in one frame, and without limits. It tells
// the click-to-move walker whether a touch may still become a move: yes at touch-down, no once
// the touch drags or a second finger arrives.
#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {
class Camera;
class Text;
}  // namespace engine

namespace game {

class CharacterController;

class CameraController : public engine::Component {
public:
    // Pivot search: along the view's centre ray, and the stand-in point ahead without a hit.
    static constexpr float kPivotRayLength = 100.0f;
    static constexpr float kPivotFallbackDistance = 14.0f;
    static constexpr float kTurnScale = 1.5707964f;  // the turn gesture's degrees are scaled by pi / 2
    static constexpr float kMinTurn = 1.0f;          // degrees
    static constexpr float kMinPinch = 3.0f;         // pixels

    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Transform> cameraParent;
    float movementSpeed = 1;
    float rotationSpeed = 1;
    float perspectiveZoomSpeed = 0.2f;
    engine::Ref<engine::Text> heightText;
    engine::Ref<CharacterController> _characterController;
    engine::Ref<engine::Camera> _mainCamera;
    float horizontalSwipe = 0;
    float verticalSwipe = 0;
    bool shouldTakeInput = false;
    int layersToDetect = -1;

    // This frame's two-finger gesture (0 unless exactly two fingers are down and one moved).
    float pinchDistanceDelta = 0;
    float turnAngleDelta = 0;

    void SwipeActive(bool value) { shouldTakeInput = value; }
    void ChangeHeight(float change);

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void ReadGesture();
    void Pinch();
    glm::vec3 Pivot() const;
    void ClearShouldMove();

    bool hadPrimary_ = false;
    glm::vec2 lastPrimary_{0.0f};
    bool hadPair_ = false;
    glm::vec2 lastA_{0.0f}, lastB_{0.0f};
};

}  // namespace game
