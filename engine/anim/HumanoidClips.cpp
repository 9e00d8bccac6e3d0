#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/ClipMaker.h"

namespace engine {

HumanPose AnimationClip::Sample(float normalizedTime) const {
    HumanPose p;
    Sample(normalizedTime, p);
    return p;
}

void AnimationClip::Sample(float normalizedTime, HumanPose& out) const {
    if (keys) {
        SampleKeys(*keys, Phase(normalizedTime), out);
        return;
    }
    SampleFunction(Phase(normalizedTime), out);
}

void AnimationClip::SampleFunction(float phase, HumanPose& out) const {
    out.Reset();
    if (!pose) return;
    pose(phase, out);
    out.Normalize();
}

void AnimationClip::SampleKeys(const std::vector<HumanPose>& k, float phase, HumanPose& out) const {
    // The two keys around the phase, blended along the chord and normalised: neighbouring keys
    // are a few degrees apart at most, where that is the slerp to well under the tolerance.
    const int n = static_cast<int>(k.size()) - 1;
    const float x = phase * static_cast<float>(n);
    const int i = std::clamp(static_cast<int>(x), 0, n - 1);
    const float f = x - static_cast<float>(i);
    const HumanPose& a = k[static_cast<std::size_t>(i)];
    const HumanPose& b = k[static_cast<std::size_t>(i) + 1];
    for (std::size_t bone = 0; bone < kHumanBoneCount; ++bone)
        out.rotation[bone] = glm::normalize(a.rotation[bone] * (1.0f - f) + b.rotation[bone] * f);
    out.hipsOffset = a.hipsOffset + (b.hipsOffset - a.hipsOffset) * f;
}

namespace {
// Whether two poses are within `degrees` of each other on every bone (the hips offset counting
// a degree per centimetre, as HumanPose::Difference does). Unit rotations θ apart lie
// 2 sin(θ / 4) apart as 4-vectors (the nearer of q and -q), so no angle is worked out.
bool Within(const HumanPose& a, const HumanPose& b, float degrees) {
    const float chord = 2.0f * std::sin(glm::radians(degrees) / 4.0f);
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
        const glm::quat& p = a.rotation[i];
        const glm::quat q = glm::dot(p, b.rotation[i]) < 0 ? -b.rotation[i] : b.rotation[i];
        const glm::vec4 d(p.x - q.x, p.y - q.y, p.z - q.z, p.w - q.w);
        if (glm::dot(d, d) > chord * chord) return false;
    }
    return glm::length(a.hipsOffset - b.hipsOffset) * 100.0f <= degrees;
}
}  // namespace

bool AnimationClip::Bake(float toleranceDegrees) {
    keys = nullptr;
    if (!pose) return false;
    // The function on a fine grid; a split into n keys takes every (kFine / n)th pose as a key
    // and must match the function at all the grid's poses in between.
    constexpr int kFine = 256;
    std::vector<HumanPose> fine(kFine + 1);
    for (int j = 0; j <= kFine; ++j) SampleFunction(static_cast<float>(j) / kFine, fine[static_cast<std::size_t>(j)]);
    HumanPose got;
    for (int n : {32, 64, 128}) {
        const int step = kFine / n;
        auto k = std::make_shared<std::vector<HumanPose>>();
        k->reserve(static_cast<std::size_t>(n) + 1);
        for (int i = 0; i <= n; ++i) {
            HumanPose key = fine[static_cast<std::size_t>(i) * static_cast<std::size_t>(step)];
            // Each rotation on the side of the key before, so that the blend takes the short way.
            if (i > 0)
                for (std::size_t bone = 0; bone < kHumanBoneCount; ++bone)
                    if (glm::dot(key.rotation[bone], k->back().rotation[bone]) < 0)
                        key.rotation[bone] = -key.rotation[bone];
            k->push_back(key);
        }
        bool fits = true;
        for (int j = 0; j < kFine && fits; ++j) {
            if (j % step == 0) continue;
            SampleKeys(*k, static_cast<float>(j) / kFine, got);
            fits = Within(got, fine[static_cast<std::size_t>(j)], toleranceDegrees);
        }
        if (fits) {
            keys = std::move(k);
            return true;
        }
    }
    return false;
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
