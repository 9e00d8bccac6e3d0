// Design events and app events, the social SDK's start-up and its retries, the returns from the
// background, and the repeating reminder.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Log.h"
#include "engine/platform/LocalNotifications.h"
#include "engine/platform/LocalSocialSdk.h"
#include "game/analytics/FBAnalyticsManager.h"
#include "game/analytics/GAManager.h"
#include "game/analytics/SetLocalNotifications.h"
#include "tests/support/game/GameFixture.h"

namespace {
using engine::LocalSocialSdk;
using game::FBAnalyticsManager;
using game::GAManager;

// Checks that what the analytics managers are asked to log reaches the local social SDK and the
// console. A design event goes from GAManager, which echoes it to the log, through
// FBAnalyticsManager to the SDK, and the tests read it back from there. The SDK starts when
// FBAnalyticsManager is created but answers on a later frame, so most tests play a moment before
// they count anything. The reminder test stands apart and reads the list of scheduled
// notifications.
class AnalyticsTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        sdk = LocalSocialSdk::Current();
        // A fatal failure in SetUp keeps the test body from running, so the bodies can use sdk
        // without checking it.
        ASSERT_NE(sdk, nullptr);
    }
    // Not part of SetUp, because some tests need a failing start, only one of the managers, or two
    // of a kind.
    void StartManagers() {
        ga = Spawn<GAManager>("GAManager");
        fb = Spawn<FBAnalyticsManager>("FBAnalyticsManager");
        Play(0.1);  // the SDK answers on a later frame
        // Taken after the start-up, so that events sent during it do not count in Sent().
        mark = Next();
    }
    std::size_t Next() {
        std::size_t next = 0;
        // Called only for the position it writes to next; the returned events are ignored.
        sdk->EventsSince(0, &next);
        return next;
    }
    // Does not move the mark, so calling it twice returns the same events again.
    std::vector<engine::AppEvent> Sent() { return sdk->EventsSince(mark); }

    LocalSocialSdk* sdk = nullptr;
    GAManager* ga = nullptr;
    FBAnalyticsManager* fb = nullptr;
    std::size_t mark = 0;
};

TEST_F(AnalyticsTest, ADesignEventIsEchoedAndSentOnceWithoutValueOrParameters) {
    StartManagers();
    ga->LogDesignEvent("RateUs:Yes");
    EXPECT_TRUE(log.Contains("FB:RateUs:Yes", engine::LogLevel::Info));
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "RateUs:Yes");
    EXPECT_FALSE(sent[0].value);
    EXPECT_TRUE(sent[0].params.empty());
}

TEST_F(AnalyticsTest, ResourceAndErrorEventsSendNothing) {
    StartManagers();
    ga->LogResourceEvent(true, GAManager::CurrencyType::Gems, 10, GAManager::ItemType::Energy, "refill");
    ga->LogErrorEvent("oops");
    EXPECT_TRUE(Sent().empty());
    // Pins the number of this member, so a member inserted before it without a number of its own
    // would fail here.
    EXPECT_EQ(static_cast<int>(GAManager::ItemType::Activity), 4);
}

TEST_F(AnalyticsTest, MissionEventsCarryTheNameWithoutBlanksAndTheValueOne) {
    StartManagers();
    struct Case {
        // A pointer to a member function, so that one loop can call the four logging methods,
        // which share a signature.
        void (FBAnalyticsManager::*log)(const std::string&);
        const char* event;
    } cases[] = {{&FBAnalyticsManager::LogHappinessMissionCompleteEvent, "HappinessMissionComplete"},
                 {&FBAnalyticsManager::LogHealthMissionCompleteEvent, "HealthMissionComplete"},
                 {&FBAnalyticsManager::LogFamilyMissionCompleteEvent, "FamilyMissionComplete"},
                 {&FBAnalyticsManager::LogJobMissionCompleteEvent, "JobMissionComplete"}};
    // The blanks are removed here, before the calls, so the managers are handed a name that is
    // already joined.
    const std::string name = game::WithoutBlanks("Take a long shower");
    EXPECT_EQ(name, "Takealongshower");
    for (const auto& c : cases) (fb->*c.log)(name);
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 4u);
    for (std::size_t i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(sent[i].name, cases[i].event);
        EXPECT_EQ(sent[i].value, 1.0);
        EXPECT_EQ(sent[i].params, (std::map<std::string, std::string>{{"Name", "Takealongshower"}}));
        EXPECT_TRUE(log.Contains(std::string("FB:") + cases[i].event + ":Takealongshower"));
    }
}

TEST_F(AnalyticsTest, TutorialCompleteIsItsOwnEvent) {
    StartManagers();
    fb->LogTutorialCompleteEvent();
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].name, "TutorialComplete");
    EXPECT_TRUE(log.Contains("FB:TutorialComplete"));
}

TEST_F(AnalyticsTest, TheSdkStartsAtCreationAndTheAppIsActivatedOnce) {
    StartManagers();
    EXPECT_TRUE(sdk->IsInitialized());
    EXPECT_FALSE(fb->isInitializing);
    EXPECT_EQ(sdk->initializeCount(), 1);
    EXPECT_EQ(sdk->activationCount(), 1);
    EXPECT_EQ(FBAnalyticsManager::Instance.Get(), fb);
}

TEST_F(AnalyticsTest, AFailedStartIsRetriedUntilItSucceeds) {
    // Makes one start fail. The test never calls InitFB itself, so the second start counted below
    // has to come from the manager's own retry.
    sdk->SetFailNextInitialize(true);
    fb = Spawn<FBAnalyticsManager>("FBAnalyticsManager");
    EXPECT_TRUE(fb->isInitializing);
    Play(0.2);
    EXPECT_EQ(sdk->initializeCount(), 2);
    EXPECT_TRUE(sdk->IsInitialized());
    // The failed start must not activate the app; only the successful one does.
    EXPECT_EQ(sdk->activationCount(), 1);
}

