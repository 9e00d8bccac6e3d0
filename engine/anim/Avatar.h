// An avatar tells an animator which transforms under its object are the humanoid's bones, by
// name. Two meshes with their own skeletons (dressed and undressed) get one avatar each; giving
// the animator the other avatar moves the animation onto the other skeleton and keeps every
// parameter and state.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/anim/HumanBone.h"

namespace engine {

struct Avatar {
    std::string name;
    std::array<std::string, kHumanBoneCount> boneNames;

    // Bones named prefix + "Hips", prefix + "Spine", ... (the names HumanoidRig builds).
    static std::shared_ptr<Avatar> Standard(const std::string& name, const std::string& prefix = "");
    const std::string& BoneName(HumanBone b) const { return boneNames[BoneIndex(b)]; }
};

using AvatarPtr = std::shared_ptr<const Avatar>;

}  // namespace engine
