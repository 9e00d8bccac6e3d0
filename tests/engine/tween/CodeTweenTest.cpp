// Tweens started from code: moves, rotations and values with delays, easing, completion,
// reversal, replacement and the lifetime of their targets.
#include <gtest/gtest.h>

#include <glm/gtx/quaternion.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/LogCapture.h"

using namespace engine;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i <= static_cast<int>(Ease::BounceInOut); ++i) {
        const auto e = static_cast<Ease>(i);
        EXPECT_FLOAT_EQ(EaseValue(e, 0.0f), 0.0f) << EaseName(e);
        EXPECT_FLOAT_EQ(EaseValue(e, 1.0f), 1.0f) << EaseName(e);
        EXPECT_EQ(EaseFromName(EaseName(e)), e);
    }
    EXPECT_GT(EaseValue(Ease::QuadOut, 0.5f), 0.5f);
    EXPECT_LT(EaseValue(Ease::QuadIn, 0.5f), 0.5f);
    EXPECT_GT(EaseValue(Ease::BackOut, 0.7f), 1.0f) << "back overshoots";
    hwtest::LogCapture log;
    EXPECT_EQ(EaseFromName("Wobbly"), Ease::Linear);
    EXPECT_TRUE(log.Contains("Unknown easing 'Wobbly'"));
}

TEST(CodeTween, MoveTakesItsStartWhenItStartsMovingAndCompletesOnce) {
    World w;
    GameObject* go = w.CreateObject("Mesh");
    int done = 0;
    // The callback counts instead of setting a flag, so that a second completion would show up as
    // 2.
    Tween::Move(go->transform(), {0, 0, 4}, 1.0f).SetDelay(0.5f).OnComplete([&] { ++done; });
    w.Advance(0.25);
    go->transform()->SetLocalPosition({2, 0, 0});  // moved during the delay: the tween starts here
    // This brings the clock to 1.0 s, which is 0.5 s of delay and half of the 1 s move. Starting
    // from (2, 0, 0), half way to (0, 0, 4) is (1, 0, 2). Had the start been taken at the call, x
    // would be 0.
    w.Advance(0.75);
    EXPECT_NEAR(go->transform()->localPosition().x, 1.0f, 0.05f);
    EXPECT_NEAR(go->transform()->localPosition().z, 2.0f, 0.1f);
    // The move ends at 1.5 s and the clock now stands at 2.0 s, which leaves half a second in
    // which a second completion could arrive.
    w.Advance(1.0);
    EXPECT_EQ(go->transform()->localPosition(), glm::vec3(0, 0, 4));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Tween::IsTweening(go));
}

TEST(CodeTween, ReverseGoesBackToTheStart) {
    World w;
    GameObject* go = w.CreateObject("Mesh");
    // SineInOut is symmetric about its middle, so half the time is also half the distance: x = 4
    // after 0.5 s.
    TweenHandle h = Tween::Move(go->transform(), {8, 0, 0}, 1.0f).SetEase(Ease::SineInOut);
    w.Advance(0.5);
    EXPECT_NEAR(go->transform()->localPosition().x, 4.0f, 0.3f);
    h.Reverse();
    // The way back takes as long as the way out did, 0.5 s; the extra 0.1 s makes sure the last
    // frame has run.
    w.Advance(0.6);
    EXPECT_FALSE(h.isPlaying());
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 0.0f);
}

TEST(CodeTween, RotateReachesTheWorldRotationUnderAParent) {
    World w;
    GameObject* frame = w.CreateObject("DoorFrame");
    frame->transform()->SetRotation(Transform::Euler({0, 30, 0}));
    GameObject* door = w.CreateObject("Door", frame->transform());
    const glm::quat opened = Transform::Euler({0, 120, 0});
    // The door has no rotation of its own, so it starts at the frame's 30 degrees in world space.
    // The goal is a world rotation of 120 degrees, which makes the sweep 90 degrees and leaves 45
    // at half time. If the goal were taken as local, the door would end at 150.
    Tween::Rotate(door->transform(), opened, 2.0f);
    w.Advance(1.0);
    // Multiplying by the inverse of the goal leaves just the rotation still to be made, and its
    // angle is what remains of the sweep.
    const float halfway = glm::degrees(glm::angle(door->transform()->rotation() * glm::inverse(opened)));
    EXPECT_NEAR(halfway, 45.0f, 2.0f);
    w.Advance(1.1);
    // A quaternion and its negative describe the same rotation, so the dot product may come out as
    // 1 or -1; the absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(door->transform()->rotation(), opened)), 1.0f, 1e-5f);
}

