/*
 * Plays a level from a seed until it is won, the limit is used up, no move is left or 500 turns
 * have passed. Each turn refreshes the chocolate flag from the board and checks for the win before
 * the limit, so a win on the last move counts. Every valid move is then valued on a copy, and only
 * the chosen one changes the real board and tally.
 */
#include "tests/engine/match3/GreedySolver.h"

#include <algorithm>

namespace match3_test {
namespace {
using namespace engine::match3;

bool AllDone(const Level& level, const Tally& tally) {
    return std::all_of(level.goals.begin(), level.goals.end(), [&](const Goal& g) { return g.IsComplete(tally); });
}

// How far the goals are, 0..1 each, summed; collectables also count for how low they stand.
double Progress(const Level& level, const Board& board, const Tally& tally) {
    double total = 0;
    for (const Goal& g : level.goals) {
        total += static_cast<double>(g.Progress(tally)) / g.Target();
        // The goal itself only turns at zero chocolate, so this small penalty per piece rewards
        // destroying them one by one.
        if (g.type == GoalType::DestroyAllChocolate) total -= 0.05 * board.ChocolateCount();
        if (g.type == GoalType::CollectCollectable)
            for (int r = 0; r < board.rows(); ++r)
                for (int c = 0; c < board.cols(); ++c)
                    if (board.At({r, c}).piece.kind == PieceKind::Collectable)
                        total += 1.0 * (r + 1) / (board.rows() + 1) / g.Target();
    }
    return total;
}

Tally WithChocolate(Tally t, const Board& b) {
    t.destroyedAllChocolates = b.ChocolateCount() == 0;
    return t;
}
}  // namespace

SolveResult SolveGreedily(const Level& level, std::uint64_t seed) {
    Board board(level, seed);
    Tally tally;
    SolveResult result;
    std::uint64_t planSeed = seed * 7919 + 1;
    for (int turn = 0; turn < 500; ++turn) {
        tally = WithChocolate(tally, board);
        if (AllDone(level, tally)) {
            result.won = true;
            break;
        }
        if (board.LimitLeft() <= 0) break;
        const std::vector<Move> moves = board.ValidMoves();
        if (moves.empty()) break;
        const double before = Progress(level, board, tally);
        double best = -1e9;
        Move choice = moves.front();
        for (const Move& m : moves) {
            Board trial = board;
            trial.Reseed(++planSeed);
            Tally t = tally;
            const MoveOutcome out = trial.Swap(m.from, m.to);
            t.Add(out.collected);
            t = WithChocolate(t, trial);
            // Goal progress outweighs points: one candy of twelve is worth about 83333 here. On
            // equal values the earlier move stays.
            const double value = (Progress(level, trial, t) - before) * 1e6 + out.collected.score;
            if (value > best) {
                best = value;
                choice = m;
            }
        }
        tally.Add(board.Swap(choice.from, choice.to).collected);
        board.Tick(kSecondsPerMove);
        ++result.moves;
    }
    result.limitLeft = board.LimitLeft();
    result.score = tally.Score();
    result.stars = level.StarsFor(result.score);
    return result;
}

}  // namespace match3_test
