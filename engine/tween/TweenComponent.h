// A tween set up on an object by the scene: slide, scale, rotate or a value, with a duration
// ("movement time"), a start delay, an easing, a loop mode and a completion event. Played
// forward and in reverse by game code (a panel slides in, then back out), or at once when the
// component is enabled if `playOnEnable` is set (a pulse that runs while it is switched on).
// Playing from rest puts the object at the value of its starting end at once; disabling the
// component stops it where it stands.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/tween/TweenPlayer.h"

namespace engine {

class TweenComponent : public Component {
public:
    float duration = 0.5f;
    float startDelay = 0.0f;
    Ease ease = Ease::Linear;
    bool ignoreTimeScale = false;
    LoopMode loop = LoopMode::Once;
    int loopCount = -1;
    bool playOnEnable = false;
    Event<> onComplete;

    void PlayForward();
    void PlayReverse();
    void Play(bool forward = true) { forward ? PlayForward() : PlayReverse(); }
    // Forward if it was last played in reverse (or never), otherwise in reverse.
    void Toggle();
    void Stop() { player_.Stop(); }
    // Puts the object at a point of the tween (0 = from, 1 = to) without playing.
    void SetProgress(float p);

    bool isPlaying() const { return player_.isPlaying(); }
    float progress() const { return player_.progress(); }
    bool isForward() const { return player_.isForward(); }
    // The duration plus the start delay: how long a forward play from rest takes.
    float totalTime() const { return duration + startDelay; }

    void OnEnable() override;
    void OnDisable() override;

    // Advances by this frame's time; the tween system calls it.
    void Tick();

protected:
    // Sets the animated value at an eased progress (may lie outside 0..1 for overshooting eases).
    virtual void Apply(float eased) = 0;

private:
    void Begin(bool forward);
    TweenPlayer player_;
    bool played_ = false;
};

// Moves the object from `from` to `to`: a UI widget's anchored position (x, y; z unused), any
// other object's local position.
class SlideTween : public TweenComponent {
public:
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};

protected:
    void Apply(float eased) override;
};

class ScaleTween : public TweenComponent {
public:
    glm::vec3 from{1.0f};
    glm::vec3 to{1.0f};

protected:
    void Apply(float eased) override;
};

// Runs the local Euler angles (degrees) from `from` to `to`.
class RotateTween : public TweenComponent {
public:
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};

protected:
    void Apply(float eased) override;
};

// A number from `from` to `to`, handed to onValue at each step.
class ValueTween : public TweenComponent {
public:
    float from = 0.0f;
    float to = 1.0f;
    Event<float> onValue;
    float value() const { return value_; }

protected:
    void Apply(float eased) override;

private:
    float value_ = 0.0f;
};

}  // namespace engine
