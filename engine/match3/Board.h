// The board of a level and its rules: cells (some are holes) holding pieces over optional ice,
// swaps of neighbours that must make a match (or pair special candies), matches of three and
// more in rows and columns, special candies from four in a row (striped), L and T shapes
// (wrapped) and five in a row (colour bomb) and what they do alone and together, gravity and
// refill with collectables dropping in and collected at the bottom, cascades with their chain
// count, chocolate that spreads when a move leaves it alone, blocks broken by matches next to
// them, boosters, the move or time limit, a hint, and a shuffle whenever no move is left.
//
// Every change happens at once and is also written as steps (Steps.h) for a view to play. The
// board is a value: copying it copies its random state, so a copy plays the same future (Reseed
// gives a copy its own). It never throws; a move it refuses changes nothing.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/match3/Level.h"
#include "engine/match3/Steps.h"

namespace engine::match3 {

struct Cell {
    bool exists = true;
    Piece piece;
    int ice = 0;
};

struct Move {
    Pos from;
    Pos to;
    friend bool operator==(const Move&, const Move&) = default;
};

// Points: a match of three 60, four 120, five 200, an L or T 150 (each more candy in the group
// +20), a candy taken by a special effect 30, chocolate 40, a block or layer of ice 100, a
// collectable 1000; all times the chain count.
struct Scoring {
    static constexpr int kMatch3 = 60, kMatch4 = 120, kMatch5 = 200, kMatchLT = 150, kExtraCandy = 20;
    static constexpr int kEffectCandy = 30, kChocolate = 40, kBlock = 100, kIce = 100, kCollectable = 1000;
};

class Board {
public:
    Board(const Level& level, std::uint64_t seed);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    bool Inside(Pos p) const { return p.row >= 0 && p.col >= 0 && p.row < rows_ && p.col < cols_; }
    bool Exists(Pos p) const { return Inside(p) && At(p).exists; }
    const Cell& At(Pos p) const { return cells_[Index(p)]; }
    const Level& level() const { return level_; }

    // Limits. A moves level counts down by one per accepted swap; a time level by Tick.
    LimitType limit() const { return level_.limit; }
    int movesLeft() const { return movesLeft_; }
    float timeLeft() const { return timeLeft_; }
    int movesMade() const { return movesMade_; }
    // Moves or whole seconds left (seconds rounded up).
    int LimitLeft() const;
    void Tick(float seconds);
    void AddMoves(int moves) { movesLeft_ += moves; }
    void AddSeconds(float seconds) { timeLeft_ += seconds; }

    // Both cells hold pieces that can move and they are neighbours.
    bool CanSwap(Pos a, Pos b) const;
    // CanSwap, and the swap makes a match or pairs a colour bomb or two special candies.
    bool IsValidMove(Pos a, Pos b) const;
    std::vector<Move> ValidMoves() const;
    // A valid move to show a stuck player (the one that makes the biggest match), if any.
    std::optional<Move> FindHint() const;

    // A player's swap: refused (and shown as a swap and back) unless valid; an accepted swap
    // costs a move on a moves level, then resolves every cascade, lets chocolate spread if none
    // was eaten, and shuffles when no move is left.
    MoveOutcome Swap(Pos a, Pos b);
    // A booster on one cell (Hammer, Bomb), two neighbours (Switch) or none (ExtraMoves). No
    // move is spent and chocolate does not spread.
    bool CanUseBooster(BoosterType booster, Pos a = {}, Pos b = {}) const;
    MoveOutcome UseBooster(BoosterType booster, Pos a = {}, Pos b = {});
    // The end of a won moves level: every move left turns a candy striped, then every special
    // candy on the board goes off (and those the cascades make), until none is left.
    MoveOutcome PlayBonus();

    int ChocolateCount() const;
    int CountOf(PieceKind kind) const;
    // The board as the console shows it: per row the cell tokens separated by blanks ("#" for a
    // hole, PieceToken otherwise); and the ice ("." none, "i" one layer, "I" two, "#" hole).
    std::vector<std::string> Rows() const;
    std::vector<std::string> IceRows() const;
    // Replaces the random state (a copy for planning that must not know the future).
    void Reseed(std::uint64_t seed) { rng_ = seed ? seed : 0x9E3779B97F4A7C15ull; }
    // Puts a piece on a cell (tests, tools); it gets a fresh id.
    void Place(Pos p, Piece piece);

private:
    friend class Resolver;
    std::size_t Index(Pos p) const { return static_cast<std::size_t>(p.row * cols_ + p.col); }
    Cell& Mut(Pos p) { return cells_[Index(p)]; }
    std::uint64_t NextRandom();
    int RandomBelow(int n);
    CandyColor RandomColor();
    std::uint32_t NewId() { return nextId_++; }
    // Fills the random cells with no match at start and at least one move.
    void Fill();
    bool HasMatchAt(Pos p) const;
    bool HasAnyMatch() const;
    // The longest line of one colour through p if a and b traded pieces.
    int LineThrough(Pos p, Pos a, Pos b, bool horizontal) const;
    const Piece& PieceAfterSwap(Pos q, Pos a, Pos b) const;
    bool IsComboPair(const Piece& x, const Piece& y) const;
    // Shuffles the candies until no match stands and a move exists; adds the step.
    bool ShuffleIfStuck(MoveOutcome& out);
    void SpreadChocolate(MoveOutcome& out);

    Level level_;
    int rows_ = 0;
    int cols_ = 0;
    std::vector<Cell> cells_;
    std::uint64_t rng_ = 1;
    std::uint32_t nextId_ = 1;
    int movesLeft_ = 0;
    float timeLeft_ = 0;
    int movesMade_ = 0;
    std::vector<int> collectablesDropped_;  // per kind: how many have come onto the board
};

}  // namespace engine::match3
