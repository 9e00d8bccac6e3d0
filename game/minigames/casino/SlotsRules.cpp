/*
 * Fixes the kind of result from a percent roll first and then picks symbols to match it, so the
 * reels cannot disagree with the payout. DrawOutcome makes the roll and passes it to DrawForRoll;
 * WinCoins and WinRatio work from the type alone. Nothing is kept between pulls.
 */
#include "game/minigames/casino/SlotsRules.h"

#include "engine/core/Random.h"

namespace game {

const char* WinTypeName(WinType type) {
    switch (type) {
        case WinType::Loss: return "Loss";
        case WinType::HalfWin: return "HalfWin";
        case WinType::FullWin: return "FullWin";
    }
    return "Loss";
}

namespace slots {
namespace {
int Symbol(int count) { return engine::Random::Range(0, count); }
// A symbol other than the ones given, drawn again until it differs.
int Other(int count, int a, int b = -1) {
    // The default b of -1 matches no symbol, since draws start at 0. The loop needs a symbol
    // outside the excluded ones, which the minimum of three in DrawForRoll guarantees.
    int s = Symbol(count);
    while (s == a || s == b) s = Symbol(count);
    return s;
}
}  // namespace

Draw DrawForRoll(int roll, int symbolCount, int noWin, int halfWin) {
    Draw d;
    d.roll = roll;
    if (symbolCount < 3) symbolCount = 3;  // three different symbols must exist
    // The thresholds are cumulative: with noWin 60 and halfWin 90, rolls 0..59 lose, 60..89 win
    // half and 90..99 win in full.
    if (roll < noWin) {
        d.type = WinType::Loss;
        d.symbols[0] = Symbol(symbolCount);
        d.symbols[1] = Other(symbolCount, d.symbols[0]);
        d.symbols[2] = Other(symbolCount, d.symbols[0], d.symbols[1]);
    } else if (roll < halfWin) {
        d.type = WinType::HalfWin;
        const int b = Symbol(symbolCount);
        const int c = Other(symbolCount, b);
        // The reel that stands alone: odd = 1 gives c, b, c.
        const int odd = engine::Random::Range(0, 3);
        for (int reel = 0; reel < 3; ++reel) d.symbols[static_cast<std::size_t>(reel)] = reel == odd ? b : c;
    } else {
        d.type = WinType::FullWin;
        d.symbols.fill(Symbol(symbolCount));
    }
    return d;
}

Draw DrawOutcome(int symbolCount, int noWin, int halfWin) {
    return DrawForRoll(engine::Random::Range(0, 100), symbolCount, noWin, halfWin);
}

std::int32_t WinCoins(WinType type, std::int32_t stake, std::int32_t rewardMultiplier) {
    switch (type) {
        case WinType::FullWin: return stake * rewardMultiplier * 2;
        // Halving comes before the multiplier and rounds down: stake 5 at multiplier 2 pays 2 * 2
        // = 4.
        case WinType::HalfWin: return (stake >= 2 ? stake / 2 : stake) * rewardMultiplier;
        case WinType::Loss: return 0;
    }
    return 0;
}

float WinRatio(WinType type) {
    switch (type) {
        case WinType::FullWin: return 1.0f;
        case WinType::HalfWin: return 0.2f;
        case WinType::Loss: return -0.5f;
    }
    return -0.5f;
}

}  // namespace slots
}  // namespace game
