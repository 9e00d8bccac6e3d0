#include "engine/anim/HumanoidRig.h"

#include <deque>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Offsets of each bone from its parent for a 1.7 m figure facing +z (its left is -x).
glm::vec3 BoneOffset(HumanBone b) {
    switch (b) {
        case HumanBone::Hips: return {0.0f, 0.95f, 0.0f};
        case HumanBone::Spine: return {0.0f, 0.10f, 0.0f};
        case HumanBone::Chest: return {0.0f, 0.17f, 0.0f};
        case HumanBone::Neck: return {0.0f, 0.22f, 0.0f};
        case HumanBone::Head: return {0.0f, 0.09f, 0.0f};
        case HumanBone::LeftUpperArm: return {-0.18f, 0.17f, 0.0f};
        case HumanBone::RightUpperArm: return {0.18f, 0.17f, 0.0f};
        case HumanBone::LeftLowerArm:
        case HumanBone::RightLowerArm: return {0.0f, -0.28f, 0.0f};
        case HumanBone::LeftHand:
        case HumanBone::RightHand: return {0.0f, -0.25f, 0.0f};
        case HumanBone::LeftUpperLeg: return {-0.09f, -0.05f, 0.0f};
        case HumanBone::RightUpperLeg: return {0.09f, -0.05f, 0.0f};
        case HumanBone::LeftLowerLeg:
        case HumanBone::RightLowerLeg: return {0.0f, -0.43f, 0.0f};
        case HumanBone::LeftFoot:
        case HumanBone::RightFoot: return {0.0f, -0.42f, 0.0f};
    }
    return {};
}

Transform* FindDeep(Transform* root, const std::string& name) {
    std::deque<Transform*> q(root->children().begin(), root->children().end());
    while (!q.empty()) {
        Transform* t = q.front();
        q.pop_front();
        if (t->gameObject()->name == name) return t;
        for (Transform* c : t->children()) q.push_back(c);
    }
    return nullptr;
}
}  // namespace

std::shared_ptr<Avatar> Avatar::Standard(const std::string& name, const std::string& prefix) {
    auto a = std::make_shared<Avatar>();
    a->name = name;
    for (std::size_t i = 0; i < kHumanBoneCount; ++i)
        a->boneNames[i] = prefix + HumanBoneName(static_cast<HumanBone>(i));
    return a;
}

AvatarPtr HumanoidRig::BuildSkeleton(const std::string& prefix) {
    World* w = World::Current();
    if (!w) {
        Log::Error("HumanoidRig: no world to build the skeleton in");
        return nullptr;
    }
    const float scale = height / 1.7f;
    std::array<Transform*, kHumanBoneCount> made{};
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
        auto b = static_cast<HumanBone>(i);
        // Bones are declared parent before child, so the parent already exists.
        Transform* parent = b == HumanBone::Hips ? transform() : made[BoneIndex(HumanBoneParent(b))];
        GameObject* go = w->CreateObject(prefix + HumanBoneName(b), parent);
        go->layer = gameObject()->layer;
        go->transform()->SetLocalPosition(BoneOffset(b) * scale);
        made[i] = go->transform();
    }
    auto avatar = Avatar::Standard(prefix.empty() ? gameObject()->name : prefix, prefix);
    Bind(*avatar);
    return avatar;
}

void HumanoidRig::Bind(const Avatar& avatar) {
    ResetToBindPose();
    std::string missing;
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
        Transform* t = FindDeep(transform(), avatar.boneNames[i]);
        if (!t) missing += (missing.empty() ? "" : ", ") + avatar.boneNames[i];
        bones_[i] = t;
        BindRotation(i, t ? t->localRotation() : glm::quat(1, 0, 0, 0));
    }
    if (Transform* hips = bones_[BoneIndex(HumanBone::Hips)].Get()) bindHipsPosition_ = hips->localPosition();
    bindHeight_ = height;
    boundName_ = avatar.name;
    if (!missing.empty())
        Log::Warning(Log::Cat("Avatar '", avatar.name, "' misses bones under '", gameObject()->name, "': ", missing));
}

void HumanoidRig::SetBone(HumanBone b, Transform* t) {
    bones_[BoneIndex(b)] = t;
    BindRotation(BoneIndex(b), t ? t->localRotation() : glm::quat(1, 0, 0, 0));
    if (b == HumanBone::Hips && t) bindHipsPosition_ = t->localPosition();
}

void HumanoidRig::BindRotation(std::size_t i, const glm::quat& r) {
    bindRotation_[i] = r;
    bindUnit_[i] = glm::normalize(r);
    bindAtRest_[i] = r == glm::quat(1, 0, 0, 0);
}

void HumanoidRig::ApplyPose(const HumanPose& pose) {
    // A bone bound with no rotation of its own (as built skeletons are) takes the pose's unit
    // rotation as it is. Otherwise both factors are unit (the bind rotation as normalised when
    // bound), so one Newton step of 1/sqrt about 1 normalises the product as exactly as
    // glm::normalize would. All bones are worked out first and handed to their transforms
    // after, so the arithmetic of one bone does not wait on finding the next bone's transform.
    std::array<glm::quat, kHumanBoneCount> local;
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
        if (bindAtRest_[i]) {
            local[i] = pose.rotation[i];
            continue;
        }
        const glm::quat q = bindUnit_[i] * pose.rotation[i];
        local[i] = q * (1.5f - 0.5f * glm::dot(q, q));
    }
    for (std::size_t i = 0; i < kHumanBoneCount; ++i)
        if (Transform* t = bones_[i].Get()) t->SetLocalRotation(local[i]);
    if (Transform* hips = bones_[BoneIndex(HumanBone::Hips)].Get())
        hips->SetLocalPosition(bindHipsPosition_ + pose.hipsOffset * (bindHeight_ / 1.7f));
}

void HumanoidRig::ResetToBindPose() {
    for (std::size_t i = 0; i < kHumanBoneCount; ++i)
        if (Transform* t = bones_[i].Get()) t->SetLocalRotation(bindRotation_[i]);
    if (Transform* hips = bones_[BoneIndex(HumanBone::Hips)].Get()) hips->SetLocalPosition(bindHipsPosition_);
}

}  // namespace engine
