#include "engine/anim/HumanPose.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// cos and sin of half a turn of `deg` degrees: the real and the imaginary part of that turn
// about one axis (as glm::angleAxis computes them).
struct HalfTurn {
    float c, s;
    explicit HalfTurn(float deg) {
        const float half = glm::radians(deg) * 0.5f;
        c = std::cos(half);
        s = std::sin(half);
    }
};
}  // namespace

// The same product as q * Transform::Euler({x, y, z}) (y, then x, then z on the right), one
// axis at a time: most clip keys turn about a single axis, and an axis at 0 costs nothing.
// Each factor has one imaginary part, so its product takes 8 multiplications instead of 16.
void HumanPose::Rotate(HumanBone b, float xDeg, float yDeg, float zDeg) {
    glm::quat& q = rotation[BoneIndex(b)];
    float w = q.w, x = q.x, y = q.y, z = q.z;
    if (yDeg != 0) {
        const HalfTurn h(yDeg);
        const float nw = w * h.c - y * h.s, nx = x * h.c - z * h.s, ny = y * h.c + w * h.s, nz = z * h.c + x * h.s;
        w = nw, x = nx, y = ny, z = nz;
    }
    if (xDeg != 0) {
        const HalfTurn h(xDeg);
        const float nw = w * h.c - x * h.s, nx = x * h.c + w * h.s, ny = y * h.c + z * h.s, nz = z * h.c - y * h.s;
        w = nw, x = nx, y = ny, z = nz;
    }
    if (zDeg != 0) {
        const HalfTurn h(zDeg);
        const float nw = w * h.c - z * h.s, nx = x * h.c + y * h.s, ny = y * h.c - x * h.s, nz = z * h.c + w * h.s;
        w = nw, x = nx, y = ny, z = nz;
    }
    q = glm::normalize(glm::quat(w, x, y, z));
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
    if (t <= 0) return a;
    if (t >= 1) return b;
    HumanPose out;
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) out.rotation[i] = BlendRotation(a.rotation[i], b.rotation[i], t);
    out.hipsOffset = glm::mix(a.hipsOffset, b.hipsOffset, t);
    return out;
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
