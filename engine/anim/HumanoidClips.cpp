#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipMaker.h"

namespace engine {

float AnimationClip::Phase(float normalizedTime) const {
    if (loop) return normalizedTime - std::floor(normalizedTime);
    return std::clamp(normalizedTime, 0.0f, 1.0f);
}

HumanPose AnimationClip::Sample(float normalizedTime) const {
    HumanPose p;
    Sample(normalizedTime, p);
    return p;
}

void AnimationClip::Sample(float normalizedTime, HumanPose& out) const {
    out.Reset();
    if (!pose) return;
    pose(Phase(normalizedTime), out);
    out.Normalize();
}

const std::vector<ClipPtr>& HumanoidClips::All() {
    static const std::vector<ClipPtr> all = [] {
        std::vector<ClipPtr> v;
        clipmaker::AddEverydayClips(v);
        clipmaker::AddChoreClips(v);
        clipmaker::AddSocialClips(v);
        clipmaker::AddExerciseClips(v);
        return v;
    }();
    return all;
}

ClipPtr HumanoidClips::Find(const std::string& name) {
    for (const ClipPtr& c : All())
        if (c->name == name) return c;
    return nullptr;
}

namespace clipmaker {

void SeatedLegs(HumanPose& p) {
    p.hipsOffset = {0.0f, -0.45f, 0.05f};
    p.Rotate(HumanBone::LeftUpperLeg, -88, 0, -4);
    p.Rotate(HumanBone::RightUpperLeg, -88, 0, 4);
    p.Rotate(HumanBone::LeftLowerLeg, 88);
    p.Rotate(HumanBone::RightLowerLeg, 88);
}

void LyingOnBack(HumanPose& p) {
    // Face up, head towards the character's back; the bed pose of the scene places the body.
    p.hipsOffset = {0.0f, -0.72f, 0.0f};
    p.Rotate(HumanBone::Hips, -90);
    p.Rotate(HumanBone::LeftUpperArm, 0, 0, -8);
    p.Rotate(HumanBone::RightUpperArm, 0, 0, 8);
    p.Rotate(HumanBone::LeftLowerArm, -10);
    p.Rotate(HumanBone::RightLowerArm, -10);
    p.Rotate(HumanBone::LeftUpperLeg, -4);
    p.Rotate(HumanBone::RightUpperLeg, -2);
    p.Rotate(HumanBone::LeftLowerLeg, 6);
    p.Rotate(HumanBone::RightLowerLeg, 4);
}

void Breathe(HumanPose& p, float phase, int cycles, float depth) {
    const float b = Wave(phase, cycles);
    p.Rotate(HumanBone::Chest, -depth * b);
    p.Rotate(HumanBone::Neck, 0.5f * depth * b);
}

void RelaxedArms(HumanPose& p) {
    p.Rotate(HumanBone::LeftUpperArm, 0, 0, -6);
    p.Rotate(HumanBone::RightUpperArm, 0, 0, 6);
    p.Rotate(HumanBone::LeftLowerArm, -12);
    p.Rotate(HumanBone::RightLowerArm, -12);
}

}  // namespace clipmaker
}  // namespace engine
