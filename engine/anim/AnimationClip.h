// A procedural animation clip: a pose as a function of the clip's phase (0..1 over one cycle),
// a length in seconds, a loop flag and the forward speed its root moves at (the walk sets the
// pace of a character that follows its animation). Looping clips are periodic: phase 0 and 1
// give the same pose. A clip may also (or instead) animate its animator's object directly —
// a HUD part that pulses, an overlay that fades — through `animate`.
#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/HumanPose.h"

namespace engine {

class GameObject;

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds per cycle at speed 1
    bool loop = true;
    float rootSpeed = 0.0f;  // metres per second along the body's forward at speed 1
    // Writes the pose at `phase` in [0, 1] into `pose` (which starts as the bind pose).
    std::function<void(float phase, HumanPose& pose)> pose;
    // Sets whatever the clip animates on the animator's object at `phase` in [0, 1].
    std::function<void(float phase, GameObject& target)> animate;
    // Set by the clip's author when `animate` sets the same values for the same phase and
    // nothing else changes what it sets: an animator playing the clip then leaves the object
    // alone while the phase stays the same (a one-shot held at its end: a door standing open).
    bool animateDependsOnPhaseOnly = false;
    // The pose function baked into keys at an even split of the cycle (key i at phase i / n),
    // which Sample then blends between instead of calling `pose`; null: Sample calls `pose`.
    // Whoever changes `pose` drops them.
    std::shared_ptr<const std::vector<HumanPose>> keys;

    // The pose at a normalised time of a state playing this clip: looping clips wrap, others
    // hold their last pose past 1.
    HumanPose Sample(float normalizedTime) const;
    void Sample(float normalizedTime, HumanPose& out) const;  // the same, into `out`
    // The phase a state at this normalised time plays.
    float Phase(float normalizedTime) const {
        if (loop) return normalizedTime - std::floor(normalizedTime);
        return std::clamp(normalizedTime, 0.0f, 1.0f);
    }
    // Bakes `pose` into keys when blending them stays within `toleranceDegrees` of the
    // function everywhere it was checked (between every two keys); false, and no keys, when
    // even the finest split does not (a pose that jumps).
    bool Bake(float toleranceDegrees);

private:
    void SampleFunction(float phase, HumanPose& out) const;
    void SampleKeys(const std::vector<HumanPose>& k, float phase, HumanPose& out) const;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

// The built-in humanoid clips, baked (AnimationClip::Bake with kBakedClipTolerance) where that
// keeps their poses: "Idle", "Walk", "Sit", "Sleep", "SleepBreathing", "Read",
// "Carry", "Sweep", "Vacuum", "Water", "Cut", "Shower", "Phone", "Chat", "Clap", "Stumble",
// "Cycle", "Treadmill", "SkipRope", "Eat", "Happy", "Customise". Immutable after start-up.
inline constexpr float kBakedClipTolerance = 0.05f;  // degrees

class HumanoidClips {
public:
    static ClipPtr Find(const std::string& name);  // null for an unknown name
    static const std::vector<ClipPtr>& All();
};

}  // namespace engine
