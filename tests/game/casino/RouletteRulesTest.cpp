// The roulette board's rules: the colour tables, the pockets each selection area wins on (00 odd,
// in the first half and the second dozen; 0 even; no column for either zero), the text of a bet,
// and what a stack of bets pays for a pocket, every kind of bet on a table of cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/minigames/casino/RouletteRules.h"

namespace {
using namespace game::roulette;

// Both ends are included, so Range(19, 36) gives eighteen numbers; a start above the end gives an
// empty list.
std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int n = from; n <= to; ++n) out.push_back(n);
    return out;
}
// Counts up from the start and never passes 36, so Step(2, 3) is 2, 5, 8 up to 35. The step must
// be positive, or the loop would not end properly.
std::vector<int> Step(int from, int step) {
    std::vector<int> out;
    for (int n = from; n <= 36; n += step) out.push_back(n);
    return out;
}
// Works on its own copy and sorts again after the append, because a 0 added at the back belongs at
// the front.
std::vector<int> With(std::vector<int> v, int extra) {
    v.push_back(extra);
    std::sort(v.begin(), v.end());
    return v;
}
}  // namespace

TEST(RouletteRules, ColourTablesSplitTheThirtySixNumbers) {
    std::set<int> all;
    for (int n : Reds()) {
        EXPECT_TRUE(IsRed(n));
        EXPECT_FALSE(IsBlack(n)) << n;
        all.insert(n);
    }
    for (int n : Blacks()) all.insert(n);
    // The set drops repeats, so 36 distinct integers with lowest 1 and highest 36 leave no gap:
    // each number has a colour.
    EXPECT_EQ(all.size(), 36u);
    EXPECT_EQ(*all.begin(), 1);
    EXPECT_EQ(*all.rbegin(), 36);
    for (int zero : {0, kDoubleZero}) EXPECT_FALSE(IsRed(zero) || IsBlack(zero));
}

TEST(RouletteRules, CellNamesAndPockets) {
    EXPECT_EQ(CellName(0), "0");
    EXPECT_EQ(CellName(kDoubleZero), "00");
    EXPECT_EQ(CellName(17), "17");
    EXPECT_EQ(CellName(38), "");
    EXPECT_EQ(PocketOfCell("00"), kDoubleZero);
    EXPECT_EQ(PocketOfCell("0"), 0);
    EXPECT_EQ(PocketOfCell("36"), 36);
    // A cell must match its exact spelling: a leading zero, a sign, a list of cells or a number
    // above 36 gives no pocket instead of a nearest guess.
    for (const char* bad : {"37", "07", "", "red", "-1", "1,2"}) EXPECT_FALSE(PocketOfCell(bad).has_value()) << bad;
}

