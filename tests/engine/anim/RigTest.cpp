// The procedural humanoid: the skeleton it builds, the clips' poses and their cycles.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "AnimTestSupport.h"
#include "engine/anim/LocomotionController.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {
// Calls the clip's pose function directly, past any baked keys and without wrapping the phase. The
// pose is reset first because Rotate adds to what is already there.
float PoseAt(const AnimationClip& c, float phase, HumanPose& out) {
    out = HumanPose();
    c.pose(phase, out);
    return 0;
}
}  // namespace

TEST(HumanoidClips, EveryClipTheHouseNeedsExists) {
    for (const char* name :
         {"Idle",   "Walk",      "Sit",      "Sleep",  "SleepBreathing", "Read",     "Carry", "Sweep",
          "Vacuum", "Water",     "Cut",      "Shower", "Phone",          "Chat",     "Clap",  "Stumble",
          "Cycle",  "Treadmill", "SkipRope", "Eat",    "Happy",          "Customise"}) {
        ClipPtr c = HumanoidClips::Find(name);
        // Has to be an ASSERT, as the next line dereferences the clip.
        ASSERT_NE(c, nullptr) << name;
        EXPECT_GT(c->length, 0.0f) << name;
    }
    EXPECT_EQ(HumanoidClips::Find("Moonwalk"), nullptr);
}

TEST(HumanoidClips, PosesDifferBetweenClips) {
    const auto& all = HumanoidClips::All();
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            // The largest difference over a few phases: two clips never look alike throughout.
            float most = 0;
            for (float phase : {0.1f, 0.3f, 0.6f, 0.85f})
                most = std::max(most, HumanPose::Difference(all[i]->Sample(phase), all[j]->Sample(phase)));
            EXPECT_GT(most, 2.0f) << all[i]->name << " vs " << all[j]->name;
        }
}

TEST(HumanoidClips, ClipsMoveWithinTheirCycleAndLoopingClipsAreSeamless) {
    for (const ClipPtr& c : HumanoidClips::All()) {
        HumanPose a, b, mid;
        PoseAt(*c, 0.0f, a);
        // Phase 1 goes to the function as it is. Sample would wrap a looping clip's 1.0 back to 0
        // and compare the first pose with itself, hiding a jump at the seam.
        PoseAt(*c, 1.0f, b);
        // A motion that repeats twice per cycle is back at its start at 0.5 and would seem not to
        // move; 0.37 avoids that.
        PoseAt(*c, 0.37f, mid);
        EXPECT_GT(HumanPose::Difference(a, mid), 0.5f) << c->name << " does not move";
        // A one-shot clip may end in another pose than it began with, so only looping clips have
        // to meet at the seam.
        if (c->loop) {
            EXPECT_LT(HumanPose::Difference(a, b), 0.01f) << c->name << " jumps at the loop";
        }
    }
}

TEST(HumanoidClips, WalkCycleIsPeriodicAndMirroredHalfWay) {
    ClipPtr walk = HumanoidClips::Find("Walk");
    for (float t : {0.0f, 0.13f, 0.5f, 0.77f}) {
        EXPECT_LT(HumanPose::Difference(walk->Sample(t), walk->Sample(t + 1.0f)), 1e-3f) << t;
        EXPECT_LT(HumanPose::Difference(walk->Sample(t), walk->Sample(t + 3.0f)), 1e-3f) << t;
    }
    // Half a cycle later the legs have swapped.
    const HumanPose a = walk->Sample(0.25f), b = walk->Sample(0.75f);
    // A negative pitch swings the leg forward. The right leg must reach the same angle at 0.75
    // that the left has at 0.25.
    const float left = glm::degrees(glm::pitch(a[HumanBone::LeftUpperLeg]));
    EXPECT_LT(left, -15.0f) << "left leg forward at a quarter";
    EXPECT_NEAR(glm::degrees(glm::pitch(b[HumanBone::RightUpperLeg])), left, 0.5f);
    EXPECT_GT(walk->rootSpeed, 0.5f);
}

TEST(HumanoidClips, OneShotClipsHoldTheirLastPose) {
    ClipPtr stumble = HumanoidClips::Find("Stumble");
    // The check below only makes sense for a clip that does not loop: a looping one would wrap 2.5
    // to the middle of its cycle instead of holding the end.
    ASSERT_FALSE(stumble->loop);
    EXPECT_LT(HumanPose::Difference(stumble->Sample(1.0f), stumble->Sample(2.5f)), 1e-4f);
}

