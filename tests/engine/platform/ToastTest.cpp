// Toasts show for their time in real frame time; the busy indicator is a plain switch.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/LocalToast.h"
#include "tests/support/LogCapture.h"

using engine::LocalToast;
using engine::Toast;

// Shows toasts through Toast::Instance and moves time with Advance, reading back the text, the
// remaining time and the busy switch. Each test makes its own world, which brings fresh toast
// state. The time scale is static, so the test that changes it sets it back to 1 before ending.
TEST(Toast, ShowsForItsTimeEvenWhileTheGameIsPaused) {
    hwtest::LogCapture log;
    engine::World world;
    // If toasts followed the scaled time, one of 1.5 seconds would vanish after 0.5 at scale 3 and
    // stay for good at scale 0.
    for (float scale : {1.0f, 3.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        engine::Time::SetTimeScale(scale);
        Toast::Instance().Show("Your bet is reverted", 1.5f);
        EXPECT_TRUE(Toast::Instance().IsShowing());
        EXPECT_EQ(Toast::Instance().CurrentText(), "Your bet is reverted");
        world.Advance(1.4);
        EXPECT_TRUE(Toast::Instance().IsShowing());
        // The two advances add up to 1.6 seconds, so the checks fall 0.1 before and 0.1 after the
        // toast's end.
        world.Advance(0.2);
        EXPECT_FALSE(Toast::Instance().IsShowing());
        EXPECT_EQ(Toast::Instance().CurrentText(), "");
    }
    engine::Time::SetTimeScale(1);
    EXPECT_TRUE(log.Has("Toast: Your bet is reverted"));
}

TEST(Toast, ANewToastReplacesTheOneOnScreen) {
    hwtest::LogCapture log;
    engine::World world;
    Toast& t = Toast::Instance();
    t.Show("You Have'nt Placed Any Bet", 1.5f);
    world.Advance(1.0);
    t.Show("You just cancelled your last bet", 1.5f);
    world.Advance(1.0);
    EXPECT_EQ(t.CurrentText(), "You just cancelled your last bet");
    // The new toast starts its own 1.5 seconds and has used 1.0 of them. Adding what the first had
    // left would give 1.0 here.
    EXPECT_NEAR(LocalToast::Current()->secondsLeft(), 0.5, 0.02);
    t.Hide();
    EXPECT_FALSE(t.IsShowing());
    // A time of zero or less shows nothing and writes a warning for each call.
    t.Show("never", 0);
    t.Show("never", -1);
    EXPECT_FALSE(t.IsShowing());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "not shown"), 2);
}

TEST(Toast, BusyIndicatorIsAPlainSwitchAndEachWorldStartsWithoutIt) {
    {
        engine::World world;
        EXPECT_FALSE(Toast::Instance().IsBusyIndicatorShowing());
        Toast::Instance().ShowBusyIndicator(true);
        world.Advance(10);
        EXPECT_TRUE(Toast::Instance().IsBusyIndicatorShowing());
        Toast::Instance().ShowBusyIndicator(false);
        EXPECT_FALSE(Toast::Instance().IsBusyIndicatorShowing());
        // Left on when this world ends, so the check in the next world proves the switch does not
        // carry over.
        Toast::Instance().ShowBusyIndicator(true);
    }
    engine::World next;
    EXPECT_FALSE(Toast::Instance().IsBusyIndicatorShowing());
}
