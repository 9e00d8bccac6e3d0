// The spinner's wheel on the 2D physics world: a kinematic body whose solid disc (the cone the
// ball rests on) shrinks every physics step from `initradius` to `minradius` once spinning, and
// which turns clockwise on its speed curve for `rotationTime` seconds (the speed, in degrees per
// step, is multiplied by the curve's value every step) and then stands still. It starts at a
// random angle. The pockets and frets are its children and turn with it.
#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/physics/2d/Collider2D.h"

namespace game {

class wheel : public engine::Component {
public:
    float speed = 0.2f;  // degrees per physics step
    float rotationTime = 2;
    std::function<float(float)> curve;
    float initradius = 250;
    float minradius = 120;
    engine::Ref<engine::CircleCollider2D> circleCollider;
    float targetAngle = 0;
    float time = 0;
    bool isSpinning = false;

    void Awake() override;
    void FixedUpdate() override;
    void StartSpinning();
    void Reset();
    // The wheel's turn now, degrees counter-clockwise.
    float angle() const;

private:
    float startSpeed_ = 0.2f;
};

}  // namespace game
