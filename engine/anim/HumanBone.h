// The bones of the procedural humanoid: the fixed set every clip, mask and avatar speaks of.
// Each bone has a stable index (for pose arrays) and a name (the default transform name).
#pragma once
#include <array>
#include <cstddef>
#include <string>

namespace engine {

enum class HumanBone {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
};

inline constexpr std::size_t kHumanBoneCount = 17;

inline constexpr std::size_t BoneIndex(HumanBone b) { return static_cast<std::size_t>(b); }

// "Hips", "LeftUpperArm", ...
const char* HumanBoneName(HumanBone b);
// The parent bone in the skeleton; Hips is its own parent (it hangs under the rig root).
HumanBone HumanBoneParent(HumanBone b);

}  // namespace engine