namespace {
// Returns the largest gap between what Sample gives and what the pose function gives at the same
// phase, over 3001 evenly spaced times. For a clip without keys it still checks that Sample
// follows the function.
float WorstAgainstFunction(const AnimationClip& c) {
    float worst = 0;
    HumanPose baked, function;
    for (int i = 0; i <= 3000; ++i) {
        // Steps of 0.0005 from 0 to 1.5: i = 2000 lands on the end of the clip, and the last
        // thousand steps cover the wrap of looping clips and the held pose of one-shots.
        const float t = static_cast<float>(i) / 3000.0f * 1.5f;  // past the end too
        // The same pose object is passed in at each step, so Sample has to replace its contents,
        // not add to them.
        c.Sample(t, baked);
        PoseAt(c, c.Phase(t), function);
        // The function's stacked turns may drift from unit length, so they are normalised before
        // being compared with the sampled pose.
        function.Normalize();
        worst = std::max(worst, HumanPose::Difference(baked, function));
    }
    return worst;
}
}  // namespace

TEST(HumanoidClips, BakedClipsStayWithinTheToleranceOfTheirPoseFunction) {
    // The tolerance alone would also hold if no clip had keys at all, which is why the loop after
    // this one asks for keys by name.
    for (const ClipPtr& c : HumanoidClips::All()) EXPECT_LE(WorstAgainstFunction(*c), kBakedClipTolerance) << c->name;
    // The people's everyday motion is among the baked ones.
    for (const char* name : {"Idle", "Walk", "Sit", "SleepBreathing", "Chat"})
        EXPECT_NE(HumanoidClips::Find(name)->keys, nullptr) << name;
}

TEST(HumanoidClips, BakingKeepsTheFunctionWhereKeysCannotFollowIt) {
    struct Case {
        const char* what;
        bool loop;
        std::function<void(float, HumanPose&)> pose;
        bool baked;
    };
    const Case cases[] = {
        {"a smooth swing", true,
         [](float t, HumanPose& p) { p.Rotate(HumanBone::LeftUpperArm, 40.0f * std::sin(6.2831853f * t)); }, true},
        {"a one-shot bow", false,
         [](float t, HumanPose& p) {
             // Both a rotation and the hips offset change here, so the keys have to carry the
             // offset as well.
             p.Rotate(HumanBone::Spine, 50.0f * t * t);
             p.hipsOffset.y = -0.1f * t;
         },
         true},
        // The same rotations, some handed over as their negatives: the keys still blend the short way.
        {"signs that flip", true,
         [](float t, HumanPose& p) {
             p.Rotate(HumanBone::Head, 30.0f * std::sin(6.2831853f * t));
             // The sign changes 40 times per cycle: t = 0.03 gives 1 and is negated, t = 0.06
             // gives 2 and is not. Blending neighbouring keys of opposite sign without aligning
             // them would leave the swing.
             if (static_cast<int>(t * 40.0f) % 2 == 1) p[HumanBone::Head] = -p[HumanBone::Head];
         },
         true},
        {"a jump half way", true,
         [](float t, HumanPose& p) { p.Rotate(HumanBone::RightHand, t < 0.5f ? 0.0f : 60.0f); }, false},
    };
    for (const Case& k : cases) {
        AnimationClip c;
        c.name = k.what;
        c.loop = k.loop;
        c.pose = k.pose;
        // The jump from 0 to 60 degrees must be refused: keys on either side of it would blend
        // through angles the function never gives. Bake then returns false and leaves keys null,
        // and Sample still has to match the function.
        EXPECT_EQ(c.Bake(kBakedClipTolerance), k.baked) << k.what;
        EXPECT_EQ(c.keys != nullptr, k.baked) << k.what;
        EXPECT_LE(WorstAgainstFunction(c), kBakedClipTolerance) << k.what;
    }
}

TEST(HumanoidRig, BuildsAHumanSkeletonUnderItsObject) {
    World w;
    GameObject* go = w.CreateObject("Tavi");
    auto* rig = go->AddComponent<HumanoidRig>();
    AvatarPtr avatar = rig->BuildSkeleton();
    ASSERT_NE(avatar, nullptr);
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
        auto b = static_cast<HumanBone>(i);
        Transform* t = rig->bone(b);
        ASSERT_NE(t, nullptr) << HumanBoneName(b);
        EXPECT_EQ(t->gameObject()->name, HumanBoneName(b));
        // The hips hang directly under the rig's object; the other bones follow HumanBoneParent.
        Transform* parent = b == HumanBone::Hips ? go->transform() : rig->bone(HumanBoneParent(b));
        EXPECT_EQ(t->parent(), parent) << HumanBoneName(b);
    }
    // Proportions: the head above the hips, the feet near the floor, the left hand at -x.
    EXPECT_GT(rig->bone(HumanBone::Head)->position().y, 1.4f);
    // The tolerance equals the expected height, so the foot may sit anywhere from 0 to 0.1 above
    // the floor.
    EXPECT_NEAR(rig->bone(HumanBone::LeftFoot)->position().y, 0.05f, 0.05f);
    EXPECT_LT(rig->bone(HumanBone::LeftHand)->position().x, 0.0f);
}

