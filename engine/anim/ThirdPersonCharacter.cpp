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

void ThirdPersonCharacter::Move(glm::vec3 velocity, bool crouch, bool /*jump*/) {
    velocity.y = 0;
    // A standing body (no velocity at all) has nothing to turn towards, whichever way it faces.
    const bool still = velocity.x == 0 && velocity.z == 0;
    Transform* body = still ? nullptr : transform();
    glm::quat facing(1, 0, 0, 0);
    if (still) {
        turn_ = 0;
        forward_ = 0;
    } else {
        const float len = glm::length(velocity);
        if (len > 1.0f) velocity /= len;
        // The velocity in the body's own frame: z ahead, x to the right.
        facing = body->rotation();
        const glm::vec3 local = glm::inverse(facing) * velocity;
        if (glm::length(glm::vec2(local.x, local.z)) < 1e-4f) {
            turn_ = 0;
            forward_ = 0;
        } else {
            turn_ = std::atan2(local.x, local.z);
            forward_ = local.z;
        }
    }

    const float dt = Time::deltaTime();
    const float turnSpeed = stationaryTurnSpeed + (movingTurnSpeed - stationaryTurnSpeed) * std::clamp(forward_, 0.0f, 1.0f);
    // Never turn past the heading asked for, however long the frame.
    float step = turn_ * glm::radians(turnSpeed) * dt;
    if (std::abs(step) > std::abs(turn_)) step = turn_;
    if (step != 0) {
        if (still) {
            body = transform();
            facing = body->rotation();
        }
        const glm::quat yaw = glm::angleAxis(step, glm::vec3(0, 1, 0));  // + about y turns +z towards +x: right
        body->SetRotation(glm::normalize(yaw * facing));
    }

    Animator* a = animator_.Get();
    if (!a) a = animator();
    if (!a || !a->controller) return;
    Feed(*a, std::max(0.0f, forward_), turn_, crouch, dt);
    a->speed = forward_ > 0 ? animSpeedMultiplier : 1.0f;
}

void ThirdPersonCharacter::Feed(Animator& a, float forward, float turn, bool crouch, float dt) {
    // The writes depend on nothing but their inputs and the parameters they write: when the last
    // ones changed no parameter and no parameter has changed since, the same ones would change
    // nothing again (a standing body whose floats have come to rest).
    const std::uint64_t version = a.parametersVersion();
    const Fed in{std::bit_cast<std::uint32_t>(forward), std::bit_cast<std::uint32_t>(turn),
                 std::bit_cast<std::uint32_t>(dampTime), std::bit_cast<std::uint32_t>(dt), crouch};
    if (restFor_ == animator_ && version == restVersion_ && in == rest_) return;
    a.SetFloat(kForward, forward, dampTime, dt);
    a.SetFloat(kTurn, turn, dampTime, dt);
    if (a.HasParameter(kCrouch)) a.SetBool(kCrouch, crouch);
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