TEST(RouletteRules, EveryAreaWinsOnItsOwnSet) {
    struct Case {
        std::string area;
        std::vector<int> pockets;
    };
    // Begin and end come from separate calls, so Reds() and Blacks() must return the same
    // container each time, not a fresh copy.
    const std::vector<int> reds(Reds().begin(), Reds().end()), blacks(Blacks().begin(), Blacks().end());
    // Row r holds 3r-2 to 3r, so rows 4 and 5 together are 10 to 15. A column takes each third
    // number from its own index. An empty list marks a name that must be refused as a whole, such
    // as a list with a trailing comma.
    const std::vector<Case> cases = {
        {"even", With(Step(2, 2), 0)},
        {"odd", With(Step(1, 2), kDoubleZero)},
        {"red", reds},
        {"black", blacks},
        {"half_1", With(Range(1, 18), kDoubleZero)},
        {"half_2", Range(19, 36)},
        {"quarter_1", Range(1, 12)},
        {"quarter_2", With(Range(13, 24), kDoubleZero)},
        {"quarter_3", Range(25, 36)},
        {"col_1", Step(1, 3)},
        {"col_2", Step(2, 3)},
        {"col_3", Step(3, 3)},
        {"row_1", {1, 2, 3}},
        {"row_12", {34, 35, 36}},
        {"row_4,5", Range(10, 15)},
        {"row_1,2,3", Range(1, 9)},
        // Not areas: they win on nothing.
        {"row_13", {}},
        {"row_", {}},
        {"row_4,", {}},
        {"blue", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<int> expected = c.pockets;
        // The comparison is order-sensitive, so AreaPockets must return its pockets in ascending
        // order.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(AreaPockets(c.area), expected) << c.area;
        // The two functions must agree: a name is an area exactly when it wins on at least one
        // pocket.
        EXPECT_EQ(IsSelectionArea(c.area), !c.pockets.empty()) << c.area;
    }
}

TEST(RouletteRules, BetTextRoundTrips) {
    EXPECT_EQ(BetText({"17,18", 5}), "17,18:5");
    const auto bet = ParseBet("0,00:250");
    // Stops the test here on a failed parse, since the next lines read through the optional.
    ASSERT_TRUE(bet.has_value());
    EXPECT_EQ(bet->target, "0,00");
    EXPECT_EQ(bet->stake, 250);
    // The stake needs a colon and a whole number after it; digits followed by other text are
    // refused too.
    for (const char* bad : {"red", "red:", "red:ten", "red:5x"}) EXPECT_FALSE(ParseBet(bad).has_value()) << bad;
}

TEST(RouletteRules, PayoutOfEveryKindOfBet) {
    struct Case {
        std::vector<std::string> bets;
        int pocket;
        int multiplier;
        int payout;
    };
    // Pocket 1 is red, odd, in the first column and first dozen, and is the cell itself, so five
    // stakes of 10 pay 20 each, 100 in all. On pocket 3, red:25 wins 50, and the multiplier of 2
    // makes it 100. The 10,11 bet on pocket 0 shows that cells are compared whole, not by a digit
    // found in the text.
    const std::vector<Case> cases = {
        // Outside bets pay twice the stake.
        {{"red:10"}, 1, 1, 20},
        {{"red:10"}, 2, 1, 0},
        {{"red:10"}, 0, 1, 0},
        {{"red:10"}, kDoubleZero, 1, 0},
        {{"black:10"}, 2, 1, 20},
        {{"odd:10"}, kDoubleZero, 1, 20},
        {{"even:10"}, 0, 1, 20},
        {{"even:10"}, kDoubleZero, 1, 0},
        {{"half_1:10"}, kDoubleZero, 1, 20},
        {{"half_2:10"}, kDoubleZero, 1, 0},
        {{"quarter_2:10"}, kDoubleZero, 1, 20},
        {{"quarter_1:10"}, 12, 1, 20},
        {{"quarter_3:10"}, 24, 1, 0},
        {{"col_1:10"}, kDoubleZero, 1, 0},
        {{"col_3:10"}, 0, 1, 0},
        {{"col_2:10"}, 35, 1, 20},
        {{"row_4,5:10"}, 15, 1, 20},
        {{"row_4,5:10"}, 16, 1, 0},
        // Inside bets: a list of cells pays once on any of its cells, twice the stake too.
        {{"17,18:5"}, 17, 1, 10},
        {{"17,18:5"}, 18, 1, 10},
        {{"17,18:5"}, 19, 1, 0},
        {{"17:5"}, 17, 1, 10},
        {{"0:5"}, 0, 1, 10},
        {{"0:5"}, kDoubleZero, 1, 0},
        {{"00:5"}, kDoubleZero, 1, 10},
        {{"00:5"}, 0, 1, 0},
        {{"10,11:5"}, 0, 1, 0},
        {{"1,2,4,5:25"}, 5, 1, 50},
        // Several bets add up; the multiplier scales the whole payout.
        {{"red:10", "odd:10", "col_1:10", "quarter_1:10", "1:10"}, 1, 1, 100},
        {{"red:25"}, 3, 2, 100},
        {{"red:10", "black:10"}, 0, 1, 0},
        {{}, 7, 1, 0},
        {{"nonsense"}, 7, 1, 0},
    };
    for (const Case& c : cases) {
        // Winnings adds up the bets for the pocket first, and Payout then applies the multiplier
        // to that sum. An unreadable bet adds nothing.
        EXPECT_EQ(Payout(Winnings(c.bets, c.pocket), c.multiplier), c.payout)
            << ::testing::PrintToString(c.bets) << " on " << CellName(c.pocket);
    }
}

TEST(RouletteRules, TheWheelHoldsEveryPocketOnce) {
    // Collecting the order into a set makes a repeated pocket lower the size below kPocketCount.
    std::set<int> seen(WheelOrder().begin(), WheelOrder().end());
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kPocketCount));
    EXPECT_EQ(*seen.begin(), 0);
    EXPECT_EQ(*seen.rbegin(), kDoubleZero);
    // The order starts at zero, so index 0 stands for the zero slice and later indexes count on
    // from it.
    EXPECT_EQ(WheelOrder().front(), 0);
}
