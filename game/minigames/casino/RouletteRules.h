// The rules of the roulette board: the pockets 0 to 36 and the double zero (the number 37 when a
// pocket is handled as a number, the cell "00" on the board), the colour tables, which pockets
// each selection area of the board wins on, the text form of a bet ("17,18:5", "red:10") and what
// a stack of bets earns for the pocket the ball stopped in. Every winning bet pays twice its stake,
// whatever its kind; the double zero counts as odd, as the first half and as the second dozen, and
// 0 counts as even (the board's own rules).
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game::roulette {

inline constexpr int kDoubleZero = 37;
inline constexpr int kPocketCount = 38;

// The colour tables (18 numbers each; 0 and 00 are in neither).
const std::array<int, 18>& Reds();
const std::array<int, 18>& Blacks();
bool IsRed(int pocket);
bool IsBlack(int pocket);

// "0", "00" or the number in decimal; empty outside 0..37.
std::string CellName(int pocket);
// The pocket a cell name stands for ("00" gives 37); nothing for anything else.
std::optional<int> PocketOfCell(const std::string& name);

// The selection areas: "even", "odd", "red", "black", "half_1", "half_2", "quarter_1" to
// "quarter_3", "col_1" to "col_3", and "row_" followed by row numbers 1 to 12 separated by ","
// (row r being the numbers 3r-2 to 3r).
bool IsSelectionArea(const std::string& name);
bool AreaWins(const std::string& area, int pocket);
// The pockets an area wins on, in number order (00 last); empty for an unknown name.
std::vector<int> AreaPockets(const std::string& area);
// The rows a "row_..." name lists, in the order written; empty when the name is not one.
std::vector<int> RowsOf(const std::string& area);

struct Bet {
    std::string target;  // an area name, or cell names joined by ","
    std::int32_t stake = 0;
};
std::string BetText(const Bet& bet);
// "17,18:5" -> {"17,18", 5}; nothing for a text without ":" or a stake that is not a number.
std::optional<Bet> ParseBet(const std::string& text);
// True when the bet's target (an area, or a list of cells) wins on the pocket.
bool BetWins(const std::string& target, int pocket);
// W: the stakes of the winning bets, summed.
std::int32_t Winnings(const std::vector<std::string>& bets, int pocket);
// P: what is paid back for winnings W with the host's reward multiplier.
std::int32_t Payout(std::int32_t winnings, std::int32_t rewardMultiplier);

// The pockets around the wheel, clockwise from 0 at the top (the double-zero wheel's order).
const std::array<int, kPocketCount>& WheelOrder();

}  // namespace game::roulette
