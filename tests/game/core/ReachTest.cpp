// A missing manager or an empty upward hook is never skipped in silence: one warning names what is
// missing and who called, once per caller, and the call answers its neutral value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ClassSlot.h"
#include "engine/core/Log.h"
#include "game/core/Reach.h"
#include "game/core/Seams.h"
#include "tests/game/core/GameTestSupport.h"

namespace {

struct Lamp : engine::Component {
    static inline engine::ClassSlot<Lamp> Instance;
    int lit = 0;
};

std::vector<std::string> WarningsSince(std::size_t mark) {
    std::vector<std::string> out;
    for (const engine::LogLine& line : engine::Log::Since(mark))
        if (line.level == engine::LogLevel::Warning) out.push_back(line.text);
    return out;
}

void SwitchOnTheLamp() {
    if (Lamp* lamp = game::Reach(Lamp::Instance)) ++lamp->lit;
}
void SwitchOnTheLampFromElsewhere() {
    if (Lamp* lamp = game::Reach(Lamp::Instance)) ++lamp->lit;
}

using ReachTest = game_test::GameTest;

TEST_F(ReachTest, AMissingManagerWarnsOncePerCallerNamingBoth) {
    const std::size_t mark = engine::Log::Count();
    SwitchOnTheLamp();
    SwitchOnTheLamp();
    SwitchOnTheLampFromElsewhere();
    const auto warnings = WarningsSince(mark);
    ASSERT_EQ(warnings.size(), 2u) << "one line per caller, not one per call";
    EXPECT_NE(warnings[0].find("Lamp"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("SwitchOnTheLamp"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("SwitchOnTheLampFromElsewhere"), std::string::npos) << warnings[1];
}

TEST_F(ReachTest, APresentManagerIsReachedWithoutAWord) {
    Lamp* lamp = Spawn<Lamp>("Lamp");
    Lamp::Instance = lamp;
    const std::size_t mark = engine::Log::Count();
    SwitchOnTheLamp();
    EXPECT_EQ(lamp->lit, 1);
    EXPECT_TRUE(WarningsSince(mark).empty());
}

TEST_F(ReachTest, EmptyHooksWarnAndAnswerTheirNeutralValues) {
    const std::size_t mark = engine::Log::Count();
    EXPECT_FALSE(game::Seams::OnTaskButtonClick("Health", false));
    EXPECT_FALSE(game::Seams::IsPlayerBusy());
    EXPECT_EQ(game::Seams::ActionName(), "");
    EXPECT_FALSE(game::Seams::DeactivateEventsTutorial());
    const auto warnings = WarningsSince(mark);
    ASSERT_EQ(warnings.size(), 4u);
    EXPECT_NE(warnings[0].find("HUDManager"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("PlayerAIController"), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[2].find("ActivityActionManager"), std::string::npos) << warnings[2];
    for (const std::string& w : warnings) EXPECT_NE(w.find("TestBody"), std::string::npos) << w;
}

TEST_F(ReachTest, AFilledHookIsCalledWithItsArguments) {
    std::string heard;
    game::Seams::onTaskButtonClick = [&](const std::string& task, bool toggle) {
        heard = task + (toggle ? "+" : "-");
        return true;
    };
    const std::size_t mark = engine::Log::Count();
    EXPECT_TRUE(game::Seams::OnTaskButtonClick("Family", true));
    EXPECT_EQ(heard, "Family+");
    EXPECT_TRUE(WarningsSince(mark).empty());
}

TEST_F(ReachTest, ATornDownWorldForgetsWhoWasToldAndEmptiesTheHooks) {
    game::Seams::enableHud = [](bool) {};
    SwitchOnTheLamp();
    engine::ClassSlots::ResetAll();
    EXPECT_FALSE(game::Seams::enableHud);
    const std::size_t mark = engine::Log::Count();
    SwitchOnTheLamp();
    EXPECT_EQ(WarningsSince(mark).size(), 1u);
}

}  // namespace
