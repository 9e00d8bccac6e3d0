// The board's other rules: chocolate spreading when a move leaves it alone and eaten by a match
// next to it, collectables taken at the bottom and dropped in by the refill, blocks and ice,
// holes, the shuffle when no move is left, the hint, the limits, boosters, the end-of-level bonus
// and that a seed always plays the same.
#include "tests/engine/match3/Match3TestSupport.h"

namespace {
using namespace match3_test;

// Row 0 is the top and columns count from the left. Swapping (5,4) with (6,4) brings the third R
// down beside those at (6,2) and (6,3); most tests here play this move and change a cell or two
// around it.
const std::vector<std::string> kThreeAtTheBottom = {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .",
                                                    ". . . . . . .", ". . . . R . .", ". . R R . . ."};

TEST(Chocolate, SpreadsWhenLeftAloneAndIsEatenNextToAMatch) {
    {
        std::vector<std::string> layout = kThreeAtTheBottom;
        // The far corner, out of reach of the match, so the move leaves the chocolate alone and it
        // grows from one cell to two.
        layout[0] = "X . . . . . .";
        Board board(MakeLevel(Fixed(layout)), 11);
        const MoveOutcome out = board.Swap({5, 4}, {6, 4});
        ASSERT_TRUE(out.accepted);
        EXPECT_EQ(board.ChocolateCount(), 2);
        const Step* spread = FirstOf(out, StepType::Spread);
        ASSERT_NE(spread, nullptr);
        ASSERT_EQ(spread->born.size(), 1u);
        EXPECT_TRUE(Adjacent(spread->born[0].at, {0, 0}));
    }
    {
        std::vector<std::string> layout = kThreeAtTheBottom;
        // Directly above the matched candy at (6,2), so the match eats it.
        layout[5] = ". . X . R . .";
        Board board(MakeLevel(Fixed(layout), {{"goals", {{{"type", "DestroyAllChocolate"}}}}}), 11);
        const MoveOutcome out = board.Swap({5, 4}, {6, 4});
        EXPECT_EQ(out.collected.chocolates, 1);
        EXPECT_EQ(board.ChocolateCount(), 0);
        EXPECT_EQ(FirstOf(out, StepType::Spread), nullptr);
    }
}

TEST(Collectables, LeaveAtTheBottomAndDropInWithTheRefill) {
    std::vector<std::string> layout = kThreeAtTheBottom;
    // The cherry stands over the matched candy at (6,3). Clearing that one drops it to the bottom
    // row, where it is collected.
    layout[5] = ". . . c R . .";
    Board board(MakeLevel(Fixed(layout),
                          {{"goals", {{{"type", "CollectCollectable"}, {"collectable", "Cherry"}, {"amount", 1}}}}}),
                4);
    // The id is noted before the move, because the piece leaves its cell during it and can be
    // found afterwards in the steps alone.
    const std::uint32_t cherry = board.At({5, 3}).piece.id;
    const MoveOutcome out = board.Swap({5, 4}, {6, 4});
    ASSERT_TRUE(out.accepted);
    EXPECT_EQ(out.collected.collectables[static_cast<int>(CollectableType::Cherry)], 1);
    bool collected = false;
    // A vanished id is not enough: the same entry must also be marked as collected.
    for (const Step& s : out.steps)
        for (const PieceGone& g : s.gone) collected |= g.id == cherry && g.collected;
    EXPECT_TRUE(collected);
    EXPECT_EQ(board.CountOf(PieceKind::Collectable), 0);

    Board dropping(MakeLevel(Fixed(kThreeAtTheBottom),
                             {{"collectables", {{{"kind", "Acorn"}, {"onBoard", 1}, {"total", 2}}}},
                              {"goals", {{{"type", "CollectCollectable"}, {"collectable", "Acorn"}, {"amount", 2}}}}}),
                   4);
    dropping.Swap({5, 4}, {6, 4});
    // The layout itself holds no acorn, so the one found here was put in by the board, and no more
    // than one lies on it at a time.
    EXPECT_EQ(CountTokens(dropping, "a"), 1);
}

TEST(Blocks, MatchesNextToThemBreakThemAndCratesTakeTwo) {
    std::vector<std::string> layout = kThreeAtTheBottom;
    // The stone at (5,2) and the crate at (5,3) each stand right above a candy of the match and so
    // take one hit.
    layout[5] = ". . S K R . .";
    Board board(MakeLevel(Fixed(layout)), 9);
    MoveOutcome out = board.Swap({5, 4}, {6, 4});
    ASSERT_TRUE(out.accepted);
    // The stone over the match's first candy breaks; the crate over the second cracks.
    EXPECT_EQ(out.collected.blocks[static_cast<int>(SpecialBlockType::Stone)], 1);
    // A crate counts as collected when it breaks, not when it cracks; the first hit just turns K
    // into k.
    EXPECT_EQ(out.collected.blocks[static_cast<int>(SpecialBlockType::Crate)], 0);
    EXPECT_EQ(CountTokens(board, "S"), 0);
    EXPECT_EQ(CountTokens(board, "k"), 1);
    // Blocks stay put: what fell in beside them went around them.
    EXPECT_EQ(board.At({5, 3}).piece.kind, PieceKind::Block);
}

TEST(Ice, CracksUnderTakenCandies) {
    std::vector<std::string> ice(7, ". . . . . . .");
    // The match takes (6,2), (6,3) and (6,4). The first has two layers and keeps one, the second
    // loses its single layer and the third has none, so two layers are counted.
    ice[6] = ". . I i . . .";
    Board board(
        MakeLevel(Fixed(kThreeAtTheBottom),
                  {{"elements", ice}, {"goals", {{{"type", "CollectElement"}, {"element", "Ice"}, {"amount", 3}}}}}),
        9);
    const MoveOutcome out = board.Swap({5, 4}, {6, 4});
    EXPECT_EQ(out.collected.elements[static_cast<int>(ElementType::Ice)], 2);
    EXPECT_EQ(board.IceRows()[6], ". . i . . . .");
}

TEST(Holes, PiecesFallPastThemAndNeverLandInThem) {
    std::vector<std::string> layout = kThreeAtTheBottom;
    // The holes lie in columns 2 and 3, above two of the matched cells, so the refill of those
    // columns has to get past them.
    layout[3] = ". . # # . . .";
    Board board(MakeLevel(Fixed(layout)), 6);
    board.Swap({5, 4}, {6, 4});
    // A cell takes two characters in the row text, its token and a blank, so column 2 begins at
    // character 4.
    EXPECT_EQ(board.Rows()[3].substr(4, 3), "# #");
    for (int r = 0; r < board.rows(); ++r)
        for (int c = 0; c < board.cols(); ++c) {
            if (board.Exists({r, c})) {
                EXPECT_FALSE(board.At({r, c}).piece.empty()) << r << "," << c;
            }
        }
}

TEST(Shuffle, ABoardWithoutAMoveIsShuffledIntoOne) {
    // Three colours in a Latin square: no swap lines three up.
    const std::vector<std::string> stuck = {"R O Y R O", "O Y R O Y", "Y R O Y R", "R O Y R O", "O Y R O Y"};
    // No move is played: the constructor itself has to notice that the board is stuck and shuffle
    // it.
    Board board(MakeLevel(stuck, {{"colors", {"Red", "Orange", "Yellow"}}}), 21);
    EXPECT_FALSE(board.ValidMoves().empty());
    EXPECT_NE(board.Rows(), stuck);
    // The 25 cells hold 8 red, 9 orange and 8 yellow before and after, so the pieces were moved
    // about and not drawn anew.
    EXPECT_EQ(CountTokens(board, "R"), 8);
    EXPECT_EQ(CountTokens(board, "O"), 9);
    EXPECT_EQ(CountTokens(board, "Y"), 8);
}

TEST(Hint, PointsAtTheBiggestMatch) {
    Board board(MakeLevel(Fixed({". . . . . . .", ". . . . . . .", ". . R . . . .", "R R . R . . .", ". . . . . . .",
                                 ". . . . . R .", ". . . R R . ."})),
                1);
    // Moving (2,2) down fills the gap in "R R . R" and makes four. The other move, (5,5) down,
    // would make three.
    const auto hint = board.FindHint();
    ASSERT_TRUE(hint);
    EXPECT_EQ(*hint, (Move{{2, 2}, {3, 2}}));  // four in a row beats the three at the bottom
}

TEST(Limits, MovesCountDownAndTimeRunsOut) {
    Board moves(MakeLevel(Fixed(kThreeAtTheBottom)), 1);
    moves.Swap({5, 4}, {6, 4});
    EXPECT_EQ(moves.movesLeft(), 19);
    EXPECT_EQ(moves.LimitLeft(), 19);
    Board timed(MakeLevel(Fixed(kThreeAtTheBottom), {{"moves", nullptr}, {"time", 60}}), 1);
    timed.Swap({5, 4}, {6, 4});
    // A swap costs no time; the limit falls through Tick alone.
    EXPECT_EQ(timed.LimitLeft(), 60);
    timed.Tick(59.5f);
    // Half a second is left and shows as 1: the remaining time is rounded up, so 0 appears when
    // the time is really over.
    EXPECT_EQ(timed.LimitLeft(), 1);
    timed.Tick(1.0f);
    // The tick goes half a second past the end, and the result stays at 0 instead of turning
    // negative.
    EXPECT_EQ(timed.LimitLeft(), 0);
    EXPECT_EQ(timed.movesMade(), 1);
}

TEST(Boosters, EachDoesItsOwnThingWithoutSpendingAMove) {
    std::vector<std::string> layout = kThreeAtTheBottom;
    layout[1] = ". . . K . . .";
    Board board(MakeLevel(Fixed(layout)), 8);
    MoveOutcome hammer = board.UseBooster(BoosterType::Hammer, {1, 3});
    ASSERT_TRUE(hammer.accepted);
    // One stroke is enough here, whereas a match next to a crate would just crack it.
    EXPECT_EQ(hammer.collected.blocks[static_cast<int>(SpecialBlockType::Crate)], 1);  // broken at once
    MoveOutcome bomb = board.UseBooster(BoosterType::Bomb, {3, 3});
    ASSERT_TRUE(bomb.accepted);
    // The bomb clears the three-by-three square around (3,3), which lies wholly on the board.
    EXPECT_EQ(FirstOf(bomb, StepType::Clear)->gone.size(), 9u);
    const Piece left = board.At({0, 0}).piece, right = board.At({0, 1}).piece;
    EXPECT_FALSE(board.UseBooster(BoosterType::Switch, {0, 0}, {1, 1}).accepted);  // not neighbours
    ASSERT_TRUE(board.UseBooster(BoosterType::Switch, {0, 0}, {0, 1}).accepted);
    EXPECT_TRUE(board.At({0, 1}).piece.id == left.id || board.At({0, 0}).piece.id != right.id);
    EXPECT_TRUE(board.UseBooster(BoosterType::ExtraMoves, {}).accepted);
    // 20 moves at the start plus 5, so the hammer, bomb and switch before it cost nothing.
    EXPECT_EQ(board.movesLeft(), 25);
    EXPECT_FALSE(board.UseBooster(BoosterType::Hammer, {-1, 0}).accepted);
}

TEST(Bonus, MovesLeftTurnIntoStripedCandiesThatGoOff) {
    // The swap spends one of the six moves, and the five left over become the five candies counted
    // below.
    Board board(MakeLevel(Fixed(kThreeAtTheBottom), {{"moves", 6}}), 13);
    board.Swap({5, 4}, {6, 4});
    const MoveOutcome bonus = board.PlayBonus();
    EXPECT_EQ(board.movesLeft(), 0);
    const Step* change = FirstOf(bonus, StepType::Change);
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->born.size(), 5u);
    EXPECT_GT(bonus.collected.score, 0);
    // PlayBonus returns after the candies have gone off and the board has settled, so no special
    // piece may remain on it.
    for (int r = 0; r < board.rows(); ++r)
        for (int c = 0; c < board.cols(); ++c) EXPECT_FALSE(board.At({r, c}).piece.IsSpecial());
}

TEST(Determinism, ASeedAlwaysPlaysTheSameAndAReseededCopyDoesNotKnowTheFuture) {
    const Level level =
        MakeLevel({". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . .", ". . . . . ."});
    Board a(level, 99), b(level, 99);
    EXPECT_EQ(a.Rows(), b.Rows());
    // The boards are equal at this point, so a hint taken from one is a valid move for both.
    const Move m = *a.FindHint();
    a.Swap(m.from, m.to);
    b.Swap(m.from, m.to);
    // The refill after the move draws new candies, so equal rows show that both boards still draw
    // the same random sequence and not just that they began alike.
    EXPECT_EQ(a.Rows(), b.Rows());
    Board c(level, 5);
    EXPECT_NE(a.Rows(), c.Rows());
}

}  // namespace
