// The spinner's ball on the 2D physics world. Launched once with a random push across the line to
// the wheel's centre, it runs round the bowl, is slowed every physics step by a drag against its
// velocity (and, once slow after its first second, by damping as well) and stops when it has
// next to no speed: its body is then removed and the pocket triggers are switched on, and the
// first pocket it meets (tag "numbers", named "0", "00", "1" ... "36") is the one reported to
// the panel. Should it meet none within a few steps, the pocket nearest to it is read, so a spin
// always ends. Switched off, it goes back to its start with a fresh body.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/2d/PhysicsMaterial2D.h"
#include "engine/physics/2d/TriggerReceiver2D.h"

namespace game {

class RouletteSpinnerPanel;

class ball : public engine::Component, public engine::TriggerReceiver2D {
public:
    engine::Ref<engine::Transform> centre;
    engine::Ref<RouletteSpinnerPanel> spinnerPanel;
    float speed = 0;
    std::shared_ptr<engine::PhysicsMaterial2D> material;
    bool isMoving = false;
    float delay = 0.5f;
    std::vector<engine::Ref<engine::GameObject>> colliders;
    bool once = false;
    glm::vec3 startPosition{0};
    // The body it is given at the start and again after a reset.
    float mass = 0.25f;
    // Set once the ball has stopped and read its pocket (-1 until then).
    int reportedPocket = -1;
    bool hasStopped() const { return stopped_; }

    void Awake() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void StartSpinning();
    void ballStopped();
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    static constexpr int kStepsToMeetAPocket = 5;
    void MakeBody();
    void Read(engine::GameObject* pocket);
    void ReadNearestPocket();
    bool stopped_ = false;
    int unreadSteps_ = 0;
};

}  // namespace game