TEST(HumanoidRig, PosesOnlyRotatesBonesAndOffsetsTheHips) {
    World w;
    GameObject* go = w.CreateObject("Tavi");
    auto* rig = go->AddComponent<HumanoidRig>();
    rig->BuildSkeleton();
    // A prop held in the hand is a child of the bone, so it must follow the pose with its own
    // local offset untouched.
    GameObject* hand = w.CreateObject("Cup", rig->bone(HumanBone::RightHand));
    hand->transform()->SetLocalPosition({0, -0.1f, 0});
    const glm::vec3 armOffset = rig->bone(HumanBone::RightLowerArm)->localPosition();
    const glm::vec3 hips = rig->bone(HumanBone::Hips)->localPosition();

    const HumanPose sit = HumanoidClips::Find("Sit")->Sample(0.2f);
    rig->ApplyPose(sit);
    EXPECT_EQ(rig->bone(HumanBone::RightLowerArm)->localPosition(), armOffset);
    EXPECT_EQ(hand->transform()->localPosition(), glm::vec3(0, -0.1f, 0));
    // The pose's offset is added to the bind height of the hips rather than replacing it.
    EXPECT_NEAR(rig->bone(HumanBone::Hips)->localPosition().y, hips.y + sit.hipsOffset.y, 1e-5f);
    EXPECT_LT(rig->bone(HumanBone::Hips)->position().y, 0.6f) << "sitting lowers the hips";

    rig->ResetToBindPose();
    EXPECT_EQ(rig->bone(HumanBone::Hips)->localPosition(), hips);
    // Either sign of w means no rotation. As w is the cosine of half the angle, the tolerance lets
    // through roughly 0.16 degrees.
    EXPECT_NEAR(std::abs(rig->bone(HumanBone::LeftUpperLeg)->localRotation().w), 1.0f, 1e-6f);
}

TEST(HumanoidRig, ABoneBoundWithARotationOfItsOwnIsPosedOnTopOfIt) {
    struct Case {
        const char* what;
        glm::quat bind;
    };
    const glm::quat turned = Transform::Euler({10, -70, 25});
    const Case cases[] = {
        {"at rest", glm::quat(1, 0, 0, 0)},
        {"turned", turned},
        {"turned, not quite unit as authored", turned * 1.02f},
    };
    const HumanPose pose = HumanoidClips::Find("Walk")->Sample(0.3f);
    for (const Case& c : cases) {
        World w;
        GameObject* go = w.CreateObject("Tavi");
        auto* rig = go->AddComponent<HumanoidRig>();
        rig->BuildSkeleton();
        Transform* leg = rig->bone(HumanBone::LeftUpperLeg);
        leg->SetLocalRotation(c.bind);
        // SetBone takes the current local rotation as the bind rotation, so the leg has to be
        // turned before this call.
        rig->SetBone(HumanBone::LeftUpperLeg, leg);  // bound as it now stands
        rig->ApplyPose(pose);
        // The bind rotation is brought to unit length first and the pose multiplied on its right,
        // so the pose turns the leg within its bound frame.
        const glm::quat want = glm::normalize(glm::normalize(c.bind) * pose[HumanBone::LeftUpperLeg]);
        EXPECT_NEAR(std::abs(glm::dot(leg->localRotation(), want)), 1.0f, 1e-6f) << c.what;
        EXPECT_NEAR(glm::length(leg->localRotation()), 1.0f, 1e-6f) << c.what;
        rig->ResetToBindPose();
        // Reset gives back the rotation exactly as authored, the length of 1.02 included, although
        // posing works with a normalised one.
        EXPECT_EQ(leg->localRotation(), c.bind) << c.what;
    }
}

TEST(HumanoidRig, AnAvatarWithMissingBonesIsReportedAndStillPoses) {
    World w;
    hwtest::LogCapture log;
    GameObject* go = w.CreateObject("Husband");
    auto* rig = go->AddComponent<HumanoidRig>();
    rig->BuildSkeleton();
    auto partial = Avatar::Standard("Partial");
    partial->boneNames[BoneIndex(HumanBone::Head)] = "NoSuchHead";
    // Restarted after BuildSkeleton, so that the count below covers only what Bind logs.
    log.Restart();
    rig->Bind(*partial);
    EXPECT_TRUE(log.Contains("NoSuchHead"));
    EXPECT_EQ(log.All().size(), 1u) << log.Joined();
    // BuildSkeleton had already bound a head; Bind must clear it when the name is not found, not
    // keep the old one.
    EXPECT_EQ(rig->bone(HumanBone::Head), nullptr);
    rig->ApplyPose(HumanoidClips::Find("Chat")->Sample(0.3f));  // no crash without a head
    EXPECT_NE(rig->bone(HumanBone::Neck), nullptr);
}
