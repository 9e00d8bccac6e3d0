// One level of the puzzle as its file describes it: the board's shape (cells and holes), what
// starts on each cell, the candy colours that fall in, the move or time limit, the three star
// scores, the goals, the boosters on offer and the collectables that drop in. ParseLevel turns
// the text of a level file into a level or a clear error naming the file and the field; it never
// throws and refuses deep nesting and oversized text before parsing (docs/content.md describes
// the format).
#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/match3/Goals.h"
#include "engine/match3/Types.h"

namespace engine::match3 {

inline constexpr int kMinSide = 3;
inline constexpr int kMaxSide = 10;
inline constexpr std::size_t kMaxLevelBytes = 64 * 1024;
inline constexpr int kMaxLevelDepth = 8;
inline constexpr int kMaxIceLayers = 2;

enum class LimitType : std::uint8_t { Moves, Time };

struct CellSpec {
    bool exists = true;
    bool random = true;  // a random candy of the level's colours (piece ignored)
    Piece piece;
    int ice = 0;  // layers of ice under the piece
};

// Collectables that drop in with the refill: at most `onBoard` at a time, `total` in all
// (counting those the layout places).
struct CollectableSpawn {
    CollectableType kind = CollectableType::Cherry;
    int onBoard = 1;
    int total = 0;
};

struct Level {
    std::string name;
    int rows = 0;
    int cols = 0;
    std::vector<CellSpec> cells;  // row by row, rows × cols
    std::vector<CandyColor> colors;
    LimitType limit = LimitType::Moves;
    int moves = 0;
    int seconds = 0;
    std::array<int, 3> stars{};
    std::vector<Goal> goals;
    std::array<int, kBoosterCount> boosters{};
    std::vector<CollectableSpawn> collectables;
    bool bonusCandies = true;
    bool chocolateSpreads = true;

    const CellSpec& At(int row, int col) const { return cells[static_cast<std::size_t>(row * cols + col)]; }
    // The names of the item kinds the goals ask for, in goal order (score goals add none).
    std::vector<std::string> TargetNames() const;
    // 3 when the score reaches the third threshold, 2 the second, 1 the first, else 0.
    int StarsFor(int score) const;
};

struct LevelParse {
    std::optional<Level> level;
    std::string error;  // "<name>: <field>: <what is wrong>" when level is empty
};

// The parser the game and its tools share (and the fuzzer drives): text in, level or error out.
LevelParse ParseLevel(std::string_view text, const std::string& nameForErrors);

// Level files live in the assets as "match3/levels/<number>.json".
std::string LevelPath(int number);
LevelParse LoadLevel(int number);

}  // namespace engine::match3
