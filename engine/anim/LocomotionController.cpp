/*
 * Builds a new controller on every call, so a caller can extend its own without changing
 * another's.
 */
#include "engine/anim/LocomotionController.h"

namespace engine {

std::shared_ptr<AnimatorController> MakeLocomotionController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Locomotion";
    // ThirdPersonCharacter finds both floats by these exact names.
    c->AddFloat("Forward");
    c->AddFloat("Turn");
    AnimatorLayer& base = c->AddLayer("Base Layer");
    base.AddState("Grounded").Blend("Forward", {{0.0f, "Idle"}, {1.0f, "Walk"}}).Tag("Idle");
    AnimatorLayer& upper = c->AddLayer("UpperBody", AvatarMask::UpperBody(), 0.0f);
    upper.AddState("Carry", "Carry");
    return c;
}

}  // namespace engine
