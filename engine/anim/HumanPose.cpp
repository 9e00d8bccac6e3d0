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
        // The angle from the chord rather than acos of the dot product: acos turns a rounding in
        // the last place of a unit rotation into 0.04 degrees, and equal poses must give 0.
        const glm::quat& p = a.rotation[i];
        const glm::quat q = glm::dot(p, b.rotation[i]) < 0 ? -b.rotation[i] : b.rotation[i];
        const float apart = glm::length(glm::vec4(p.x - q.x, p.y - q.y, p.z - q.z, p.w - q.w));
        const float together = glm::length(glm::vec4(p.x + q.x, p.y + q.y, p.z + q.z, p.w + q.w));
        worst = std::max(worst, glm::degrees(4.0f * std::atan2(apart, together)));
    }
    // The hips offset counts as degrees per centimetre so that a pure offset change shows too.
    worst = std::max(worst, glm::length(a.hipsOffset - b.hipsOffset) * 100.0f);
    return worst;
}

namespace {
// Slerp by a fixed t between rotations that are close. Its weights sin((1 - t)θ) / sin θ and
// sin(tθ) / sin θ are power series in y = cos θ - 1: for sin(sθ) / sin θ, term i is term i - 1
// times (s² - i²) / (i (2i + 1)) y. Those factors depend on t alone, so a pose blend works the
// coefficients out once for all its bones. For cos θ >= kSeriesFrom (the two rotations within
// about 50° of each other) five terms are within 2e-9 of the sines, well under a float's
// rounding; rotations further apart take glm::slerp.
constexpr float kSeriesFrom = 0.9f;

class Slerp {
public:
    explicit Slerp(float t) : t_(t) {
        float ca = 1.0f, cb = 1.0f;
        for (int i = 1; i <= 5; ++i) {
            const float fi = static_cast<float>(i), d = fi * (2.0f * fi + 1.0f);
            ca *= ((1.0f - t) * (1.0f - t) - fi * fi) / d;
            cb *= (t * t - fi * fi) / d;
            a_[i] = ca;
            b_[i] = cb;
        }
        a_[0] = 1.0f - t;  // the series' s in front
        b_[0] = t;
    }

    // As glm::normalize(glm::slerp(a, ±b, t)) along the shorter way, for 0 < t < 1.
    glm::quat operator()(const glm::quat& a, const glm::quat& b) const {
        float x = glm::dot(a, b);
        const glm::quat bb = x < 0 ? -b : b;
        x = std::abs(x);
        if (x < kSeriesFrom) return glm::normalize(glm::slerp(a, bb, t_));
        const float y = x - 1.0f, y2 = y * y, y4 = y2 * y2;
        // 1 + c1 y + ... + c5 y^5 in pairs (Estrin's scheme), so the terms run side by side.
        const float wa = a_[0] * ((1.0f + a_[1] * y) + y2 * (a_[2] + a_[3] * y) + y4 * (a_[4] + a_[5] * y));
        const float wb = b_[0] * ((1.0f + b_[1] * y) + y2 * (b_[2] + b_[3] * y) + y4 * (b_[4] + b_[5] * y));
        // Unit up to rounding, which one Newton step of 1/sqrt about 1 takes out as exactly as
        // glm::normalize would.
        const glm::quat q = wa * a + wb * bb;
        return q * (1.5f - 0.5f * glm::dot(q, q));
    }

private:
    float t_;
    std::array<float, 6> a_{}, b_{};  // [0]: the weight's s; [i]: the series' coefficient of y^i
};
}  // namespace

glm::quat BlendRotation(const glm::quat& a, const glm::quat& b, float t) {
    if (t <= 0) return a;
    if (t >= 1) return b;
    return Slerp(t)(a, b);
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
    const Slerp slerp(t);
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) a.rotation[i] = slerp(a.rotation[i], b.rotation[i]);
    a.hipsOffset = glm::mix(a.hipsOffset, b.hipsOffset, t);
}

void OverridePose(HumanPose& base, const HumanPose& over, const AvatarMask& mask, float weight) {
    if (weight <= 0) return;
    if (weight >= 1) {
        for (std::size_t i = 0; i < kHumanBoneCount; ++i)
            if (mask.Has(static_cast<HumanBone>(i))) base.rotation[i] = over.rotation[i];
    } else {
        const Slerp slerp(weight);
        for (std::size_t i = 0; i < kHumanBoneCount; ++i)
            if (mask.Has(static_cast<HumanBone>(i))) base.rotation[i] = slerp(base.rotation[i], over.rotation[i]);
    }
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
