#include "engine/anim/HumanPose.h"

#include <algorithm>
#include <cmath>

namespace engine {

void HumanPose::Normalize() {
    // The rotations are products of unit quaternions, unit up to a few roundings (|q|² = 1 + e
    // with e near 1e-7): one Newton step of 1/sqrt about 1 leaves an error of e², below what a
    // float shows, without glm::normalize's square root and division.
    for (glm::quat& q : rotation) q *= 1.5f - 0.5f * glm::dot(q, q);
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

namespace {
// sin(sθ) / sin(θ) for 0 <= s <= 1 as a power series in x - 1, x = cos(θ): term i is term i-1
// times (s² - i²) / (i (2i + 1)) (x - 1). For x >= kSeriesFrom five terms are within 2e-9 of
// the sines, well under a float's rounding; wider angles take glm::slerp's sines.
constexpr float kSeriesFrom = 0.9f;
constexpr int kSeriesTerms = 5;
// (s² - i²) / (i (2i + 1)) = s² u[i] - v[i].
constexpr std::array<float, kSeriesTerms + 1> kU = [] {
    std::array<float, kSeriesTerms + 1> u{};
    for (int i = 1; i <= kSeriesTerms; ++i) u[i] = 1.0f / static_cast<float>(i * (2 * i + 1));
    return u;
}();
constexpr std::array<float, kSeriesTerms + 1> kV = [] {
    std::array<float, kSeriesTerms + 1> v{};
    for (int i = 1; i <= kSeriesTerms; ++i) v[i] = static_cast<float>(i) / static_cast<float>(2 * i + 1);
    return v;
}();

float SlerpWeight(float s, float xm1) {
    const float s2 = s * s;
    float sum = 1.0f;
    for (int i = kSeriesTerms; i >= 1; --i) sum = 1.0f + (s2 * kU[i] - kV[i]) * xm1 * sum;
    return s * sum;
}
}  // namespace

glm::quat BlendRotation(const glm::quat& a, const glm::quat& b, float t) {
    if (t <= 0) return a;
    if (t >= 1) return b;
    float cosHalf = glm::dot(a, b);
    const glm::quat bb = cosHalf < 0 ? -b : b;
    cosHalf = std::abs(cosHalf);
    if (cosHalf < kSeriesFrom) return glm::normalize(glm::slerp(a, bb, t));
    // The slerp of the two without its three sines: the result is unit up to rounding, and one
    // Newton step of 1/sqrt about 1 takes that out as exactly as glm::normalize would.
    const float xm1 = cosHalf - 1.0f;
    const glm::quat q = SlerpWeight(1.0f - t, xm1) * a + SlerpWeight(t, xm1) * bb;
    return q * (1.5f - 0.5f * glm::dot(q, q));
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