TEST_F(AnalyticsTest, ReturningFromTheBackgroundActivatesOnlyOnceTheSdkIsUp) {
    fb = Spawn<FBAnalyticsManager>("FBAnalyticsManager");
    ASSERT_TRUE(fb->isInitializing);  // the SDK answers on a later frame
    // False means a return to the foreground. The SDK has not answered yet, so this return must
    // not be counted as an activation.
    world->SendApplicationPause(false);
    EXPECT_EQ(sdk->activationCount(), 0);
    Play(0.1);
    // This activation comes from the finished start and not from the earlier return.
    EXPECT_EQ(sdk->activationCount(), 1);
    world->SendApplicationPause(true);  // going to the background does nothing
    EXPECT_EQ(sdk->activationCount(), 1);
    world->SendApplicationPause(false);
    EXPECT_EQ(sdk->activationCount(), 2);
    EXPECT_TRUE(log.Contains("OnApplicationPause:False"));
}

TEST_F(AnalyticsTest, ASecondSdkStartWhileOneRunsIsSkipped) {
    fb = Spawn<FBAnalyticsManager>("FBAnalyticsManager");
    // Creating the manager has already begun a start, so this call must not begin another: the
    // count stays at 1.
    fb->InitFB();
    Play(0.1);
    EXPECT_EQ(sdk->initializeCount(), 1);
    fb->InitFB();  // already up: only activates
    EXPECT_EQ(sdk->initializeCount(), 1);
    // One activation from the finished start and one from the call just made.
    EXPECT_EQ(sdk->activationCount(), 2);
}

TEST_F(AnalyticsTest, TheFirstGaManagerRegistersAndTheLastFbManagerDoes) {
    auto* firstGa = Spawn<GAManager>("GA1");
    // Held through a Ref, which turns false once the object is destroyed; a plain pointer could
    // not be tested after the duplicate is removed.
    engine::Ref<engine::GameObject> secondGa = Spawn<GAManager>("GA2")->gameObject();
    Spawn<FBAnalyticsManager>("FB1");
    auto* lastFb = Spawn<FBAnalyticsManager>("FB2");
    Play(0.1);
    EXPECT_EQ(GAManager::Instance.Get(), firstGa);
    EXPECT_FALSE(secondGa);
    EXPECT_EQ(FBAnalyticsManager::Instance.Get(), lastFb);
}

TEST_F(AnalyticsTest, DesignEventsWithoutAnFbManagerAreOnlyEchoed) {
    ga = Spawn<GAManager>("GAManager");
    // StartManagers would also create the FB manager, whose absence is the point here, so the mark
    // is set by hand.
    mark = Next();
    ga->LogDesignEvent("HUD:JobsClicked");
    EXPECT_TRUE(log.Contains("FB:HUD:JobsClicked"));
    EXPECT_TRUE(Sent().empty());
}

using ReminderTest = game_test::GameTest;

TEST_F(ReminderTest, EveryStartSchedulesTheSameIdWithAFreshlyDrawnText) {
    std::map<std::string, int> drawn;
    // Never spawned; it only supplies the built-in texts for the comparison after the loop.
    const game::SetLocalNotifications texts;
    for (int start = 0; start < 400; ++start) {
        Spawn<game::SetLocalNotifications>("Reminder");
        world->Step(1.0f / 60);
        auto scheduled = engine::LocalNotifications::Instance().Scheduled();
        // Each pass spawns another reminder, yet one entry remains, because scheduling under the
        // same id replaces the previous one.
        ASSERT_EQ(scheduled.size(), 1u);
        const auto& n = scheduled[0];
        EXPECT_EQ(n.id, 1);
        ++drawn[n.message];
        if (start == 0) {
            // In milliseconds: 24 x 60 x 60 x 1000 = 86400000 is one day until the first reminder,
            // and three times that, 259200000, is the gap between repeats.
            EXPECT_EQ(n.delayMs, 86400000);
            EXPECT_EQ(n.repeatMs, 259200000);
            EXPECT_EQ(n.title, "Hearthwick");
            EXPECT_EQ(n.bgColor.r, 255);
            EXPECT_EQ(n.bgColor.g, 68);
            EXPECT_EQ(n.bgColor.b, 68);
            EXPECT_EQ(n.bgColor.a, 255);
            EXPECT_TRUE(n.sound && n.vibrate && n.lights);
            EXPECT_EQ(n.largeIcon, "app_icon");
            EXPECT_EQ(n.soundName, "");
            EXPECT_EQ(n.channel, "default");
            EXPECT_TRUE(n.actions.empty());
        }
    }
    ASSERT_EQ(drawn.size(), 4u);
    for (const auto& text : texts.notificationTexts) {
        // For 400 even draws among 4 texts the standard deviation is about 8.7, so the limits of
        // 60 and 140 lie more than four deviations from the mean. A text that was never drawn
        // reads as 0 and fails too.
        EXPECT_GT(drawn[text], 60) << text;  // 100 expected each
        EXPECT_LT(drawn[text], 140) << text;
    }
    EXPECT_EQ(texts.notificationTexts[1].back(), ' ');
    // The three escaped bytes are the curly apostrophe in UTF-8; a text with a straight one would
    // not be found.
    EXPECT_NE(texts.notificationTexts[2].find("Tavi\xE2\x80\x99s health"), std::string::npos);
    EXPECT_NE(texts.notificationTexts[3].find("your Tavi\xE2\x80\x99s looks"), std::string::npos);
}

}  // namespace
