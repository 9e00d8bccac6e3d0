// What a move did, step by step, for whoever shows it: the swap (and the swap back of a move
// that matched nothing), each cascade's clearing (pieces gone, special effects, candies made,
// score pop-ups, ice and blocks hit), the falls and drops that follow, a chocolate spreading,
// pieces changed in place and a shuffle. A board changes at once; the steps let a view play the
// change afterwards in the order it happened. Pieces are followed by their ids.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/match3/Goals.h"
#include "engine/match3/Types.h"

namespace engine::match3 {

// A piece moving from one cell to another. A piece dropped in from above the board starts at a
// row above the top (-1 for the first above it, -2 above that, ...).
struct PieceMove {
    std::uint32_t id = 0;
    Pos from;
    Pos to;
    Piece piece;  // what moves (a view needs it for pieces that drop in)
};

struct PieceGone {
    std::uint32_t id = 0;
    Pos at;
    Piece piece;
    bool collected = false;  // a collectable that reached the bottom (not destroyed)
};

// A piece that appears on a cell: a special candy made by a match, chocolate spreading, or a
// piece changed in place (same id, new look).
struct PieceBorn {
    Pos at;
    Piece piece;
};

enum class EffectType : std::uint8_t {
    Row,         // a striped candy clearing a row
    Column,      // ... a column
    Blast,       // a wrapped candy or a bomb: the square of `radius` around `at`
    ColorSweep,  // a colour bomb taking every candy of `color` (its targets listed)
    Board,       // two colour bombs: everything
};

struct Effect {
    EffectType type = EffectType::Row;
    Pos at;
    int radius = 1;
    CandyColor color = CandyColor::Red;
    std::vector<Pos> targets;
};

// Points shown where they were made (a row and column, possibly between cells).
struct ScorePop {
    float row = 0;
    float col = 0;
    int points = 0;
    CandyColor color = CandyColor::Red;
    bool hasColor = false;
};

struct IceChange {
    Pos at;
    int layers = 0;  // left after the hit
};

struct BlockHit {
    std::uint32_t id = 0;
    Pos at;
    int hitsLeft = 0;
};

enum class StepType : std::uint8_t {
    Swap,      // the two pieces trade places
    SwapBack,  // ... and go back: the swap matched nothing
    Clear,     // matches and effects take pieces away (and may make special candies)
    Fall,      // pieces fall and new ones drop in
    Spread,    // chocolate takes a candy next to it
    Change,    // pieces change in place (a colour bomb's partner colour turning special)
    Shuffle,   // no move was left: the candies trade places
};

struct Step {
    StepType type = StepType::Clear;
    int chain = 0;  // Clear: 1 for the move's own matches, 2 for the first cascade, ...
    std::vector<PieceMove> moves;
    std::vector<PieceGone> gone;
    std::vector<PieceBorn> born;
    std::vector<Effect> effects;
    std::vector<ScorePop> pops;
    std::vector<IceChange> ice;
    std::vector<BlockHit> hits;
};

struct MoveOutcome {
    bool accepted = false;  // false: nothing changed (a swap that matched nothing goes back)
    std::vector<Step> steps;
    Collected collected;
    int chains = 0;  // clearing steps with matches: 2 or more means the move cascaded
    bool specialMade = false;
    bool specialFired = false;
    bool shuffled = false;
};

}  // namespace engine::match3
