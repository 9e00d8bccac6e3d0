// Tweens started from code, the way game code asks for them: move, scale, rotate an object or
// run a value from one number (or vector) to another over a time, with the value of each step
// handed to a callback. Returns a handle to set a delay, an easing, a completion callback, to
// reverse or stop it.
//
//     Tween::Rotate(door, openedTransform->rotation(), animationTime).SetEase(Ease::QuadOut);
//     Tween::Value(mesh->localPosition(), pose, 2.0f, [this](glm::vec3 p) { OnPositionUpdate(p); })
//         .SetOwner(this);
//
// Start values of move, scale and rotate are taken when the tween starts moving (after its
// delay). A new move, scale or rotate on a transform replaces a running one of the same kind
// there. Tweens follow game time (held by a time scale of 0) unless told to ignore it.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenPlayer.h"

namespace engine {

class Component;
class Object;
class RectTransform;
class Transform;
struct TweenState;

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<TweenState> s) : s_(std::move(s)) {}

    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetIgnoreTimeScale(bool ignore = true);
    TweenHandle& SetLoop(LoopMode mode, int count = -1);
    TweenHandle& OnComplete(std::function<void()> fn);
    // The tween stops when this component (or its object) is destroyed.
    TweenHandle& SetOwner(Component* owner);

    void Stop();
    void Reverse();  // turns round where it stands
    bool isPlaying() const;
    float progress() const;
    bool valid() const { return s_ != nullptr; }

private:
    std::shared_ptr<TweenState> s_;
};

class Tween {
public:
    static TweenHandle Move(Transform* t, glm::vec3 toLocalPosition, float seconds);
    static TweenHandle MoveWorld(Transform* t, glm::vec3 toWorldPosition, float seconds);
    // A UI widget's anchored position.
    static TweenHandle Slide(RectTransform* t, glm::vec2 toAnchoredPosition, float seconds);
    static TweenHandle Scale(Transform* t, glm::vec3 toLocalScale, float seconds);
    // Turns to a world rotation along the shortest arc.
    static TweenHandle Rotate(Transform* t, glm::quat toWorldRotation, float seconds);
    // Runs the local Euler angles towards these (so 0 -> 360 spins a full turn).
    static TweenHandle RotateLocalEuler(Transform* t, glm::vec3 toLocalEuler, float seconds);
    static TweenHandle Value(float from, float to, float seconds, std::function<void(float)> onUpdate);
    static TweenHandle Value(glm::vec3 from, glm::vec3 to, float seconds, std::function<void(glm::vec3)> onUpdate);

    // Stops every code tween on the object (a transform's move, scale and rotate).
    static void Cancel(Object* target);
    static bool IsTweening(Object* target);
};

}  // namespace engine
