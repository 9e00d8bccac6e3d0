// Tween components: forward and reverse plays, start delay, completion, loops, time scale,
// enabling and disabling.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {
// Steps of a sixtieth of a second, so 30 of them are exactly half of a one-second tween.
constexpr float kFrame = 1.0f / 60.0f;

// Each test gets a fresh World and builds slides in it that run along x from 0 to 10. X()
// therefore reads as ten times the eased progress, which is where the expected numbers below come
// from: 5 is half way, 7.5 three quarters.
class TweenComponentTest : public ::testing::Test {
protected:
    // The slide is only set up, not started, so a test can still change the delay, the loop or the
    // time source before it calls a play method.
    SlideTween* MakeSlide(float duration, Ease ease = Ease::Linear) {
        GameObject* go = w.CreateObject("Panel");
        auto* s = go->AddComponent<SlideTween>();
        s->from = {0, 0, 0};
        s->to = {10, 0, 0};
        s->duration = duration;
        s->ease = ease;
        return s;
    }
    float X(const Component* c) const { return c->transform()->localPosition().x; }
    World w;
};
}  // namespace

TEST_F(TweenComponentTest, ReversedHalfWayGoesBackAlongTheSamePathFromWhereItStands) {
    // With QuadOut and BackOut the eased position at half time is not the middle of the path, so a
    // reverse play that eased afresh from the turning point would give other positions than the
    // way out.
    for (Ease ease : {Ease::Linear, Ease::QuadOut, Ease::BackOut}) {
        SlideTween* s = MakeSlide(1.0f, ease);
        s->PlayForward();
        std::vector<float> out;
        for (int i = 0; i < 30; ++i) {
            w.Step(kFrame);
            out.push_back(X(s));
        }
        const float turnedAt = X(s);
        EXPECT_NEAR(s->progress(), 0.5f, 1e-4f);
        s->PlayReverse();
        std::vector<float> back;
        // The limit of 40 only ends the loop if the tween fails to stop; a correct run leaves it
        // after 30 frames through isPlaying.
        for (int i = 0; i < 40 && s->isPlaying(); ++i) {
            w.Step(kFrame);
            back.push_back(X(s));
        }
        EXPECT_FALSE(s->isPlaying()) << EaseName(ease);
        EXPECT_NEAR(X(s), 0.0f, 1e-5f) << EaseName(ease);
        // An ASSERT because the loop below indexes out with 28 - k: 30 entries keep k at 28 or
        // less and the index at 0 or more. The last entry of back is the start position itself,
        // which has no partner in out, as out[0] was taken one frame after the start.
        ASSERT_EQ(back.size(), 30u) << "back in the time it took out, " << EaseName(ease);
        // Frame k back matches frame (29 - k) out: the same points in the other order.
        EXPECT_NEAR(back.front(), out[28], 1e-3f);
        for (std::size_t k = 0; k + 1 < back.size(); ++k) EXPECT_NEAR(back[k], out[28 - k], 1e-3f) << EaseName(ease);
        // Without any movement the comparisons above would all hold with zeros; this rules that
        // out.
        EXPECT_NE(turnedAt, 0.0f);
    }
}

TEST_F(TweenComponentTest, StartDelayHoldsAForwardPlayFromRestOnly) {
    SlideTween* s = MakeSlide(1.0f);
    s->startDelay = 0.5f;
    s->PlayForward();
    EXPECT_FLOAT_EQ(X(s), 0.0f) << "put at its start at once";
    // Still 0.05 s short of the 0.5 s delay, so nothing may have moved yet.
    w.Advance(0.45);
    EXPECT_FLOAT_EQ(X(s), 0.0f);
    w.Advance(0.55);  // 1.0 s: half way through the movement
    EXPECT_NEAR(X(s), 5.0f, 0.2f);
    w.Advance(0.55);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(X(s), 10.0f);

    // Sliding away starts at once, delay or not.
    s->PlayReverse();
    // Half a second into the reverse play the slide is half way back. Had the delay applied here
    // too, it would still stand at 10.
    w.Advance(0.5);
    EXPECT_NEAR(X(s), 5.0f, 0.2f);
    // The total counts the delay and the duration: 0.5 + 1.0.
    EXPECT_FLOAT_EQ(s->totalTime(), 1.5f);
}

TEST_F(TweenComponentTest, CompletionIsReportedOncePerPlay) {
    struct Case {
        LoopMode loop;
        int count;
        double seconds;
        int completions;
        float endX;
    };
    const Case cases[] = {
        {LoopMode::Once, -1, 3.0, 1, 10.0f},
        {LoopMode::PingPong, 2, 3.0, 1, 0.0f},  // out and back
        {LoopMode::Loop, 3, 4.0, 1, 10.0f},
        {LoopMode::PingPong, -1, 5.0, 0, -1.0f},  // for ever
    };
    for (const Case& k : cases) {
        SlideTween* s = MakeSlide(1.0f);
        s->loop = k.loop;
        s->loopCount = k.count;
        int done = 0;
        s->onComplete.Subscribe([&] { ++done; });
        s->PlayForward();
        w.Advance(k.seconds);
        EXPECT_EQ(done, k.completions) << static_cast<int>(k.loop) << " x" << k.count;
        if (k.endX >= 0) {
            EXPECT_FLOAT_EQ(X(s), k.endX);
        }
    }
}

