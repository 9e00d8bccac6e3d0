// The arithmetic poses are made of: clip keys turning bones and rotations blended by slerp,
// checked against the plain products and a double-precision slerp.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/HumanPose.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {
// Largest difference between two rotations' components, the sign of the quaternion aside.
float Apart(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same rotation. With a = (1, 0, 0, 0) and b = (-1, 0,
    // 0, 0) the dot is -1, b is flipped and the result is 0; without the flip it would be 2.
    const glm::quat bb = glm::dot(a, b) < 0 ? -b : b;
    return std::max({std::abs(a.w - bb.w), std::abs(a.x - bb.x), std::abs(a.y - bb.y), std::abs(a.z - bb.z)});
}
}  // namespace

TEST(HumanPose, RotateAddsTheEulerTurnOnTopOfTheBone) {
    struct Case {
        glm::vec3 before, turn;  // Euler degrees
    };
    // The rows starting from zero cover single axes, mixed axes and turns beyond a full circle.
    // The last three start from a bone already turned, one of them adding only a thousandth of a
    // degree.
    const Case cases[] = {
        {{0, 0, 0}, {-28, 0, 0}},      {{0, 0, 0}, {0, 6, 0}},         {{0, 0, 0}, {0, 0, 12}},
        {{0, 0, 0}, {-22, 0, 5}},      {{0, 0, 0}, {3, -4, 0}},        {{0, 0, 0}, {15, 25, -40}},
        {{0, 0, 0}, {-150, 0, 15}},    {{0, 0, 0}, {270, -190, 400}},  {{-90, 0, 90}, {-2.5f, 0, 0}},
        {{30, 40, 50}, {10, -20, 30}}, {{-88, 0, -4}, {0, 0, 0.001f}},
    };
    for (const Case& c : cases) {
        HumanPose p;
        p.Rotate(HumanBone::LeftUpperArm, c.before.x, c.before.y, c.before.z);
        const glm::quat start = p[HumanBone::LeftUpperArm];
        p.Rotate(HumanBone::LeftUpperArm, c.turn.x, c.turn.y, c.turn.z);
        p.Normalize();
        // The turn stands on the right, so it acts in the bone's own turned frame. Only rows with
        // a non-zero start can tell this order from the reverse, since an identity start gives the
        // same product either way.
        const glm::quat want = glm::normalize(start * Transform::Euler(c.turn));
        EXPECT_LT(Apart(p[HumanBone::LeftUpperArm], want), 1e-6f) << c.turn.x << " " << c.turn.y << " " << c.turn.z;
        EXPECT_NEAR(glm::length(p[HumanBone::LeftUpperArm]), 1.0f, 1e-6f);
        EXPECT_EQ(p[HumanBone::RightUpperArm], glm::quat(1, 0, 0, 0)) << "other bones stay";
    }
    HumanPose p;
    p.Rotate(HumanBone::Head, 12, -7, 3);
    const glm::quat before = p[HumanBone::Head];
    p.Rotate(HumanBone::Head, 0, 0, 0);
    // Compared exactly, with no Normalize in between: a zero turn must not even add rounding.
    EXPECT_EQ(p[HumanBone::Head], before) << "a zero turn changes nothing";
}

TEST(HumanPose, BlendRotationFollowsTheSlerpAtEveryAngle) {
    // Angles between the two (degrees) on both sides of where close rotations take the series,
    // and past a half turn, where the quaternions point apart and the short way is taken.
    const float angles[] = {0.0f, 1e-3f, 0.5f, 5, 30, 51, 51.7f, 52.5f, 90, 150, 179, 200, 300};
    const float weights[] = {0.02f, 0.25f, 0.5f, 0.8f, 0.99f};
    const glm::quat a = glm::normalize(Transform::Euler({20, -35, 10}));
    const glm::vec3 axis = glm::normalize(glm::vec3(0.3f, -0.8f, 0.5f));
    for (float deg : angles) {
        // The dot of a and b is the cosine of half of deg. At 200 degrees that is cos 100, below
        // zero, so the short way is 160 degrees in the other direction.
        const glm::quat b = a * glm::angleAxis(glm::radians(deg), axis);
        for (float t : weights) {
            glm::dquat da(a), db(b);
            if (glm::dot(da, db) < 0) db = -db;
            const glm::dquat ref = glm::normalize(glm::slerp(da, db, static_cast<double>(t)));
            const glm::quat want(static_cast<float>(ref.w), static_cast<float>(ref.x), static_cast<float>(ref.y),
                                 static_cast<float>(ref.z));
            // Both signs of b must blend to the same rotation; Apart ignores which sign comes
            // back.
            for (const glm::quat& other : {b, -b}) {
                const glm::quat got = BlendRotation(a, other, t);
                EXPECT_LT(Apart(got, want), 1e-6f) << deg << " degrees, t " << t;
                EXPECT_NEAR(glm::length(got), 1.0f, 1e-6f) << deg << " degrees, t " << t;
            }
        }
        // The ends are exact, sign included: at 300 degrees b points away from a, yet weight 1
        // must return b and not its negative.
        EXPECT_EQ(BlendRotation(a, b, 0.0f), a);
        EXPECT_EQ(BlendRotation(a, b, 1.0f), b);
    }
}

TEST(HumanPose, PoseBlendsAndLayersBlendEveryBoneTheyCover) {
    HumanPose a, b;
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
        // The angles depend on the index, so a blend that mixed up two bones would show.
        const float k = static_cast<float>(i);
        a.Rotate(static_cast<HumanBone>(i), 3 * k, -2 * k, k);
        b.Rotate(static_cast<HumanBone>(i), -4 * k, k, 10 - k);
    }
    a.Normalize();
    b.Normalize();
    a.hipsOffset = {0, -0.4f, 0.1f};
    const HumanPose mid = BlendPose(a, b, 0.3f);
    // OverridePose changes its first argument in place, so it works on a copy and a stays intact
    // for the comparisons below.
    HumanPose layered = a;
    OverridePose(layered, b, AvatarMask::UpperBody(), 0.3f);
    for (std::size_t i = 0; i < kHumanBoneCount; ++i) {
        const auto bone = static_cast<HumanBone>(i);
        const glm::quat want = BlendRotation(a.rotation[i], b.rotation[i], 0.3f);
        EXPECT_LT(Apart(mid.rotation[i], want), 1e-7f) << HumanBoneName(bone);
        EXPECT_LT(Apart(layered.rotation[i], AvatarMask::UpperBody().Has(bone) ? want : a.rotation[i]), 1e-7f)
            << HumanBoneName(bone);
    }
    // The offset blends linearly: b keeps its default of zero, so 0.7 * -0.4 gives -0.28.
    EXPECT_NEAR(mid.hipsOffset.y, -0.28f, 1e-6f);
    EXPECT_EQ(layered.hipsOffset, a.hipsOffset) << "the upper body leaves the hips";
}
