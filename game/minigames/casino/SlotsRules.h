// The slot machine's rules apart from its screen: the one random draw that decides a pull before
// the reels move (a loss shows three different symbols, a half win exactly two alike, a full win
// three alike), and what a pull pays: a full win twice the stake, a half win half of it (all of a
// stake of 1), both times the host's reward multiplier, a loss nothing with a win ratio of -0.5.
#pragma once
#include <array>
#include <cstdint>

namespace game {

enum class WinType : std::int32_t { Loss = 0, HalfWin = 1, FullWin = 2 };
const char* WinTypeName(WinType type);

namespace slots {

struct Draw {
    int roll = 0;  // the number 0..99 drawn first
    WinType type = WinType::Loss;
    std::array<int, 3> symbols{};  // the symbol each reel stops on
};

// The outcome for a roll already made, drawing the symbols from the engine's random source:
// below `noWin` a loss, below `halfWin` a half win, otherwise a full win (percent thresholds).
Draw DrawForRoll(int roll, int symbolCount, int noWin, int halfWin);
// Rolls 0..99 first, then as above.
Draw DrawOutcome(int symbolCount, int noWin, int halfWin);

std::int32_t WinCoins(WinType type, std::int32_t stake, std::int32_t rewardMultiplier);
float WinRatio(WinType type);

}  // namespace slots
}  // namespace game
