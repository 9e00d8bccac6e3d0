// The slot machine's draw and pay: the thresholds of the roll, what the reels show for each kind
// of outcome, the shares of the outcomes over thousands of seeded pulls (within their binomial
// spread), and the pay of each outcome for a table of stakes and multipliers.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Random.h"
#include "game/minigames/casino/SlotsRules.h"

namespace {
using game::WinType;
using namespace game::slots;

int Distinct(const Draw& d) { return static_cast<int>(std::set<int>(d.symbols.begin(), d.symbols.end()).size()); }
}  // namespace

TEST(SlotsRules, TheRollDecidesTheOutcome) {
    struct Case {
        int roll;
        WinType type;
    };
    for (const Case& c : std::vector<Case>{{0, WinType::Loss},
                                           {19, WinType::Loss},
                                           {20, WinType::HalfWin},
                                           {39, WinType::HalfWin},
                                           {40, WinType::FullWin},
                                           {59, WinType::FullWin},
                                           {60, WinType::FullWin},
                                           {99, WinType::FullWin}}) {
        EXPECT_EQ(DrawForRoll(c.roll, 8, 20, 40).type, c.type) << c.roll;
    }
}

TEST(SlotsRules, ReelsShowWhatTheOutcomeSays) {
    engine::Random::Seed(99);
    for (int i = 0; i < 600; ++i) {
        const Draw d = DrawOutcome(8, 20, 40);
        for (int s : d.symbols) ASSERT_TRUE(s >= 0 && s < 8);
        switch (d.type) {
            case WinType::Loss: ASSERT_EQ(Distinct(d), 3); break;
            case WinType::HalfWin: ASSERT_EQ(Distinct(d), 2); break;
            case WinType::FullWin: ASSERT_EQ(Distinct(d), 1); break;
        }
    }
}

// Over n seeded pulls each outcome's count lies within 4.5 standard deviations of n p: a correct
// draw fails this about once in 150 000 runs per kind; a draw off by a few points fails it.
TEST(SlotsRules, SharesOverManySeededPullsMatch) {
    struct Share {
        WinType type;
        double p;
    };
    const std::vector<Share> shares = {{WinType::Loss, 0.2}, {WinType::HalfWin, 0.2}, {WinType::FullWin, 0.6}};
    for (std::uint64_t seed : {1u, 2u, 3u, 20261223u}) {
        engine::Random::Seed(seed);
        constexpr int n = 2000;
        int counts[3] = {0, 0, 0};
        for (int i = 0; i < n; ++i) ++counts[static_cast<int>(DrawOutcome(8, 20, 40).type)];
        for (const Share& s : shares) {
            const double mean = n * s.p, sd = std::sqrt(n * s.p * (1 - s.p));
            EXPECT_NEAR(counts[static_cast<int>(s.type)], mean, 4.5 * sd)
                << game::WinTypeName(s.type) << " seed " << seed;
        }
    }
}

TEST(SlotsRules, PayForEachOutcome) {
    struct Case {
        WinType type;
        int stake, multiplier, win;
    };
    for (const Case& c : std::vector<Case>{{WinType::FullWin, 100, 1, 200},
                                           {WinType::HalfWin, 100, 1, 50},
                                           {WinType::Loss, 100, 1, 0},
                                           {WinType::HalfWin, 1, 1, 1},
                                           {WinType::HalfWin, 3, 1, 1},
                                           {WinType::FullWin, 75, 2, 300},
                                           {WinType::HalfWin, 75, 2, 74},
                                           {WinType::Loss, 75, 2, 0}}) {
        EXPECT_EQ(WinCoins(c.type, c.stake, c.multiplier), c.win)
            << game::WinTypeName(c.type) << " " << c.stake << " x" << c.multiplier;
    }
    EXPECT_FLOAT_EQ(WinRatio(WinType::FullWin), 1.0f);
    EXPECT_FLOAT_EQ(WinRatio(WinType::HalfWin), 0.2f);
    EXPECT_FLOAT_EQ(WinRatio(WinType::Loss), -0.5f);
}