TEST(CodeTween, ANewTweenOfTheSameKindReplacesTheRunningOne) {
    World w;
    GameObject* door = w.CreateObject("Door");
    bool openDone = false;
    Tween::Rotate(door->transform(), Transform::Euler({0, 90, 0}), 2.0f).OnComplete([&] { openDone = true; });
    Tween::Scale(door->transform(), glm::vec3(2.0f), 1.0f);  // another kind: runs beside it
    w.Advance(0.5);
    Tween::Rotate(door->transform(), Transform::Euler({0, 0, 0}), 0.5f);  // close before it opened
    // Long enough for the first rotation to have ended as well, since it had 1.5 s left. If it
    // were still alive, openDone would be true and the door would stand at 90 degrees.
    w.Advance(3.0);
    EXPECT_FALSE(openDone);
    EXPECT_NEAR(door->transform()->eulerAngles().y, 0.0f, 1e-3f);
    EXPECT_EQ(door->transform()->localScale(), glm::vec3(2.0f));
}

TEST(CodeTween, ValueTweensDeliverEveryStepAndStopWithTheirOwner) {
    World w;
    GameObject* owner = w.CreateObject("Player");
    auto* c = owner->AddComponent<Component>();
    std::vector<glm::vec3> steps;
    // With an owner set, the tween lives no longer than that component. The callback writes to a
    // local vector, so the values it delivers can be counted.
    Tween::Value(glm::vec3(0), glm::vec3(0, 90, 0), 2.0f, [&](glm::vec3 v) { steps.push_back(v); }).SetOwner(c);
    w.Advance(1.0);
    ASSERT_FALSE(steps.empty());
    EXPECT_NEAR(steps.back().y, 45.0f, 1.0f);
    w.Destroy(owner);
    // One frame lets the destruction take effect before the steps are counted; a value delivered
    // during that frame is therefore no failure. Only growth after it counts.
    w.Step(1.0f / 60);
    const std::size_t n = steps.size();
    w.Advance(2.0);
    EXPECT_EQ(steps.size(), n) << "nothing after the owner is gone";

    // Starts at -1, outside the 10 to 0 range, so a final 0 can only have come from the callback.
    // This tween has no owner and runs to its end.
    float last = -1;
    int done = 0;
    Tween::Value(10.0f, 0.0f, 0.5f, [&](float v) { last = v; }).OnComplete([&] { ++done; });
    w.Advance(1.0);
    EXPECT_FLOAT_EQ(last, 0.0f);
    EXPECT_EQ(done, 1);
}

TEST(CodeTween, ATweenWhoseTargetIsDestroyedStopsQuietly) {
    World w;
    GameObject* go = w.CreateObject("Cup");
    int done = 0;
    Tween::Move(go->transform(), {1, 1, 1}, 1.0f).OnComplete([&] { ++done; });
    w.Advance(0.3);
    w.Destroy(go);
    // The clock passes 1.0 s, when the move would have completed, so a tween that outlived its
    // target would have raised the count.
    w.Advance(1.0);
    EXPECT_EQ(done, 0);
}

TEST(CodeTween, CancelStopsTheTweensOfAnObject) {
    World w;
    GameObject* go = w.CreateObject("Panel");
    Tween::Move(go->transform(), {5, 0, 0}, 1.0f);
    w.Advance(0.5);
    EXPECT_TRUE(Tween::IsTweening(go));
    Tween::Cancel(go);
    // Read after Cancel, so the comparison shows that the following second, in which the move
    // would have ended, changes nothing.
    const float x = go->transform()->localPosition().x;
    w.Advance(1.0);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().x, x);
    EXPECT_FALSE(Tween::IsTweening(go));
}

TEST(CodeTween, TimeScaleZeroHoldsItUnlessItIgnoresTimeScale) {
    World w;
    GameObject* a = w.CreateObject("A");
    GameObject* b = w.CreateObject("B");
    Tween::Move(a->transform(), {1, 0, 0}, 1.0f);
    Tween::Move(b->transform(), {1, 0, 0}, 1.0f).SetIgnoreTimeScale();
    Time::SetTimeScale(0);
    // Advance still passes 2 s of real time while scaled time stands still. The tween on b goes by
    // real time and finishes; the one on a never leaves 0.
    w.Advance(2.0);
    EXPECT_FLOAT_EQ(a->transform()->localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(b->transform()->localPosition().x, 1.0f);
}

TEST(CodeTween, SlideMovesAWidget) {
    World w;
    auto* rect = RectTransform::Of(CreateUiObject(w, "Card"));
    rect->anchoredPosition = {0, 300};
    int done = 0;
    Tween::Slide(rect, {0, 0}, 0.5f).SetEase(Ease::QuadOut).OnComplete([&] { ++done; });
    // QuadOut is 1 - (1 - t)^2, which gives 0.75 at half time: 225 of the 300 units are done and y
    // is near 75. A linear slide would be near 150.
    w.Advance(0.25);
    EXPECT_LT(rect->anchoredPosition.y, 150.0f) << "eased out: past half way at half time";
    w.Advance(0.3);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(0, 0));
    EXPECT_EQ(done, 1);
}
