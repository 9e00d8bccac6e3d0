#include "engine/anim/ThirdPersonCharacter.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// The animator's parameters this body feeds every frame, by id.
constexpr int kForward = Animator::StringToHash("Forward");
constexpr int kTurn = Animator::StringToHash("Turn");
constexpr int kCrouch = Animator::StringToHash("Crouch");
}  // namespace

Animator* ThirdPersonCharacter::animator() const {
    if (Animator* a = animator_.Get()) return a;
    const_cast<ThirdPersonCharacter*>(this)->animator_ = GetComponent<Animator>();
    return animator_.Get();
}

void ThirdPersonCharacter::Awake() {
    if (Animator* a = animator()) a->onAnimatorMove = [this] { OnAnimatorMove(); };
}

void ThirdPersonCharacter::OnDestroy() {
    if (Animator* a = animator_.Get()) a->onAnimatorMove = nullptr;
}

inline float ThirdPersonCharacter::TurnStep(float dt) const {
    const float turnSpeed =
        stationaryTurnSpeed + (movingTurnSpeed - stationaryTurnSpeed) * std::clamp(forward_, 0.0f, 1.0f);
    // Never turn past the heading asked for, however long the frame.
    float step = turn_ * glm::radians(turnSpeed) * dt;
    if (std::abs(step) > std::abs(turn_)) step = turn_;
    return step;
}

void ThirdPersonCharacter::Turn(Transform& body, const glm::quat& facing, float step) {
    const glm::quat yaw = glm::angleAxis(step, glm::vec3(0, 1, 0));  // + about y turns +z towards +x: right
    body.SetRotation(glm::normalize(yaw * facing));
}

void ThirdPersonCharacter::Steer(glm::vec3 velocity, float dt) {
    const float len = glm::length(velocity);
    if (len > 1.0f) velocity /= len;
    // The velocity in the body's own frame: z ahead, x to the right.
    Transform* body = transform();
    const glm::quat facing = body->rotation();
    const glm::vec3 local = glm::inverse(facing) * velocity;
    if (glm::length(glm::vec2(local.x, local.z)) < 1e-4f) {
        turn_ = 0;
        forward_ = 0;
    } else {
        turn_ = std::atan2(local.x, local.z);
        forward_ = local.z;
    }
    if (const float step = TurnStep(dt); step != 0) Turn(*body, facing, step);
}

void ThirdPersonCharacter::Move(glm::vec3 velocity, bool crouch, bool /*jump*/) {
    velocity.y = 0;
    const float dt = Time::deltaTime();
    if (velocity.x == 0 && velocity.z == 0) {
        // A standing body (no velocity at all) has nothing to turn towards, whichever way it
        // faces. (Its step is 0 but for a turning speed or a frame that is not finite.)
        turn_ = 0;
        forward_ = 0;
        if (const float step = TurnStep(dt); step != 0) {
            Transform* body = transform();
            Turn(*body, body->rotation(), step);
        }
    } else {
        Steer(velocity, dt);
    }

    Animator* a = animator_.Get();
    if (!a) a = animator();
    if (!a || !a->controller) return;
    // The writes depend on nothing but their inputs and the parameters they write: when the last
    // ones changed no parameter and no parameter has changed since, the same ones would change
    // nothing again (a standing body whose floats have come to rest).
    const float forward = std::max(0.0f, forward_);
    const std::uint64_t version = a->parametersVersion();
    const Fed in{std::bit_cast<std::uint32_t>(forward), std::bit_cast<std::uint32_t>(turn_),
                 std::bit_cast<std::uint32_t>(dampTime), std::bit_cast<std::uint32_t>(dt), crouch};
    if (restFor_ != animator_ || version != restVersion_ || !(in == rest_)) Feed(*a, forward, crouch, dt, version, in);
    a->speed = forward_ > 0 ? animSpeedMultiplier : 1.0f;
}

void ThirdPersonCharacter::Feed(Animator& a, float forward, bool crouch, float dt, std::uint64_t version,
                                const Fed& in) {
    // The parameters are found once per controller; one that is missing or of another type is
    // written by id, which reports it.
    if (slotsFor_ != animator_ || slotsLayout_ != a.parametersLayout()) {
        slotsFor_ = animator_;
        slotsLayout_ = a.parametersLayout();
        forwardAt_ = a.ParameterIndex(kForward, AnimatorParameterType::Float);
        turnAt_ = a.ParameterIndex(kTurn, AnimatorParameterType::Float);
        crouchAt_ = a.ParameterIndex(kCrouch, AnimatorParameterType::Bool);
        hasCrouch_ = a.HasParameter(kCrouch);
    }
    if (forwardAt_ >= 0) a.SetFloatAt(forwardAt_, forward, dampTime, dt);
    else a.SetFloat(kForward, forward, dampTime, dt);
    if (turnAt_ >= 0) a.SetFloatAt(turnAt_, turn_, dampTime, dt);
    else a.SetFloat(kTurn, turn_, dampTime, dt);
    if (crouchAt_ >= 0) a.SetBoolAt(crouchAt_, crouch);
    else if (hasCrouch_) a.SetBool(kCrouch, crouch);
    const std::uint64_t after = a.parametersVersion();
    if (after == version) {
        restFor_ = animator_;
        restVersion_ = after;
        rest_ = in;
    } else {
        restFor_.Reset();
    }
}

void ThirdPersonCharacter::OnAnimatorMove() {
    if (!applyMovement) return;
    Animator* a = animator_.Get();
    if (!a) return;
    transform()->Translate(a->deltaPosition() * moveSpeedMultiplier);
}

}  // namespace engine
