// A humanoid pose: each bone's rotation relative to its bind pose, plus an offset of the hips
// from their bind position (sitting, lying). The identity pose is the bind pose. Blending is
// per bone (spherical for rotations, linear for the hips offset) and never leaves a
// non-normalised rotation behind.
#pragma once
#include <array>
#include <bitset>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/HumanBone.h"

namespace engine {

struct HumanPose {
    std::array<glm::quat, kHumanBoneCount> rotation;
    glm::vec3 hipsOffset{0.0f};

    HumanPose() { rotation.fill(glm::quat(1.0f, 0.0f, 0.0f, 0.0f)); }

    glm::quat& operator[](HumanBone b) { return rotation[BoneIndex(b)]; }
    const glm::quat& operator[](HumanBone b) const { return rotation[BoneIndex(b)]; }

    // Adds a local rotation (Euler degrees, editor order as Transform::Euler) on top of the bone's.
    void Rotate(HumanBone b, float xDeg, float yDeg = 0, float zDeg = 0);
    // Largest angle (degrees) between the same bone in two poses; 0 for equal poses.
    static float Difference(const HumanPose& a, const HumanPose& b);
};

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

// Shortest-path slerp that tolerates opposite-signed quaternions.
glm::quat BlendRotation(const glm::quat& a, const glm::quat& b, float t);
// a blended towards b by t on every bone.
HumanPose BlendPose(const HumanPose& a, const HumanPose& b, float t);
// `over` laid over `base` by weight on the masked bones only.
void OverridePose(HumanPose& base, const HumanPose& over, const AvatarMask& mask, float weight);

}  // namespace engine
