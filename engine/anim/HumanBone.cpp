/*
 * Turns a bone into its default transform name and its parent, the two lookups from which a
 * skeleton is built and bound again by name.
 */
#include "engine/anim/HumanBone.h"

namespace engine {

const char* HumanBoneName(HumanBone b) {
    // Entries follow the enum's declaration order, since the bone's index picks the name; a
    // missing entry would leave a null pointer at the end.
    static constexpr std::array<const char*, kHumanBoneCount> names = {
        "Hips",         "Spine",    "Chest",         "Neck",          "Head",      "LeftUpperArm",
        "LeftLowerArm", "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand", "LeftUpperLeg",
        "LeftLowerLeg", "LeftFoot", "RightUpperLeg", "RightLowerLeg", "RightFoot",
    };
    return names[BoneIndex(b)];
}

HumanBone HumanBoneParent(HumanBone b) {
    // Each parent except that of Hips has a lower index than its child, as BuildSkeleton needs
    // when it looks up parents already made: LeftHand 7, LeftLowerArm 6, LeftUpperArm 5, Chest 2.
    switch (b) {
        case HumanBone::Hips:  // the root is its own parent
        case HumanBone::Spine: return HumanBone::Hips;
        case HumanBone::Chest: return HumanBone::Spine;
        case HumanBone::Neck: return HumanBone::Chest;
        case HumanBone::Head: return HumanBone::Neck;
        case HumanBone::LeftUpperArm: return HumanBone::Chest;
        case HumanBone::LeftLowerArm: return HumanBone::LeftUpperArm;
        case HumanBone::LeftHand: return HumanBone::LeftLowerArm;
        case HumanBone::RightUpperArm: return HumanBone::Chest;
        case HumanBone::RightLowerArm: return HumanBone::RightUpperArm;
        case HumanBone::RightHand: return HumanBone::RightLowerArm;
        case HumanBone::LeftUpperLeg: return HumanBone::Hips;
        case HumanBone::LeftLowerLeg: return HumanBone::LeftUpperLeg;
        case HumanBone::LeftFoot: return HumanBone::LeftLowerLeg;
        case HumanBone::RightUpperLeg: return HumanBone::Hips;
        case HumanBone::RightLowerLeg: return HumanBone::RightUpperLeg;
        case HumanBone::RightFoot: return HumanBone::RightLowerLeg;
    }
    // Reached only by a value outside the enumerators.
    return HumanBone::Hips;
}

}  // namespace engine
