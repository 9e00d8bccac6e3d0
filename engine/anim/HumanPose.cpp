#include "engine/anim/HumanPose.h"

#include <algorithm>
#include <cmath>

namespace engine {

void HumanPose::Normalize() {
    // Rotations are never zero here (they are unit up to rounding): no test for it, so that
    // the loop runs several bones at once.
    std::array<float, kHumanBoneCount> scale;
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) scale[i] = 1.0f / std::sqrt(glm::dot(rotation[i], rotation[i]));
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) rotation[i] *= scale[i];
}

float HumanPose::Difference(const HumanPose& a, const HumanPose& b) {
    float worst = 0;
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
        float d = std::clamp(std::abs(glm::dot(a.rotation[i], b.rotation[i])), 0.0f, 1.0f);
        worst = std::max(worst, glm::degrees(2.0f * std::acos(d)));
    }
    // The hips offset counts as degrees per centimetre so that a pure offset change shows too.
    worst = std::max(worst, glm::length(a.hipsOffset - b.hipsOffset) * 100.0f);
    return worst;
}

glm::quat BlendRotation(const glm::quat& a, const glm::quat& b, float t) {
    if (t <= 0) return a;
    if (t >= 1) return b;
    // glm::slerp's arithmetic, less its division by sin(angle): the result is normalised anyway.
    float cosAngle = glm::dot(a, b);
    const glm::quat bb = cosAngle < 0 ? -b : b;
    cosAngle = std::abs(cosAngle);
    if (cosAngle > 1.0f - glm::epsilon<float>()) return glm::normalize(glm::quat(glm::mix(a.w, bb.w, t), glm::mix(a.x, bb.x, t),
                                                                                   glm::mix(a.y, bb.y, t), glm::mix(a.z, bb.z, t)));
    const float angle = std::acos(cosAngle);
    return glm::normalize(std::sin((1.0f - t) * angle) * a + std::sin(t * angle) * bb);
}

HumanPose BlendPose(const HumanPose& a, const HumanPose& b, float t) {
    HumanPose out = a;
    BlendPoseInPlace(out, b, t);
    return out;
}

void BlendPoseInPlace(HumanPose& a, const HumanPose& b, float t) {
    if (t <= 0) return;
    if (t >= 1) {
        a = b;
        return;
    }
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) a.rotation[i] = BlendRotation(a.rotation[i], b.rotation[i], t);
    a.hipsOffset = glm::mix(a.hipsOffset, b.hipsOffset, t);
}

void OverridePose(HumanPose& base, const HumanPose& over, const AvatarMask& mask, float weight) {
    if (weight <= 0) return;
    for (std::size_t i = 0; i < kHumanBoneCount; ++i)
        if (mask.Has(static_cast<HumanBone>(i)))
            base.rotation[i] = BlendRotation(base.rotation[i], over.rotation[i], weight);
    if (mask.drivesHipsOffset()) base.hipsOffset = glm::mix(base.hipsOffset, over.hipsOffset, std::min(weight, 1.0f));
}

AvatarMask AvatarMask::UpperBody() {
    AvatarMask m = None();
    for (HumanBone b : {HumanBone::Spine, HumanBone::Chest, HumanBone::Neck, HumanBone::Head, HumanBone::LeftUpperArm,
                        HumanBone::LeftLowerArm, HumanBone::LeftHand, HumanBone::RightUpperArm,
                        HumanBone::RightLowerArm, HumanBone::RightHand})
        m.Set(b);
    return m;
}

}  // namespace engine
