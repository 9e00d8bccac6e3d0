// A humanoid pose: each bone's rotation relative to its bind pose, plus an offset of the hips
// from their bind position (sitting, lying). The identity pose is the bind pose. Blending is
// per bone (spherical for rotations, linear for the hips offset) and never leaves a
// non-normalised rotation behind.
#pragma once
#include <array>
#include <bitset>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/HumanBone.h"

namespace engine {

struct HumanPose {
    std::array<glm::quat, kHumanBoneCount> rotation;
    glm::vec3 hipsOffset{0.0f};

    HumanPose() { Reset(); }
    // Back to the bind pose. (Cheaper than assigning HumanPose(), which copies through a
    // temporary in pieces that the next whole-quaternion reads must wait for.)
    void Reset() {
        rotation.fill(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        hipsOffset = glm::vec3(0.0f);
    }

    glm::quat& operator[](HumanBone b) { return rotation[BoneIndex(b)]; }
    const glm::quat& operator[](HumanBone b) const { return rotation[BoneIndex(b)]; }

    // Adds a local rotation (Euler degrees, editor order as Transform::Euler) on top of the bone's.
    // Inline, so that the clip tables' constant keys turn into constant quaternions when built.
    void Rotate(HumanBone b, float xDeg, float yDeg = 0, float zDeg = 0);
    void Normalize();  // every rotation back to unit length, from rotations unit up to rounding
    // Largest angle (degrees) between the same bone in two poses; 0 for equal poses.
    static float Difference(const HumanPose& a, const HumanPose& b);
};

namespace detail {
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
}  // namespace detail

// The same product as q * Transform::Euler({x, y, z}) (y, then x, then z on the right), one
// axis at a time: most clip keys turn about a single axis, and an axis at 0 costs nothing.
// Each factor has one imaginary part, so its product takes 8 multiplications instead of 16.
// A pose's rotations are unit, so the product is too, up to rounding; Normalize() (which
// AnimationClip::Sample calls once the clip has written its pose) takes the rounding out for
// all bones at once, rather than one normalisation per key holding up the next.
inline void HumanPose::Rotate(HumanBone b, float xDeg, float yDeg, float zDeg) {
    glm::quat& q = rotation[BoneIndex(b)];
    float w = q.w, x = q.x, y = q.y, z = q.z;
    if (yDeg != 0) {
        const detail::HalfTurn h(yDeg);
        const float nw = w * h.c - y * h.s, nx = x * h.c - z * h.s, ny = y * h.c + w * h.s, nz = z * h.c + x * h.s;
        w = nw, x = nx, y = ny, z = nz;
    }
    if (xDeg != 0) {
        const detail::HalfTurn h(xDeg);
        const float nw = w * h.c - x * h.s, nx = x * h.c + w * h.s, ny = y * h.c + z * h.s, nz = z * h.c - y * h.s;
        w = nw, x = nx, y = ny, z = nz;
    }
    if (zDeg != 0) {
        const detail::HalfTurn h(zDeg);
        const float nw = w * h.c - z * h.s, nx = x * h.c + y * h.s, ny = y * h.c - x * h.s, nz = z * h.c + w * h.s;
        w = nw, x = nx, y = ny, z = nz;
    }
    q = glm::quat(w, x, y, z);
}

// Which bones a layer drives.
class AvatarMask {
public:
    AvatarMask() { bones_.set(); }
    static AvatarMask FullBody() { return AvatarMask(); }
    // Spine up: spine, chest, neck, head, both arms and hands (the carrying layer).
    static AvatarMask UpperBody();
    static AvatarMask None() {
        AvatarMask m;
        m.bones_.reset();
        return m;
    }
    bool Has(HumanBone b) const { return bones_.test(BoneIndex(b)); }
    AvatarMask& Set(HumanBone b, bool on = true) {
        bones_.set(BoneIndex(b), on);
        return *this;
    }
    bool drivesHipsOffset() const { return Has(HumanBone::Hips); }

private:
    std::bitset<kHumanBoneCount> bones_;
};

// Shortest-path slerp of unit rotations that tolerates opposite-signed quaternions.
glm::quat BlendRotation(const glm::quat& a, const glm::quat& b, float t);
// a blended towards b by t on every bone.
HumanPose BlendPose(const HumanPose& a, const HumanPose& b, float t);
void BlendPoseInPlace(HumanPose& a, const HumanPose& b, float t);  // the same, into a
// `over` laid over `base` by weight on the masked bones only.
void OverridePose(HumanPose& base, const HumanPose& over, const AvatarMask& mask, float weight);

}  // namespace engine
