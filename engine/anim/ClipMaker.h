// Helpers shared by the built-in clip tables: waves over a clip's phase and a compact way to
// declare a clip (baked into keys where that keeps its poses). Internal to engine/anim.
//
// Rotation conventions of the rig (bones hang from their parents along -y for limbs, +y for
// the spine): a negative X angle swings an arm or leg forward, a positive X angle bends a knee
// back or leans the spine forward; Z turns a limb sideways (+Z towards the character's right).
#pragma once
#include <cmath>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine::clipmaker {

inline constexpr float kTau = 6.28318530718f;

// sin over `cycles` whole cycles of the phase, so every wave is periodic over one clip.
inline float Wave(float phase, int cycles = 1, float offset = 0) {
    return std::sin(kTau * (phase * static_cast<float>(cycles) + offset));
}
inline float Cos(float phase, int cycles = 1, float offset = 0) {
    return std::cos(kTau * (phase * static_cast<float>(cycles) + offset));
}
// 0..1 instead of -1..1.
inline float Pulse(float phase, int cycles = 1, float offset = 0) { return 0.5f + 0.5f * Wave(phase, cycles, offset); }

inline ClipPtr Make(const char* name, float length, bool loop, float rootSpeed,
                    std::function<void(float, HumanPose&)> pose) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = length;
    c->loop = loop;
    c->rootSpeed = rootSpeed;
    c->pose = std::move(pose);
    c->Bake(kBakedClipTolerance);
    return c;
}

// Shared postures the clips build on.
void SeatedLegs(HumanPose& p);
void LyingOnBack(HumanPose& p);
void Breathe(HumanPose& p, float phase, int cycles, float depth);
void RelaxedArms(HumanPose& p);

void AddEverydayClips(std::vector<ClipPtr>& out);
void AddChoreClips(std::vector<ClipPtr>& out);
void AddSocialClips(std::vector<ClipPtr>& out);
void AddExerciseClips(std::vector<ClipPtr>& out);

}  // namespace engine::clipmaker
