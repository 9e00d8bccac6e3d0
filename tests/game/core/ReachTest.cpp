// A missing manager or an empty upward hook is never skipped in silence: one warning names what is
// missing and who called, once per caller, and the call answers its neutral value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ClassSlot.h"
#include "engine/core/Log.h"
#include "game/core/Reach.h"
#include "game/core/Seams.h"
#include "tests/support/game/GameFixture.h"

namespace {

// Exercises the lookup that stands between callers and a manager which may be absent, and the hook
// wrappers in Seams that follow the same rule. Lamp plays the manager, and two functions with the
// same body play two callers, so the caller's name is all that differs between them. Each test
// restarts the captured log just before the calls it judges, so only the warnings from those calls
// are counted.
struct Lamp : engine::Component {
    static inline engine::ClassSlot<Lamp> Instance;
    int lit = 0;
};

void SwitchOnTheLamp() {
    if (Lamp* lamp = game::Reach(Lamp::Instance)) ++lamp->lit;
}
void SwitchOnTheLampFromElsewhere() {
    if (Lamp* lamp = game::Reach(Lamp::Instance)) ++lamp->lit;
}

class ReachTest : public game_test::GameTest {
protected:
    // Only the warning level is read, so other log lines do not disturb the counts.
    std::vector<std::string> Warnings() const { return log.Lines(engine::LogLevel::Warning); }
};

// Three calls from two functions leave two lines: the second call from SwitchOnTheLamp adds none.
TEST_F(ReachTest, AMissingManagerWarnsOncePerCallerNamingBoth) {
    log.Restart();
    SwitchOnTheLamp();
    SwitchOnTheLamp();
    SwitchOnTheLampFromElsewhere();
    const auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 2u) << "one line per caller, not one per call";
    EXPECT_NE(warnings[0].find("Lamp"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("SwitchOnTheLamp"), std::string::npos) << warnings[0];
    // This longer name tells the callers apart; the shorter one checked above is contained in it.
    EXPECT_NE(warnings[1].find("SwitchOnTheLampFromElsewhere"), std::string::npos) << warnings[1];
}

TEST_F(ReachTest, APresentManagerIsReachedWithoutAWord) {
    Lamp* lamp = Spawn<Lamp>("Lamp");
    // Lamp does not register itself, so the test fills the slot by hand.
    Lamp::Instance = lamp;
    log.Restart();
    SwitchOnTheLamp();
    EXPECT_EQ(lamp->lit, 1);
    EXPECT_TRUE(Warnings().empty());
}

// The warnings are matched by position, so the order of these four calls must agree with the
// indexes below.
TEST_F(ReachTest, EmptyHooksWarnAndAnswerTheirNeutralValues) {
    log.Restart();
    EXPECT_FALSE(game::Seams::OnTaskButtonClick("Health", false));
    EXPECT_FALSE(game::Seams::IsPlayerBusy());
    EXPECT_EQ(game::Seams::ActionName(), "");
    EXPECT_FALSE(game::Seams::DeactivateEventsTutorial());
    const auto warnings = Warnings();
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_NE(warnings[0].find("HUDManager"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("PlayerAIController"), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[2].find("ActivityActionManager"), std::string::npos) << warnings[2];
    // GoogleTest puts the body of a test into a method called TestBody, which is therefore the
    // caller named here.
    for (const std::string& w : warnings) EXPECT_NE(w.find("TestBody"), std::string::npos) << w;
}

TEST_F(ReachTest, AFilledHookIsCalledWithItsArguments) {
    std::string heard;
    game::Seams::onTaskButtonClick = [&](const std::string& task, bool toggle) {
        heard = task + (toggle ? "+" : "-");
        // Returns true because an empty hook answers false, so the result proves that the hook
        // ran.
        return true;
    };
    log.Restart();
    EXPECT_TRUE(game::Seams::OnTaskButtonClick("Family", true));
    EXPECT_EQ(heard, "Family+");
    EXPECT_TRUE(Warnings().empty());
}

TEST_F(ReachTest, ATornDownWorldForgetsWhoWasToldAndEmptiesTheHooks) {
    game::Seams::enableHud = [](bool) {};
    // Uses up this caller's one warning. Without the reset below, the later call would stay silent
    // and the count would be 0.
    SwitchOnTheLamp();
    engine::ClassSlots::ResetAll();
    EXPECT_FALSE(game::Seams::enableHud);
    // Drops the first warning from the log, so the single line counted is the repeated one.
    log.Restart();
    SwitchOnTheLamp();
    EXPECT_EQ(Warnings().size(), 1u);
}

}  // namespace
