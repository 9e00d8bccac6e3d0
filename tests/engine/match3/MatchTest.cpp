// Matches and what they make, on a table of boards: three, four and five in a row, L and T
// shapes, a cascade from pieces that fall into line, special candies going off alone and in the
// combinations a swap of two of them sets off.
#include "tests/engine/match3/Match3TestSupport.h"

namespace {
using namespace match3_test;

// One swap on a seven by seven board and what its first clearing must show. A case with gone at 0
// is a swap that must be refused, and its other expectations are not looked at.
struct MatchCase {
    const char* name;
    std::vector<std::string> layout;  // "." is a filler candy that never matches
    Pos from, to;
    int gone;        // pieces the move's own clearing takes
    PieceKind made;  // special candy it leaves on `to` (None: nothing)
    // Effects that must be among those of the first clearing, in any order. Further effects do not
    // fail the case.
    std::vector<EffectType> effects;
};

TEST(Matches, ShapesMakeTheirSpecialCandies) {
    // The counts include the swapped pieces, and shared cells count once. An L or T is 3 + 3 - 1 =
    // 5. The vertical striped candy takes its column of 7 and the other 2 of the match, 9 in all.
    // A cross is 7 + 7 - 1 = 13, and three rows with three columns are 21 + 21 - 9 = 33. A row of
    // four made by a downward swap leaves vertical stripes, a column of four made by a sideways
    // swap leaves horizontal ones.
    const std::vector<MatchCase> cases = {
        {"three in a row",
         {". . . . . . .", ". . . . . . .", ". . R . . . .", "R R . . . . .", ". . . . . . .", ". . . . . . .",
          ". . . . . . ."},
         {2, 2},
         {3, 2},
         3,
         PieceKind::None,
         {}},
        {"four in a row",
         {". . . . . . .", ". . . . . . .", ". . R . . . .", "R R . R . . .", ". . . . . . .", ". . . . . . .",
          ". . . . . . ."},
         {2, 2},
         {3, 2},
         4,
         PieceKind::StripedVertical,
         {}},
        {"four in a column",
         {". . . R . . .", ". . . R . . .", ". . . . R . .", ". . . R . . .", ". . . . . . .", ". . . . . . .",
          ". . . . . . ."},
         {2, 4},
         {2, 3},
         4,
         PieceKind::StripedHorizontal,
         {}},
        {"five in a row",
         {". . . . . . .", ". . . . . . .", ". . R . . . .", "R R . R R . .", ". . . . . . .", ". . . . . . .",
          ". . . . . . ."},
         {2, 2},
         {3, 2},
         5,
         PieceKind::ColorBomb,
         {}},
        {"a swap that lines nothing up",
         {". . . . . . .", ". . . . . . .", ". . . R . . .", "R R . . . . .", ". . R . . . .", ". . R . . . .",
          ". . . . . . ."},
         {2, 3},
         {2, 2},
         0,
         PieceKind::None,
         {}},
        {"an L at its corner",
         {". . . . . . .", ". . . . . . .", ". . R . . . .", "R R . . . . .", ". . R . . . .", ". . R . . . .",
          ". . . . . . ."},
         {2, 2},
         {3, 2},
         5,
         PieceKind::Wrapped,
         {}},
        {"a T",
         {". . . . . . .", ". . . . . . .", ". . R . . . .", ". R . R . . .", ". . R . . . .", ". . R . . . .",
          ". . . . . . ."},
         {2, 2},
         {3, 2},
         5,
         PieceKind::Wrapped,
         {}},
        {"a striped candy in the match clears its row",
         {". . . . . . .", ". . . . . . .", ". . R . . . .", "R R- . . . . .", ". . . . . . .", ". . . . . . .",
          ". . . . . . ."},
         {2, 2},
         {3, 2},
         7,
         PieceKind::None,
         {EffectType::Row}},
        {"a vertical striped candy clears its column",
         {". . . . . . .", ". . . . . . .", ". . R . . . .", "R R| . . . . .", ". . . . . . .", ". . . . . . .",
          ". . . . . . ."},
         {2, 2},
         {3, 2},
         9,
         PieceKind::None,
         {EffectType::Column}},
        {"two striped candies clear a cross",
         {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . R- B| . .", ". . . . . . .", ". . . . . . .",
          ". . . . . . ."},
         {3, 3},
         {3, 4},
         13,
         PieceKind::None,
         {EffectType::Row, EffectType::Column}},
        {"striped and wrapped clear three rows and three columns",
         {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . R- B+ . .", ". . . . . . .", ". . . . . . .",
          ". . . . . . ."},
         {3, 3},
         {3, 4},
         33,
         PieceKind::None,
         {EffectType::Row, EffectType::Column}},
        {"two wrapped candies blast five by five",
         {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . R+ B+ . .", ". . . . . . .", ". . . . . . .",
          ". . . . . . ."},
         {3, 3},
         {3, 4},
         25,
         PieceKind::None,
         {EffectType::Blast}},
        {"two colour bombs clear the board",
         {". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . * * . .", ". . . . . . .", ". . . . . . .",
          ". . . . . . ."},
         {3, 3},
         {3, 4},
         49,
         PieceKind::None,
         {EffectType::Board}},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The filler never lines up, so only the pieces placed by the case can start a match. The
        // level has the default 20 moves that the checks below count from.
        Board board(MakeLevel(Fixed(c.layout)), 7);
        const MoveOutcome out = board.Swap(c.from, c.to);
        // A refused swap still reports two steps, there and back, but costs no move.
        if (c.gone == 0) {
            EXPECT_FALSE(out.accepted);
            ASSERT_EQ(out.steps.size(), 2u);
            EXPECT_EQ(out.steps[1].type, StepType::SwapBack);
            EXPECT_EQ(board.movesLeft(), 20);
            continue;
        }
        ASSERT_TRUE(out.accepted);
        // Only the first clearing is measured. It works on the pieces laid out above, while later
        // ones depend on what the seed refills.
        const Step* clear = FirstOf(out, StepType::Clear);
        ASSERT_NE(clear, nullptr);
        EXPECT_EQ(clear->chain, 1);
        EXPECT_EQ(static_cast<int>(clear->gone.size()), c.gone);
        // A wrapped candy that has blasted once is reported as born again, armed for its second
        // blast. Such a piece is allowed here, a new special candy is not.
        if (c.made == PieceKind::None) {
            for (const PieceBorn& b : clear->born) EXPECT_TRUE(b.piece.armed) << "made a special candy";
        } else {
            ASSERT_EQ(clear->born.size(), 1u);
            EXPECT_EQ(clear->born[0].piece.kind, c.made);
            EXPECT_EQ(clear->born[0].at, c.to);
            // The colour is checked for striped and wrapped candies, which take it from the red
            // match, but not for a colour bomb.
            if (c.made != PieceKind::ColorBomb) {
                EXPECT_EQ(clear->born[0].piece.color, CandyColor::Red);
            }
            EXPECT_TRUE(out.specialMade);
        }
        for (EffectType e : c.effects) {
            const bool seen = std::any_of(clear->effects.begin(), clear->effects.end(),
                                          [&](const Effect& fx) { return fx.type == e; });
            EXPECT_TRUE(seen) << "effect " << static_cast<int>(e);
        }
        // The whole move costs one, however many cascades follow.
        EXPECT_EQ(board.movesLeft(), 19);
    }
}

TEST(Matches, FallingPiecesThatLineUpCascade) {
    // Red down column 0 (rows 2-4); the yellow at row 1 falls onto row 4 next to two more.
    Board board(MakeLevel(Fixed({". . . . . . .", "Y . . . . . .", ". R . . . . .", "R . . . . . .", "R Y Y O . . .",
                                 ". . . . . . .", ". . . . . . ."})),
                3);
    // Moves the red at (2, 1) into column 0 above the two at rows 3 and 4. Clearing the three lets
    // the yellow fall three rows, from row 1 to row 4.
    const MoveOutcome out = board.Swap({2, 1}, {2, 0});
    ASSERT_TRUE(out.accepted);
    // Skips the first clearing, which is the red match, to reach the one the fall causes.
    const Step* second = FirstOf(out, StepType::Clear, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->chain, 2);
    int yellowOnRow4 = 0;
    // Counts just the three cells where the yellows meet, because refilled pieces may match
    // elsewhere in the same step.
    for (const PieceGone& g : second->gone)
        yellowOnRow4 += g.at.row == 4 && g.at.col <= 2 && g.piece.color == CandyColor::Yellow;
    EXPECT_EQ(yellowOnRow4, 3);
    EXPECT_GE(out.chains, 2);
    // A cascade scores more per candy: its pop carries the chain factor.
    bool doubled = false;
    // Three in a row on chain 2 scores twice its base. One such pop is enough, as others may come
    // from the refill.
    for (const ScorePop& p : second->pops) doubled |= p.points == 2 * Scoring::kMatch3;
    EXPECT_TRUE(doubled);
}

TEST(Matches, WrappedCandyBlastsTwice) {
    Board board(MakeLevel(Fixed({". . . . . . .", ". . . . . . .", ". . R . . . .", "R R+ . . . . .", ". . . . . . .",
                                 ". . . . . . .", ". . . . . . ."})),
                5);
    // The candy is followed by its id because it may fall to another cell between its two blasts.
    const std::uint32_t wrapped = board.At({3, 1}).piece.id;
    const MoveOutcome out = board.Swap({2, 2}, {3, 2});
    ASSERT_TRUE(out.accepted);
    const Step* first = FirstOf(out, StepType::Clear);
    ASSERT_NE(first, nullptr);
    // The first blast takes the match and the square around it, the wrapped candy stays armed.
    EXPECT_EQ(first->gone.size(), 8u);
    ASSERT_FALSE(first->born.empty());
    EXPECT_TRUE(first->born[0].piece.armed);
    bool goneLater = false;
    // The second blast may come in any later clearing, so all of them are searched for the id.
    for (const Step& s : out.steps)
        if (&s != first && s.type == StepType::Clear)
            for (const PieceGone& g : s.gone) goneLater |= g.id == wrapped;
    EXPECT_TRUE(goneLater);
    // No armed red candy may be left on the board once the move is over.
    EXPECT_EQ(CountTokens(board, "R!"), 0);
}

TEST(Matches, ColourBombTakesEveryCandyOfThePartnersColour) {
    Board board(MakeLevel(Fixed({"R . . . . . R", ". . . . . . .", ". . R . . . .", ". . . * R . .", ". . . . . . .",
                                 ". R . . . . .", ". . . . . . R"})),
                2);
    // The red candy is dragged onto the bomb, so the bomb has to react even though it is not the
    // piece being moved.
    const MoveOutcome out = board.Swap({3, 4}, {3, 3});
    ASSERT_TRUE(out.accepted);
    const Step* clear = FirstOf(out, StepType::Clear);
    ASSERT_NE(clear, nullptr);
    ASSERT_EQ(clear->effects.size(), 1u);
    EXPECT_EQ(clear->effects[0].type, EffectType::ColorSweep);
    EXPECT_EQ(clear->effects[0].color, CandyColor::Red);
    EXPECT_EQ(clear->gone.size(), 7u);  // six red candies and the bomb
    // At least six, since the total covers the whole move and cascades may take more reds.
    EXPECT_EQ(out.collected.candies[static_cast<int>(CandyColor::Red)] >= 6, true);
}

TEST(Matches, ColourBombWithAStripedCandyStripesTheColourFirst) {
    Board board(MakeLevel(Fixed({"R . . . . . .", ". . . . . . .", ". . R . . . .", ". . . * R- . .", ". . . . . . .",
                                 ". . . . . . .", ". . . . . . R"})),
                2);
    const MoveOutcome out = board.Swap({3, 4}, {3, 3});
    ASSERT_TRUE(out.accepted);
    const Step* change = FirstOf(out, StepType::Change);
    ASSERT_NE(change, nullptr);
    // The swapped candy is striped already, so it is not among the changed ones.
    EXPECT_EQ(change->born.size(), 3u);  // the three plain red candies
    // Either direction is accepted for the new stripes.
    for (const PieceBorn& b : change->born)
        EXPECT_TRUE(b.piece.kind == PieceKind::StripedHorizontal || b.piece.kind == PieceKind::StripedVertical);
    const Step* clear = FirstOf(out, StepType::Clear);
    ASSERT_NE(clear, nullptr);
    // Each striped candy cleared a whole line.
    int lines = 0;
    for (const Effect& e : clear->effects) lines += e.type == EffectType::Row || e.type == EffectType::Column;
    // Three newly striped candies and the swapped one make four lines. They stand in different
    // rows and columns, so no two of them share a line of the same direction.
    EXPECT_GE(lines, 4);
}

}  // namespace
