// A player for tests: on every turn it tries each valid swap on a copy of the board that does not
// know the refill to come (reseeded), and plays the one that brings the goals furthest; points
// break ties. It spends no boosters. On a time level every move costs a fixed three seconds, a
// fair pace for a player who watches the cascades.
#pragma once
#include <cstdint>

#include "engine/match3/Board.h"
#include "engine/match3/Level.h"

namespace match3_test {

struct SolveResult {
    bool won = false;
    int moves = 0;      // swaps played
    int limitLeft = 0;  // moves or whole seconds left at the win
    int score = 0;
    int stars = 0;
};

inline constexpr float kSecondsPerMove = 3.0f;

SolveResult SolveGreedily(const engine::match3::Level& level, std::uint64_t seed);

}  // namespace match3_test
