// Goals checked against the counters of a level, the stars a score earns, and the kit's records
// in the engine's preferences: the next level, the most stars and the best score of each level.
#include "engine/match3/Records.h"
#include "engine/storage/Prefs.h"
#include "tests/engine/match3/Match3TestSupport.h"

namespace {
using namespace match3_test;

TEST(Goals, CompleteWhenTheCountersReachThem) {
    // Nothing is played here: the counters are filled by hand, so each goal type can be checked
    // against known numbers.
    Tally tally;
    Collected c;
    c.score = 900;
    c.candies[static_cast<int>(CandyColor::Red)] = 7;
    c.elements[0] = 2;
    c.blocks[static_cast<int>(SpecialBlockType::Crate)] = 1;
    c.collectables[static_cast<int>(CollectableType::Acorn)] = 3;
    // Two adds double every counter set above: score 1800, 14 red candies, 4 of the first element,
    // 2 crates and 6 acorns. The table is built on these sums, so a goal of 5 elements still has 1
    // to go.
    tally.Add(c);
    tally.Add(c);
    struct Case {
        Goal goal;
        bool complete;
        int remaining;
    } cases[] = {
        {{GoalType::ReachScore, 1800}, true, 0},
        {{GoalType::ReachScore, 2000}, false, 200},
        {{GoalType::CollectCandy, 14, CandyColor::Red}, true, 0},
        {{GoalType::CollectCandy, 1, CandyColor::Blue}, false, 1},
        {{GoalType::CollectElement, 5}, false, 1},
        {{GoalType::CollectSpecialBlock, 2, CandyColor::Red, ElementType::Ice, SpecialBlockType::Crate}, true, 0},
        {{GoalType::CollectSpecialBlock, 1}, false, 1},  // stones
        {{GoalType::CollectCollectable, 6, CandyColor::Red, ElementType::Ice, SpecialBlockType::Stone,
          CollectableType::Acorn},
         true,
         0},
        {{GoalType::DestroyAllChocolate}, false, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(GoalTypeName(k.goal.type)) + " " + std::to_string(k.goal.amount));
        EXPECT_EQ(k.goal.IsComplete(tally), k.complete);
        EXPECT_EQ(k.goal.Remaining(tally), k.remaining);
    }
    // The chocolate goal follows this flag and not a count. While it is false the goal has 1
    // remaining, as the last case expects.
    tally.destroyedAllChocolates = true;
    EXPECT_TRUE(Goal{GoalType::DestroyAllChocolate}.IsComplete(tally));
    tally.Reset();
    EXPECT_EQ(tally.Score(), 0);
}

TEST(Goals, AMoveCountsWhatItTook) {
    Board board(MakeLevel(Fixed({". . . . .", ". . . . .", ". . . . .", ". . . R .", ". R R . ."})), 3);
    Tally tally;
    // The red at (3, 3) drops beside the reds at (4, 1) and (4, 2). The checks are lower bounds
    // because the refill may line up more and raise both counters.
    tally.Add(board.Swap({3, 3}, {4, 3}).collected);
    EXPECT_GE(tally.Candies(CandyColor::Red), 3);
    EXPECT_GE(tally.Score(), Scoring::kMatch3);
}

TEST(Stars, ThresholdsGiveOneTwoOrThree) {
    const Level level = MakeLevel({". . .", ". . .", ". . ."}, {{"stars", {100, 200, 300}}});
    // Each threshold is tried one point below and exactly on it: 99 earns no star, 100 earns the
    // first.
    const std::pair<int, int> cases[] = {{0, 0}, {99, 0}, {100, 1}, {199, 1}, {200, 2}, {299, 2}, {300, 3}, {5000, 3}};
    for (auto [score, stars] : cases) EXPECT_EQ(level.StarsFor(score), stars) << score;
}

class RecordsTest : public ::testing::Test {
protected:
    // The records live in preferences that outlast a single test, so the store is emptied on both
    // sides of each one.
    void SetUp() override { engine::Prefs::Engine().DeleteAll(); }
    void TearDown() override { engine::Prefs::Engine().DeleteAll(); }
};

TEST_F(RecordsTest, TheNextLevelMovesOnOnlyFromItself) {
    EXPECT_EQ(Records::NextLevel(), 1);
    EXPECT_TRUE(Records::UnlockAfter(1));
    EXPECT_EQ(engine::Prefs::Engine().GetInt("next_level", 0), 2);
    EXPECT_FALSE(Records::UnlockAfter(1));  // won again: stays
    EXPECT_EQ(Records::NextLevel(), 2);
    // Level 5 is not the next level, which is 2 by now, so winning it unlocks nothing.
    EXPECT_FALSE(Records::UnlockAfter(5));
    EXPECT_EQ(Records::NextLevel(), 2);
}

TEST_F(RecordsTest, StarsAndScoresKeepTheBest) {
    Records::StoreResult(4, 3, 5000);
    // Stars and score are kept separately: the 3 stars of the first result stay while its 5000
    // points give way to 7000.
    Records::StoreResult(4, 2, 7000);
    EXPECT_EQ(engine::Prefs::Engine().GetInt("level_stars_4", 0), 3);
    EXPECT_EQ(engine::Prefs::Engine().GetInt("level_score_4", 0), 7000);
    Records::StoreResult(4, 1, 100);
    EXPECT_EQ(Records::Stars(4), 3);
    EXPECT_EQ(Records::BestScore(4), 7000);
    Records::StoreResult(5, 1, 10);
    EXPECT_EQ(Records::Stars(5), 1);
}

}  // namespace
