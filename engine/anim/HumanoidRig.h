// The humanoid skeleton an animator poses: one transform per HumanBone. The rig can build a
// skeleton of plain transforms with human proportions (the scene hangs visible body parts under
// the bones) or bind to an existing one through an avatar. Posing only sets bone rotations and
// the hips position; it never creates, moves or reparents anything else. The pose a bone had
// when it was bound is its bind pose, and an unbound skeleton is put back into it.
#pragma once
#include <array>

#include "engine/anim/Avatar.h"
#include "engine/anim/HumanPose.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class HumanoidRig : public Component {
public:
    HumanoidRig() {
        bindRotation_.fill(glm::quat(1, 0, 0, 0));
        bindUnit_.fill(glm::quat(1, 0, 0, 0));
        bindAtRest_.fill(true);
    }

    // Standing height the built skeleton is proportioned for; clip offsets scale with it.
    float height = 1.7f;

    // Creates the bones under this object (Hips first) and binds them. Returns the avatar that
    // finds this skeleton again (for swapping). Bones get the names prefix + bone name.
    AvatarPtr BuildSkeleton(const std::string& prefix = "");
    // Binds the bones named by the avatar, searched anywhere below this object. Missing bones
    // are reported once and left out of posing.
    void Bind(const Avatar& avatar);
    void SetBone(HumanBone b, Transform* t);
    Transform* bone(HumanBone b) const { return bones_[BoneIndex(b)].Get(); }
    const std::string& boundAvatarName() const { return boundName_; }

    void ApplyPose(const HumanPose& pose);  // the pose's rotations unit, as clips and animators make them
    void ResetToBindPose();

private:
    void BindRotation(std::size_t bone, const glm::quat& r);

    std::array<Ref<Transform>, kHumanBoneCount> bones_;
    std::array<glm::quat, kHumanBoneCount> bindRotation_;
    std::array<glm::quat, kHumanBoneCount> bindUnit_;  // the same, normalised, for posing
    std::array<bool, kHumanBoneCount> bindAtRest_;     // the bind rotation is the identity
    glm::vec3 bindHipsPosition_{0};
    float bindHeight_ = 1.7f;
    std::string boundName_;
};

}  // namespace engine
