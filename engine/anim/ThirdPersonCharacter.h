// Moves a humanoid from a desired velocity, as a navigation agent or a player's stick gives it:
// turns the body towards the velocity (faster while moving than standing), feeds the animator's
// "Forward" and "Turn" floats (smoothed), and walks the body by the animator's root motion so
// the walk cycle sets the pace — or leaves the position to a navigation agent when
// `applyMovement` is off. A zero velocity brings the character to a stand.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;
class Transform;

class ThirdPersonCharacter : public Component {
public:
    float movingTurnSpeed = 360;      // degrees per second per radian of heading error, at full walk
    float stationaryTurnSpeed = 180;  // the same when standing
    float moveSpeedMultiplier = 1;    // scales the root motion applied to the body
    float animSpeedMultiplier = 1;    // animator playback speed while moving
    float dampTime = 0.1f;            // smoothing of the animator floats, seconds
    bool applyMovement = true;        // false: a navigation agent moves the body

    // velocity: desired world velocity (metres per second; longer than 1 counts as 1).
    // Crouching and jumping are not part of this house's moves: crouch sets a "Crouch" bool if
    // the controller declares one, jump is ignored.
    void Move(glm::vec3 velocity, bool crouch = false, bool jump = false);

    float forwardAmount() const { return forward_; }
    float turnAmount() const { return turn_; }  // radians of heading error, signed (+ right)
    Animator* animator() const;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnAnimatorMove();
    // Works the heading error and pace out of a velocity in the ground plane (not zero) and turns
    // the body by this frame's step.
    void Steer(glm::vec3 velocity, float dt);
    float TurnStep(float dt) const;  // the turn this frame towards turn_
    static void Turn(Transform& body, const glm::quat& facing, float step);
    Ref<Animator> animator_;
    // The inputs of the last writes that changed nothing (the floats' bits: a write of -0 is not
    // one of +0), the animator they went to and its parameter version then (restFor_ empty: none).
    struct Fed {
        std::uint32_t forward, turn, dampTime, dt;
        bool crouch;
        bool operator==(const Fed&) const = default;
    };
    // Writes the animator's floats and crouch flag, and notes whether that changed nothing.
    void Feed(Animator& a, float forward, bool crouch, float dt, std::uint64_t version, const Fed& in);
    Ref<Animator> restFor_;
    std::uint64_t restVersion_ = 0;
    Fed rest_{};
    // The animator's parameters this body writes, found for slotsFor_ at its parameter layout
    // slotsLayout_ (-1: missing or of another type).
    Ref<Animator> slotsFor_;
    std::uint64_t slotsLayout_ = 0;
    int forwardAt_ = -1, turnAt_ = -1, crouchAt_ = -1;
    bool hasCrouch_ = false;
    float forward_ = 0;
    float turn_ = 0;
};

}  // namespace engine
