// The hold-to-speed-up: a real touch controller fed by pointer and key input, the tutorial's
// hint and callback, the saved flag, and the launcher putting the game back at normal speed.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/TouchInputController.h"
#include "engine/storage/Prefs.h"
#include "game/activities/ActivityActionManager.h"
#include "game/core/Seams.h"
#include "game/stats/SpeedUpActivity.h"
#include "game/stats/UserPrefs.h"
#include "tests/support/game/GameFixture.h"

namespace {
using game::SpeedUpActivity;
using game::UserPrefs;

class SpeedUpTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Input::Reset();
        UserPrefs::Load();
    }
    void TearDown() override {
        engine::Input::Reset();
        GameTest::TearDown();
    }

    // The scene's pieces: the touch input, the hint and the speed-up, started.
    void Build(bool tutorialFinished) {
        UserPrefs::isTutorialFinished = tutorialFinished;
        world->AddSystem<engine::InputSystem>();
        input = world->CreateObject("MainCamera")->AddComponent<engine::TouchInputController>();
        hint = world->CreateObject("SpeedUpHint");
        hint->SetActive(false);
        speedUp = Spawn<SpeedUpActivity>("SpeedUpActivity");
        speedUp->speedUpToturial = hint;
        world->Step(1.0f / 60);
    }

    // A finger held still for `seconds` of real time, then lifted unless told otherwise.
    void Hold(double seconds, bool lift = true) {
        engine::Input::InjectPointerDown(0, {400, 300});
        world->Step(1.0f / 60);
        for (double t = 0; t < seconds; t += 1.0 / 60) world->Step(1.0f / 60);
        if (!lift) return;
        engine::Input::InjectPointerUp(0, {400, 300});
        world->Step(1.0f / 60);
    }

    float scale() const { return engine::Time::timeScale(); }

    engine::TouchInputController* input = nullptr;
    engine::GameObject* hint = nullptr;
    SpeedUpActivity* speedUp = nullptr;
};

TEST_F(SpeedUpTest, AHeldFingerRunsTheGameThreeTimesFasterUntilItIsLifted) {
    Build(true);
    EXPECT_EQ(SpeedUpActivity::Instance.Get(), speedUp);
    Hold(0.3, false);  // 30 % of the one-second long press: not yet
    EXPECT_EQ(scale(), 1.0f);
    Hold(0.2, false);
    EXPECT_EQ(scale(), 3.0f);
    // Game time runs three times as fast as the frames while it is held.
    const double before = engine::Time::time();
    world->Step(1.0f / 60);
    EXPECT_NEAR(engine::Time::time() - before, 3.0 / 60, 1e-6);
    engine::Input::InjectPointerUp(0, {400, 300});
    world->Step(1.0f / 60);
    EXPECT_EQ(scale(), 1.0f);
}

TEST_F(SpeedUpTest, APressLiftedAtThirtyPercentChangesNothing) {
    Build(true);
    Hold(0.3);
    EXPECT_EQ(scale(), 1.0f);
}

TEST_F(SpeedUpTest, AFreshPlayerBeforeTheHintCannotSpeedUp) {
    Build(false);
    EXPECT_FALSE(speedUp->enableSpeedUp);
    Hold(2.0, false);
    EXPECT_EQ(scale(), 1.0f);
}

TEST_F(SpeedUpTest, TheHintEndsWithTheGestureRunsTheCallbackOnceAndIsSaved) {
    Build(false);
    int calls = 0;
    speedUp->ShowSpeedupToturial([&] { ++calls; });
    EXPECT_TRUE(hint->activeSelf());
    Hold(0.6, false);
    EXPECT_EQ(scale(), 3.0f);
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(UserPrefs::isSpeedUpTutorialFinished);
    EXPECT_TRUE(engine::Prefs::Player().GetBool("isSpeedUpTutorialFinished", false));
    // The tutorial ends the hint again when its walk arrives: the callback does not run twice.
    speedUp->ToturialEnd();
    EXPECT_EQ(calls, 1);
    engine::Input::InjectPointerUp(0, {400, 300});
    world->Step(1.0f / 60);
    EXPECT_EQ(scale(), 1.0f);
}

TEST_F(SpeedUpTest, AHeldSpaceKeyIsALongPressToo) {
    Build(true);
    engine::Input::InjectKey(engine::Key::Space, true);
    for (int i = 0; i < 20; ++i) world->Step(1.0f / 60);  // a third of a second
    EXPECT_EQ(scale(), 1.0f);
    for (int i = 0; i < 10; ++i) world->Step(1.0f / 60);
    EXPECT_EQ(scale(), 3.0f);
    engine::Input::InjectKey(engine::Key::Space, false);
    world->Step(1.0f / 60);
    EXPECT_EQ(scale(), 1.0f);
}

TEST_F(SpeedUpTest, CompletingAnActivityWhileTheFingerIsDownReturnsToNormalSpeed) {
    Build(true);
    auto* launcher = Spawn<game::ActivityActionManager>("ActivityActionManager");
    Hold(0.6, false);
    ASSERT_EQ(scale(), 3.0f);
    launcher->MarkActivityComplete();
    EXPECT_EQ(scale(), 1.0f);
}

TEST_F(SpeedUpTest, NormalSpeedThroughTheSeamLeavesAPausedGamePaused) {
    Build(true);
    Hold(0.6, false);
    game::Seams::NormalSpeed();
    EXPECT_EQ(scale(), 1.0f);
    // A full-screen ad holds the game at 0: lifting a finger meanwhile does not start it.
    engine::Time::SetTimeScale(0);
    engine::Input::InjectPointerUp(0, {400, 300});
    world->Step(1.0f / 60);
    EXPECT_EQ(scale(), 0.0f);
}

}  // namespace
