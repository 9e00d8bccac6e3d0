// Every level file the game ships: it loads, its board starts with no match standing and a move
// to make, and the greedy test player (GreedySolver.h) wins it within its limit on every one of
// several seeds. Levels come in sets of five, easiest first: within a set the player's spare
// share of the limit shrinks from the first level to the last.
#include <filesystem>
#include <map>

#include "tests/engine/match3/GreedySolver.h"
#include "tests/engine/match3/Match3TestSupport.h"

namespace {
using namespace match3_test;
namespace fs = std::filesystem;

constexpr std::uint64_t kSeeds[] = {1, 2, 3, 4, 5};

std::vector<int> ShippedNumbers() {
    std::vector<int> out;
    for (const auto& e : fs::directory_iterator(fs::path(HW_SOURCE_DIR) / "assets/match3/levels"))
        if (e.path().extension() == ".json") out.push_back(std::stoi(e.path().stem().string()));
    std::sort(out.begin(), out.end());
    return out;
}

// Three candies of a colour in a row or column standing on the board.
bool HasThreeInALine(const Board& board) {
    auto color = [&](int r, int c) -> int {
        if (!board.Inside({r, c}) || !board.Exists({r, c}) || !board.At({r, c}).piece.IsCandy()) return -1;
        return static_cast<int>(board.At({r, c}).piece.color);
    };
    for (int r = 0; r < board.rows(); ++r)
        for (int c = 0; c < board.cols(); ++c) {
            const int k = color(r, c);
            if (k < 0) continue;
            if ((color(r, c + 1) == k && color(r, c + 2) == k) || (color(r + 1, c) == k && color(r + 2, c) == k))
                return true;
        }
    return false;
}

double Limit(const Level& level) { return level.limit == LimitType::Moves ? level.moves : level.seconds; }

TEST(ShippedLevels, AreNumberedOneToNInSetsOfFive) {
    const std::vector<int> numbers = ShippedNumbers();
    ASSERT_GE(numbers.size(), 40u);
    for (std::size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], static_cast<int>(i) + 1);
    EXPECT_EQ(numbers.size() % 5, 0u);
}

TEST(ShippedLevels, LoadAndStartPlayable) {
    for (int n : ShippedNumbers()) {
        SCOPED_TRACE(LevelPath(n));
        const LevelParse parsed = LoadLevel(n);
        ASSERT_TRUE(parsed.level) << parsed.error;
        EXPECT_FALSE(parsed.level->name.empty());
        for (std::uint64_t seed : kSeeds) {
            Board board(*parsed.level, seed);
            EXPECT_FALSE(board.ValidMoves().empty());
            EXPECT_FALSE(HasThreeInALine(board)) << seed;
        }
    }
}

TEST(ShippedLevels, TheGreedyPlayerWinsEachWithinItsLimit) {
    std::map<int, double> spare;  // level -> mean share of the limit left at the win
    for (int n : ShippedNumbers()) {
        SCOPED_TRACE(LevelPath(n));
        const LevelParse parsed = LoadLevel(n);
        ASSERT_TRUE(parsed.level) << parsed.error;
        double sum = 0;
        std::string line;
        for (std::uint64_t seed : kSeeds) {
            const SolveResult r = SolveGreedily(*parsed.level, seed);
            EXPECT_TRUE(r.won) << "seed " << seed << ": " << r.moves << " moves, score " << r.score;
            sum += r.limitLeft / Limit(*parsed.level);
            line += " " + std::to_string(r.limitLeft) + "/" + std::to_string(r.score) + "/" + std::to_string(r.stars);
        }
        spare[n] = sum / std::size(kSeeds);
        std::printf("level %2d spare %.2f  (left/score/stars:%s)\n", n, spare[n], line.c_str());
    }
    for (int first = 1; spare.count(first + 4); first += 5)
        EXPECT_GT(spare[first], spare[first + 4]) << "set starting at level " << first << " does not get harder";
}

}  // namespace
