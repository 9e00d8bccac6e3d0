// The roulette spinner on the 2D physics world, stepped at the engine's fixed step: a seeded spin
// lands in the same pocket every time, the pocket the triggers report is the one the ball lies in,
// the ball settles within a sensible time on every seed tried, the wheel stands still after its
// two seconds while the ball may still roll, only the first pocket met is reported, and the double
// zero is reported as 37 and shown as "00".
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>

#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/2d/Collider2D.h"
#include "game/minigames/casino/CasinoScreens.h"
#include "game/minigames/casino/CasinoTemplates.h"
#include "game/minigames/casino/RouletteBall.h"
#include "game/minigames/casino/RouletteRules.h"
#include "game/minigames/casino/RouletteSpinnerPanel.h"
#include "game/minigames/casino/RouletteWheel.h"
#include "game/ui/UiKit.h"
#include "tests/support/game/GameFixture.h"

namespace {
using game::RouletteSpinnerPanel;

struct Spin {
    int pocket = -1;
    int steps = 0;  // fixed steps from the launch to the report
    // The pockets whose slice of the wheel holds the ball's middle: one, or the two either side
    // of a fret when the ball rests on it.
    std::set<int> under;
};

class RouletteSpinner : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        static const bool registered = (game::RegisterCasinoTemplates(), true);
        (void)registered;
    }
    RouletteSpinnerPanel* Make(std::uint64_t seed) {
        engine::Random::Seed(seed);
        engine::GameObject* canvas = game::ui::MakeCanvas(*world, "Canvas", 0);
        engine::GameObject* made =
            engine::Instantiate(engine::Resources::Load(game::casino::SpinnerPath), canvas->transform());
        world->Step(engine::Time::fixedDeltaTime());
        return made ? made->GetComponent<RouletteSpinnerPanel>() : nullptr;
    }
    // Which pockets' slices of the wheel the ball's middle is in or next to.
    static std::set<int> PocketsUnderTheBall(RouletteSpinnerPanel* panel) {
        const glm::vec2 off =
            glm::vec2(panel->ballBody->transform()->position()) - glm::vec2(panel->wheelBody->transform()->position());
        const float step = 360.0f / game::roulette::kPocketCount;
        float angle = std::atan2(off.y, off.x) * 180.0f / std::numbers::pi_v<float> - panel->wheelBody->angle();
        // Slice i is centred on 90 - i * step, clockwise from the top.
        float fromTop = 90.0f - angle;
        fromTop -= 360.0f * std::floor(fromTop / 360.0f);
        const float slices = fromTop / step;
        const auto pocket = [](float slice) {
            const int i = static_cast<int>(slice) % game::roulette::kPocketCount;
            return game::roulette::WheelOrder()[static_cast<std::size_t>(i)];
        };
        const float rounded = std::round(slices);
        // Within a fret's reach of the slice's edge the ball may lie on the fret.
        if (std::fabs(slices - rounded) < 0.3f) return {pocket(rounded)};
        return {pocket(std::floor(slices)), pocket(std::ceil(slices))};
    }
    Spin Run(std::uint64_t seed) {
        Spin out;
        RouletteSpinnerPanel* panel = Make(seed);
        if (!panel) return out;
        panel->Spin();
        const int limit = static_cast<int>(60.0f / engine::Time::fixedDeltaTime());
        while (panel->pocket() < 0 && out.steps < limit) {
            world->Step(engine::Time::fixedDeltaTime());
            ++out.steps;
        }
        out.pocket = panel->pocket();
        out.under = PocketsUnderTheBall(panel);
        world->Destroy(panel->gameObject());
        world->Step(engine::Time::fixedDeltaTime());
        return out;
    }
};

TEST_F(RouletteSpinner, ASeededSpinLandsInTheSamePocketEveryTime) {
    for (std::uint64_t seed : {3u, 17u, 2026u}) {
        const Spin first = Run(seed);
        Restart();
        const Spin again = Run(seed);
        ASSERT_GE(first.pocket, 0) << seed;
        EXPECT_EQ(again.pocket, first.pocket) << seed;
        EXPECT_EQ(again.steps, first.steps) << seed;
        Restart();
    }
}

TEST_F(RouletteSpinner, TheTriggersReportThePocketTheBallLiesIn) {
    std::set<int> pockets;
    int longest = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        const Spin s = Run(seed);
        ASSERT_GE(s.pocket, 0) << "seed " << seed << ": the ball did not stop within a minute";
        EXPECT_TRUE(s.under.count(s.pocket)) << "seed " << seed << ": " << s.pocket << " reported, the ball lies in "
                                             << ::testing::PrintToString(s.under);
        pockets.insert(s.pocket);
        longest = std::max(longest, s.steps);
    }
    // A real spin: the ball rolls a while, and lands all round the wheel.
    EXPECT_LT(longest * engine::Time::fixedDeltaTime(), 30.0f);
    EXPECT_GE(pockets.size(), 15u);
}

TEST_F(RouletteSpinner, TheWheelStandsStillAfterItsTurnWhileTheBallRolls) {
    RouletteSpinnerPanel* panel = Make(5);
    ASSERT_NE(panel, nullptr);
    const float start = panel->wheelBody->angle();
    panel->Spin();
    world->Advance(1.0);
    EXPECT_NE(panel->wheelBody->angle(), start);
    world->Advance(1.1);
    const float stopped = panel->wheelBody->angle();
    world->Advance(0.5);
    EXPECT_EQ(panel->wheelBody->angle(), stopped);
    EXPECT_TRUE(panel->ballBody->isMoving);
    EXPECT_LT(panel->pocket(), 0);
    // Pressing spin again does nothing more.
    panel->Spin();
    EXPECT_EQ(panel->wheelBody->angle(), stopped);
}

TEST_F(RouletteSpinner, OnlyTheFirstPocketMetIsReportedAndDoubleZeroReadsAsIt) {
    RouletteSpinnerPanel* panel = Make(8);
    ASSERT_NE(panel, nullptr);
    game::ball* b = panel->ballBody.Get();
    auto pocket = [&](const std::string& name) -> engine::Collider2D& {
        for (const auto& ref : b->colliders)
            if (ref->name == name) return *ref->GetComponent<engine::Collider2D>();
        ADD_FAILURE() << name;
        return *b->colliders.front()->GetComponent<engine::Collider2D>();
    };
    b->OnTriggerEnter2D(pocket("00"));
    b->OnTriggerEnter2D(pocket("17"));
    EXPECT_EQ(b->reportedPocket, game::roulette::kDoubleZero);
    EXPECT_EQ(panel->pocket(), game::roulette::kDoubleZero);
    EXPECT_EQ(panel->numberText->text, "Number : 00");
    EXPECT_TRUE(panel->numberPanel->activeSelf());
}

}  // namespace
