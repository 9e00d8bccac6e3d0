// The board's inner workings for one move: clearing steps (matches found and sorted into special
// candies, effects of special candies going off and setting others off, blocks and chocolate next
// to matches hit, ice under taken pieces cracked, points counted) and the gravity that follows
// (falls, diagonal slides past things that stay put, new pieces and collectables dropping in,
// collectables taken at the bottom), repeated until nothing matches. Used by Board only.
#pragma once
#include <deque>
#include <optional>
#include <vector>

#include "engine/match3/Board.h"

namespace engine::match3 {

class Resolver {
public:
    Resolver(Board& board, MoveOutcome& out);

    // The first clearing step of a swap that paired special candies (or a colour bomb).
    void Combo(Pos a, Pos b);
    // A clearing step that hits these cells as an effect would (boosters); `breakBlocks` breaks
    // a block outright instead of taking one hit.
    void HitCells(const std::vector<Pos>& cells, const std::optional<Effect>& effect, bool breakBlocks);
    // Sets off every special candy on these cells (the end-of-level bonus).
    void FireAll(const std::vector<Pos>& cells);
    // Falls, then matches and cascades until the board is still. `swap` names the cells a
    // player's swap moved, where its own matches put their special candies.
    void Cascade(const std::optional<Move>& swap);

private:
    enum class Cause { Match, Effect };
    struct Group {
        std::vector<Pos> cells;
        CandyColor color = CandyColor::Red;
        int longest = 0;
        bool longestHorizontal = true;
        std::vector<Pos> longestCells;
        bool horizontal = false, vertical = false;
        std::vector<Pos> crossings;  // cells in both a row and a column run
    };

    void BeginStep(int chain);
    void EndStep();
    std::vector<Group> FindGroups() const;
    bool Matchable(Pos p) const;
    void ClearGroup(const Group& g, const std::optional<Move>& swap);
    void Hit(Pos p, Cause cause, int source);
    void Activate(Pos p, const Piece& piece, int source);
    void RunActivations();
    int AddEffect(Effect e);
    CandyColor SweepColor() const;
    void HitSweep(CandyColor color, Pos at);
    void Gravity();
    bool Compact(Step& fall);
    bool SlideDiagonally(Step& fall);
    bool CollectAtBottom();
    void Record(Step& fall, const Piece& piece, Pos from, Pos to);
    Piece DropIn();

    Board& b_;
    MoveOutcome& out_;
    int chain_ = 0;
    // Per clearing step.
    Step step_;
    std::vector<char> doomed_, triggered_, hitThisStep_, matched_;
    std::vector<int> source_;  // effect (index into step_.effects) that took the piece, -1 a match
    std::vector<std::pair<Pos, Piece>> born_;
    struct Activation {
        Pos at;
        Piece piece;
        int source;
    };
    std::deque<Activation> pending_;
    std::vector<int> effectPoints_;
};

}  // namespace engine::match3
