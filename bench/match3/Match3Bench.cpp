// The puzzle kit's cost per move, against a frame of 1/60 s: a cascade-heavy move (two colour
// bombs swapped on a full 9 × 9 board of four colours: the board is cleared, refilled and
// cascades again, with striped and wrapped candies going off on the way), an ordinary move (the
// hint's, on a plain board of five colours), and copying the board alone, which both include (a
// copy per run keeps every run on the same board). Steps and chains per move are reported beside
// the times.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/match3/Board.h"
#include "engine/match3/Level.h"

namespace {
using namespace engine::match3;

Level BusyLevel() {
    const std::string text = R"({
      "layout": [". . . . . . . . .", ". R- . . . . . B| .", ". . . . . . . . .", ". . . G+ . . . . .",
                 ". . . . * * . . .", ". . . . . . Y+ . .", ". . . . . . . . .", ". B- . . . . . R| .",
                 ". . . . . . . . ."],
      "colors": ["Red", "Yellow", "Green", "Blue"],
      "moves": 30, "stars": [1000, 2000, 3000],
      "goals": [{"type": "ReachScore", "amount": 1000}]
    })";
    return *ParseLevel(text, "bench").level;
}

// A plain board of five colours: what most moves of a level look like.
Level PlainLevel() {
    const std::string text = R"({
      "layout": [". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                 ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . .",
                 ". . . . . . . . ."],
      "colors": ["Red", "Orange", "Yellow", "Green", "Blue"],
      "moves": 30, "stars": [1000, 2000, 3000],
      "goals": [{"type": "ReachScore", "amount": 1000}]
    })";
    return *ParseLevel(text, "bench").level;
}

void BM_CopyBoard(benchmark::State& state) {
    const Board start(BusyLevel(), 1);
    for (auto _ : state) {
        Board board = start;
        benchmark::DoNotOptimize(board);
    }
}
BENCHMARK(BM_CopyBoard);

void BM_CascadeHeavyMove(benchmark::State& state) {
    const Board start(BusyLevel(), 1);
    std::uint64_t seed = 1;
    double steps = 0, chains = 0, moves = 0;
    for (auto _ : state) {
        Board board = start;
        board.Reseed(++seed);
        const MoveOutcome out = board.Swap({4, 4}, {4, 5});
        benchmark::DoNotOptimize(out);
        steps += static_cast<double>(out.steps.size());
        chains += out.chains;
        ++moves;
    }
    state.counters["steps_per_move"] = steps / moves;
    state.counters["chains_per_move"] = chains / moves;
}
BENCHMARK(BM_CascadeHeavyMove);

void BM_OrdinaryMove(benchmark::State& state) {
    const Board start(PlainLevel(), 1);
    const Move hint = *start.FindHint();
    std::uint64_t seed = 1;
    for (auto _ : state) {
        Board board = start;
        board.Reseed(++seed);
        const MoveOutcome out = board.Swap(hint.from, hint.to);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_OrdinaryMove);

void BM_FindHint(benchmark::State& state) {
    const Board start(BusyLevel(), 1);
    for (auto _ : state) benchmark::DoNotOptimize(start.FindHint());
}
BENCHMARK(BM_FindHint);

}  // namespace

BENCHMARK_MAIN();
