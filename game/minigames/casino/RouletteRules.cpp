/*
 * Decides which roulette bets win and what they pay, with free functions over constant tables and
 * no state between calls. Winnings reads each record with ParseBet and asks BetWins about its
 * target. BetWins hands area names to AreaWins and compares anything else with the pocket's cell
 * name. Payout then turns the summed stakes into coins. Pockets travel as the numbers 0 to 37, and
 * CellName and PocketOfCell convert between these and the board's text.
 */
#include "game/minigames/casino/RouletteRules.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace game::roulette {
namespace {
// Together with kBlacks this covers 1 to 36, each number exactly once. A number moved between the
// tables changes both the payouts and the wheel's colours.
constexpr std::array<int, 18> kReds = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
constexpr std::array<int, 18> kBlacks = {2, 4, 6, 8, 10, 11, 13, 15, 17, 20, 22, 24, 26, 28, 29, 31, 33, 35};
// The index is the place on the wheel, the value the pocket there. The picture and the physics
// table both read it, so 0 at index 0 and the double zero at index 19 lie opposite each other in
// both.
constexpr std::array<int, kPocketCount> kWheel = {0,  28, 9,  26, 30, 11, 7,           20, 32, 17, 5,  22, 34,
                                                  15, 3,  24, 36, 13, 1,  kDoubleZero, 27, 10, 25, 29, 12, 8,
                                                  19, 31, 18, 6,  21, 33, 16,          4,  23, 35, 14, 2};

// The whole text must be one decimal number that fits an int: "", "5x" and an overflowing value
// give nothing. A minus sign is accepted, so PocketOfCell and RowsOf check the range themselves.
std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Empty parts are kept, so "1,,2" gives three parts and an empty text gives one.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// Keeps 0 and 37 out of the columns, where the remainder alone would let them in: 0 % 3 is 0 as in
// col_3, and 37 % 3 is 1 as in col_1.
bool IsNumber(int pocket) { return pocket >= 1 && pocket <= 36; }
}  // namespace

const std::array<int, 18>& Reds() { return kReds; }
const std::array<int, 18>& Blacks() { return kBlacks; }
bool IsRed(int pocket) { return std::find(kReds.begin(), kReds.end(), pocket) != kReds.end(); }
bool IsBlack(int pocket) { return std::find(kBlacks.begin(), kBlacks.end(), pocket) != kBlacks.end(); }

std::string CellName(int pocket) {
    if (pocket == kDoubleZero) return "00";
    if (pocket < 0 || pocket > 36) return "";
    return std::to_string(pocket);
}

// "00" is tested first because Number would read it as 0. "37" is out of range and "07" is refused
// for its leading zero.
std::optional<int> PocketOfCell(const std::string& name) {
    if (name == "00") return kDoubleZero;
    const auto n = Number(name);
    if (!n || *n < 0 || *n > 36 || (name.size() > 1 && name[0] == '0')) return std::nullopt;
    return n;
}

// One bad part voids the whole name: "row_2,13" and "row_" both give no rows, which
// IsSelectionArea takes as not an area.
std::vector<int> RowsOf(const std::string& area) {
    if (area.rfind("row_", 0) != 0) return {};
    std::vector<int> rows;
    for (const std::string& part : Split(area.substr(4), ',')) {
        const auto r = Number(part);
        if (!r || *r < 1 || *r > 12) return {};
        rows.push_back(*r);
    }
    return rows;
}

bool IsSelectionArea(const std::string& name) {
    static constexpr std::array<std::string_view, 12> kNames = {"even",      "odd",    "red",       "black",
                                                                "half_1",    "half_2", "quarter_1", "quarter_2",
                                                                "quarter_3", "col_1",  "col_2",     "col_3"};
    return std::find(kNames.begin(), kNames.end(), name) != kNames.end() || !RowsOf(name).empty();
}

bool AreaWins(const std::string& area, int pocket) {
    if (pocket < 0 || pocket > kDoubleZero) return false;
    const bool doubleZero = pocket == kDoubleZero;
    if (area == "even") return !doubleZero && pocket % 2 == 0;
    if (area == "odd") return doubleZero || pocket % 2 == 1;
    if (area == "red") return IsRed(pocket);
    if (area == "black") return IsBlack(pocket);
    if (area == "half_1") return doubleZero || (pocket >= 1 && pocket <= 18);
    if (area == "half_2") return pocket >= 19 && pocket <= 36;
    if (area == "quarter_1") return pocket >= 1 && pocket <= 12;
    if (area == "quarter_2") return doubleZero || (pocket >= 13 && pocket <= 24);
    if (area == "quarter_3") return pocket >= 25 && pocket <= 36;
    if (area == "col_1") return IsNumber(pocket) && pocket % 3 == 1;
    if (area == "col_2") return IsNumber(pocket) && pocket % 3 == 2;
    if (area == "col_3") return IsNumber(pocket) && pocket % 3 == 0;
    // Rounding up a division by 3 gives the row: pocket 17 gives 19 / 3 = 6, the row of 16 to 18.
    for (int r : RowsOf(area))
        if (IsNumber(pocket) && (pocket + 2) / 3 == r) return true;
    return false;
}

// Asks AreaWins about each pocket, so the list cannot differ from what the area pays on. "row_2"
// gives 4, 5 and 6.
std::vector<int> AreaPockets(const std::string& area) {
    std::vector<int> pockets;
    for (int p = 0; p <= kDoubleZero; ++p)
        if (AreaWins(area, p)) pockets.push_back(p);
    return pockets;
}

std::string BetText(const Bet& bet) { return bet.target + ":" + std::to_string(bet.stake); }

// Splits at the last colon and checks only the stake. An unknown target still parses, but matches
// no cell in BetWins.
std::optional<Bet> ParseBet(const std::string& text) {
    const std::size_t colon = text.rfind(':');
    if (colon == std::string::npos) return std::nullopt;
    const auto stake = Number(std::string_view(text).substr(colon + 1));
    if (!stake) return std::nullopt;
    return Bet{text.substr(0, colon), *stake};
}

// Whole names are compared, so a bet on "1" does not win on 17. The first match ends the search,
// so a cell listed twice still counts once.
bool BetWins(const std::string& target, int pocket) {
    if (IsSelectionArea(target)) return AreaWins(target, pocket);
    const std::string cell = CellName(pocket);
    if (cell.empty()) return false;
    for (const std::string& name : Split(target, ','))
        if (name == cell) return true;
    return false;
}

// For "17,18:5" and "red:10", pocket 18 gives 15, while 17 is black and gives 5. A record that
// does not parse adds nothing.
std::int32_t Winnings(const std::vector<std::string>& bets, int pocket) {
    std::int32_t w = 0;
    for (const std::string& text : bets)
        if (const auto bet = ParseBet(text); bet && BetWins(bet->target, pocket)) w += bet->stake;
    return w;
}

// The doubled amount includes the stake taken when the chip was placed. Winnings of 15 with a
// multiplier of 2 pay 60.
std::int32_t Payout(std::int32_t winnings, std::int32_t rewardMultiplier) { return winnings * 2 * rewardMultiplier; }

const std::array<int, kPocketCount>& WheelOrder() { return kWheel; }

}  // namespace game::roulette