TEST_F(TweenComponentTest, TimeScaleZeroHoldsAScaledTweenButNotAnUnscaledOne) {
    SlideTween* scaled = MakeSlide(1.0f);
    SlideTween* real = MakeSlide(1.0f);
    real->ignoreTimeScale = true;
    scaled->PlayForward();
    real->PlayForward();
    w.Advance(0.25);
    // Both slides stand near 2.5 here. The scaled one must keep this value while the scale is 0;
    // the other gains 0.5 s and reaches 7.5.
    const float held = X(scaled);
    Time::SetTimeScale(0);
    w.Advance(0.5);
    EXPECT_FLOAT_EQ(X(scaled), held);
    EXPECT_NEAR(X(real), 7.5f, 0.2f);
    Time::SetTimeScale(3);  // the speed-up
    // A tenth of a second at scale 3 is 0.3 s of tween time, or 3 units of the 10.
    w.Advance(0.1);
    EXPECT_NEAR(X(scaled), held + 3.0f, 0.2f);
}

TEST_F(TweenComponentTest, PlayingAgainFromTheEndStartsOver) {
    SlideTween* s = MakeSlide(0.5f);
    s->PlayForward();
    w.Advance(1.0);
    ASSERT_FLOAT_EQ(X(s), 10.0f);
    s->PlayForward();
    // Checked before any time has passed: playing from the end puts the object back at its start
    // within the call, not in the next frame.
    EXPECT_FLOAT_EQ(X(s), 0.0f);
    w.Advance(0.25);
    EXPECT_NEAR(X(s), 5.0f, 0.4f);
    // Toggle turns a running play round, and a finished forward play into a reverse one.
    s->Toggle();
    EXPECT_FALSE(s->isForward());
    w.Advance(1.0);
    EXPECT_FLOAT_EQ(X(s), 0.0f);
    // The finished play is a reverse one here, so this Toggle sends it forward.
    s->Toggle();
    EXPECT_TRUE(s->isForward());
}

TEST_F(TweenComponentTest, EnablingAPulsePlaysItAndDisablingStopsItWhereItStands) {
    GameObject* badge = w.CreateObject("Badge");
    auto* pulse = badge->AddComponent<ScaleTween>();
    // Switched off before it is set up, so that the later SetEnabled(true) is a real change and
    // sets off playOnEnable with the final settings.
    pulse->SetEnabled(false);
    pulse->from = glm::vec3(1.0f);
    pulse->to = glm::vec3(1.3f);
    pulse->duration = 0.25f;
    pulse->loop = LoopMode::PingPong;
    pulse->playOnEnable = true;
    w.Advance(0.5);
    EXPECT_EQ(badge->transform()->localScale(), glm::vec3(1.0f)) << "nothing while disabled";
    pulse->SetEnabled(true);
    // Half of the 0.25 s pass out: 1.0 + 0.3 / 2 = 1.15. The next 0.25 s cover the rest of the way
    // out and half of the way back, which gives 1.15 again.
    w.Advance(0.125);
    EXPECT_NEAR(badge->transform()->localScale().x, 1.15f, 0.02f);
    w.Advance(0.25);
    EXPECT_NEAR(badge->transform()->localScale().x, 1.15f, 0.02f) << "on its way back";
    pulse->SetEnabled(false);
    // Disabling neither rewinds nor finishes the pulse, so the scale is read after it and must not
    // change any more.
    const float stopped = badge->transform()->localScale().x;
    w.Advance(0.5);
    EXPECT_FLOAT_EQ(badge->transform()->localScale().x, stopped);
    EXPECT_FALSE(pulse->isPlaying());
}

TEST_F(TweenComponentTest, RotateAndValueTweens) {
    GameObject* go = w.CreateObject("Spinner");
    auto* rot = go->AddComponent<RotateTween>();
    rot->to = {0, 90, 0};
    rot->duration = 1;
    auto* val = go->AddComponent<ValueTween>();
    val->from = 2;
    val->to = 4;
    val->duration = 1;
    std::vector<float> seen;
    val->onValue.Subscribe([&](float v) { seen.push_back(v); });
    rot->PlayForward();
    val->PlayForward();
    w.Advance(1.1);
    EXPECT_NEAR(go->transform()->localEulerAngles().y, 90.0f, 1e-3f);
    // At least 60 values in a one-second tween means about one per frame at 60 frames a second. It
    // is an ASSERT because front() and back() need a vector that is not empty.
    ASSERT_GE(seen.size(), 60u);
    EXPECT_FLOAT_EQ(seen.front(), 2.0f);
    EXPECT_FLOAT_EQ(seen.back(), 4.0f);
    // Going from 2 to 4 the values may repeat but never drop.
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
}

TEST_F(TweenComponentTest, DestroyingATweeningObjectMidPlayIsSafe) {
    SlideTween* s = MakeSlide(1.0f);
    int done = 0;
    s->onComplete.Subscribe([&] { ++done; });
    s->PlayForward();
    w.Advance(0.2);
    w.Destroy(s->gameObject());
    // Runs past 1.0 s, when the slide would have completed. From the Destroy on, s must not be
    // used.
    w.Advance(1.5);
    EXPECT_EQ(done, 0);
}

TEST_F(TweenComponentTest, SlidesAWidgetByItsAnchoredPosition) {
    GameObject* panel = CreateUiObject(w, "TaskPanel");
    auto* rect = RectTransform::Of(panel);
    rect->anchoredPosition = {-400, 0};
    // On an object with a RectTransform the same component drives anchoredPosition instead of the
    // local position, using x and y of from and to. The last check confirms that the local
    // position stays zero, so the offset is not applied twice.
    auto* s = panel->AddComponent<SlideTween>();
    s->from = {-400, 0, 0};
    s->to = {0, 0, 0};
    s->duration = 0.4f;
    s->PlayForward();
    w.Advance(0.2);
    EXPECT_NEAR(rect->anchoredPosition.x, -200.0f, 10.0f);
    w.Advance(0.3);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(0, 0));
    EXPECT_EQ(rect->localPosition(), glm::vec3(0)) << "the layout position is the anchored one";
}
