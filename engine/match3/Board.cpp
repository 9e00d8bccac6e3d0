/*
 * Holds the state and rules of one match-three board: the cells, the move or time limit, and a
 * single random stream. Swap and UseBooster check a request, change the cells, let a Resolver work
 * on the same board and outcome, and finally shuffle if no move is left. What happened is recorded
 * as an ordered list of steps, while the cells already stand in their final state when the outcome
 * is returned. Filling, shuffling, chocolate and the bonus all draw from that one stream, so
 * adding or removing a draw changes everything that follows for a given seed.
 */
#include "engine/match3/Board.h"

#include <algorithm>
#include <cmath>

#include "engine/match3/Resolver.h"

namespace engine::match3 {
namespace {
// Used twice over: the first 60 shuffles keep the colours, the next 60 also recolour.
constexpr int kShuffleTries = 60;
// PieceAfterSwap returns this by reference, so it has to outlive the call.
const Piece kNoPiece{};
}  // namespace

// The seed must be set before Fill draws from it, and the cells must be sized before Mut touches
// them. Fixed pieces go in first, so that Fill can take them into account when it picks colours.
// Collectables in the layout are counted per type here.
Board::Board(const Level& level, std::uint64_t seed) : level_(level), rows_(level.rows), cols_(level.cols) {
    Reseed(seed);
    cells_.resize(static_cast<std::size_t>(rows_ * cols_));
    collectablesDropped_.assign(kCollectableCount, 0);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            const CellSpec& spec = level.At(r, c);
            Cell& cell = Mut({r, c});
            cell.exists = spec.exists;
            cell.ice = spec.exists ? spec.ice : 0;
            if (spec.exists && !spec.random) {
                cell.piece = spec.piece;
                cell.piece.id = NewId();
                if (cell.piece.kind == PieceKind::Collectable)
                    ++collectablesDropped_[static_cast<std::size_t>(cell.piece.collectable)];
            }
        }
    movesLeft_ = level.limit == LimitType::Moves ? level.moves : 0;
    timeLeft_ = level.limit == LimitType::Time ? static_cast<float>(level.seconds) : 0.0f;
    Fill();
    // A layout whose fixed pieces leave no move starts shuffled.
    MoveOutcome unseen;
    // The outcome is dropped: the board simply begins in its shuffled state, with no step to show
    // for it.
    ShuffleIfStuck(unseen);
}

std::uint64_t Board::NextRandom() {
    // splitmix64: tiny, fast and the same on every platform, so a seed always plays the same.
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Gives 0 to n - 1. For n of 1 or less it returns 0 without drawing, so the stream does not
// advance and there is no division by zero.
int Board::RandomBelow(int n) { return n <= 1 ? 0 : static_cast<int>(NextRandom() % static_cast<std::uint64_t>(n)); }

// Needs at least one colour in the level, since the index is used unchecked.
CandyColor Board::RandomColor() {
    return level_.colors[static_cast<std::size_t>(RandomBelow(static_cast<int>(level_.colors.size())))];
}

// Refills the random cells row by row, up to 100 times, until the board offers a valid move. Fixed
// pieces are never changed, so some layouts can't succeed; the last attempt then stays, and the
// constructor's shuffle takes over.
void Board::Fill() {
    for (int attempt = 0; attempt < 100; ++attempt) {
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c) {
                if (!level_.At(r, c).exists || !level_.At(r, c).random) continue;
                Cell& cell = Mut({r, c});
                // A colour that does not make three with the two to the left or the two above.
                const int start = RandomBelow(static_cast<int>(level_.colors.size()));
                // Starts at a random colour and goes round the list: with four colours and start 2
                // the order is 2, 3, 0, 1. If every colour would make three, the last one tried
                // stays.
                for (std::size_t k = 0; k < level_.colors.size(); ++k) {
                    const CandyColor color =
                        level_.colors[(static_cast<std::size_t>(start) + k) % level_.colors.size()];
                    auto same = [&](Pos q) {
                        return Exists(q) && At(q).piece.kind == PieceKind::Candy && At(q).piece.color == color;
                    };
                    const bool left = same({r, c - 1}) && same({r, c - 2});
                    const bool up = same({r - 1, c}) && same({r - 2, c});
                    cell.piece = Piece{};
                    cell.piece.kind = PieceKind::Candy;
                    cell.piece.color = color;
                    if (!left && !up) break;
                }
                // The id is taken after the colour is settled, so rejected colours use up none.
                if (cell.piece.id == 0) cell.piece.id = NewId();
            }
        if (!ValidMoves().empty()) return;
    }
}

int Board::LimitLeft() const {
    if (level_.limit == LimitType::Moves) return movesLeft_;
    // Rounds up, so 29.3 seconds left shows as 30 and 0 appears only when the time is practically
    // gone. The small subtraction keeps float error from showing 10.00005 as 11.
    return static_cast<int>(std::ceil(std::max(0.0f, timeLeft_) - 1e-4f));
}

void Board::Tick(float seconds) {
    if (level_.limit == LimitType::Time) timeLeft_ = std::max(0.0f, timeLeft_ - seconds);
}

bool Board::CanSwap(Pos a, Pos b) const {
    return Adjacent(a, b) && Exists(a) && Exists(b) && At(a).piece.Movable() && At(b).piece.Movable();
}

// Reads the board as if `a` and `b` had changed places, without touching the cells, which lets
// const methods test a move. Holes and positions off the board give kNoPiece. Passing the same
// cell as `a` and `b` reads the board as it stands.
const Piece& Board::PieceAfterSwap(Pos q, Pos a, Pos b) const {
    if (!Exists(q)) return kNoPiece;
    if (q == a) return At(b).piece;
    if (q == b) return At(a).piece;
    return At(q).piece;
}

// Length of the same-coloured run through `p` after the imagined swap, or 0 if no candy would be
// there. The centre counts once, then both directions are walked: two matches on one side and one
// on the other give 1 + 2 + 1 = 4.
int Board::LineThrough(Pos p, Pos a, Pos b, bool horizontal) const {
    const Piece& centre = PieceAfterSwap(p, a, b);
    if (!centre.IsCandy()) return 0;
    int length = 1;
    for (int dir : {-1, 1})
        for (int k = 1;; ++k) {
            const Pos q = horizontal ? Pos{p.row, p.col + dir * k} : Pos{p.row + dir * k, p.col};
            const Piece& other = PieceAfterSwap(q, a, b);
            if (!other.IsCandy() || other.color != centre.color) break;
            ++length;
        }
    return length;
}

bool Board::IsComboPair(const Piece& x, const Piece& y) const {
    if (x.kind == PieceKind::ColorBomb) return y.IsCandy() || y.kind == PieceKind::ColorBomb;
    // Two colour bombs were already accepted by the line above, so only a candy partner is left to
    // test.
    if (y.kind == PieceKind::ColorBomb) return x.IsCandy();
    return x.IsSpecial() && y.IsSpecial();
}

// A combo pair is valid without any line; otherwise one of the two moved pieces must end up in a
// run of three or more. CanSwap comes first because it makes sure both cells exist before their
// pieces are read.
bool Board::IsValidMove(Pos a, Pos b) const {
    if (!CanSwap(a, b)) return false;
    if (IsComboPair(At(a).piece, At(b).piece)) return true;
    for (Pos p : {a, b})
        if (LineThrough(p, a, b, true) >= 3 || LineThrough(p, a, b, false) >= 3) return true;
    return false;
}

std::vector<Move> Board::ValidMoves() const {
    std::vector<Move> out;
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c)
            for (Pos n : {Pos{r, c + 1}, Pos{r + 1, c}})
                if (IsValidMove({r, c}, n)) out.push_back({{r, c}, n});
    return out;
}

std::optional<Move> Board::FindHint() const {
    std::optional<Move> best;
    int bestSize = 0;
    for (const Move& m : ValidMoves()) {
        // A combo scores 10, which beats a run of five scoring 5. On a tie the first move in scan
        // order wins, because only a larger size replaces the best; with no valid move the result
        // is empty.
        int size = IsComboPair(At(m.from).piece, At(m.to).piece) ? 10 : 0;
        for (Pos p : {m.from, m.to})
            size = std::max({size, LineThrough(p, m.from, m.to, true), LineThrough(p, m.from, m.to, false)});
        if (size > bestSize) {
            bestSize = size;
            best = m;
        }
    }
    return best;
}

// With `p` as both swap cells the imagined swap changes nothing, so this tests the present board.
bool Board::HasMatchAt(Pos p) const { return LineThrough(p, p, p, true) >= 3 || LineThrough(p, p, p, false) >= 3; }

bool Board::HasAnyMatch() const {
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c)
            if (HasMatchAt({r, c})) return true;
    return false;
}

// There are three results. A pair that can't be swapped gives an outcome without steps; a swap
// that makes nothing gives a step there and a step back, with the cells untouched and no move
// spent; a valid one is carried out, costs a move and is resolved.
MoveOutcome Board::Swap(Pos a, Pos b) {
    MoveOutcome out;
    if (!CanSwap(a, b)) return out;
    Step there;
    there.type = StepType::Swap;
    there.moves = {{At(a).piece.id, a, b, At(a).piece}, {At(b).piece.id, b, a, At(b).piece}};
    if (!IsValidMove(a, b)) {
        Step back = there;
        back.type = StepType::SwapBack;
        back.moves = {{At(a).piece.id, b, a, At(a).piece}, {At(b).piece.id, a, b, At(b).piece}};
        out.steps = {there, back};
        return out;
    }
    out.accepted = true;
    out.steps.push_back(there);
    std::swap(Mut(a).piece, Mut(b).piece);
    if (level_.limit == LimitType::Moves) --movesLeft_;
    ++movesMade_;
    // Must be counted before the resolver runs, because the chocolate may be gone afterwards.
    const int chocolatesBefore = ChocolateCount();
    Resolver resolver(*this, out);
    // After the swap the candy the player moved sits on `b`.
    if (IsComboPair(At(b).piece, At(a).piece)) {
        resolver.Combo(a, b);
        resolver.Cascade(std::nullopt);
    } else {
        resolver.Cascade(Move{a, b});
    }
    // Chocolate grows only if this move cleared none and some was there before it. The shuffle
    // check has to come after, since the new chocolate can take away the last valid move.
    if (level_.chocolateSpreads && out.collected.chocolates == 0 && chocolatesBefore > 0) SpreadChocolate(out);
    ShuffleIfStuck(out);
    return out;
}

// `b` matters only for Switch, and ExtraMoves ignores both positions. Bomb needs just an existing
// centre cell, while Hammer refuses empty cells and collectables.
bool Board::CanUseBooster(BoosterType booster, Pos a, Pos b) const {
    switch (booster) {
        case BoosterType::Hammer:
            return Exists(a) && !At(a).piece.empty() && At(a).piece.kind != PieceKind::Collectable;
        case BoosterType::Bomb: return Exists(a);
        case BoosterType::Switch: return CanSwap(a, b);
        case BoosterType::ExtraMoves: return true;
    }
    return false;
}

// Boosters neither spend a move nor count in movesMade_, and chocolate does not spread after them.
// Switch asks only for CanSwap, so it may exchange two pieces that form no line.
MoveOutcome Board::UseBooster(BoosterType booster, Pos a, Pos b) {
    MoveOutcome out;
    if (!CanUseBooster(booster, a, b)) return out;
    out.accepted = true;
    Resolver resolver(*this, out);
    switch (booster) {
        case BoosterType::Hammer:
            resolver.HitCells({a}, std::nullopt, true);
            resolver.Cascade(std::nullopt);
            break;
        case BoosterType::Bomb: {
            std::vector<Pos> square;
            // The square isn't cut off at the edge: for `a` at {0, 0} it begins at {-1, -1}, so
            // HitCells has to accept positions off the board.
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) square.push_back({a.row + dr, a.col + dc});
            resolver.HitCells(square, Effect{EffectType::Blast, a, 1, CandyColor::Red, {}}, false);
            resolver.Cascade(std::nullopt);
            break;
        }
        case BoosterType::Switch: {
            Step there;
            there.type = StepType::Swap;
            there.moves = {{At(a).piece.id, a, b, At(a).piece}, {At(b).piece.id, b, a, At(b).piece}};
            out.steps.push_back(there);
            std::swap(Mut(a).piece, Mut(b).piece);
            if (IsComboPair(At(b).piece, At(a).piece)) {
                resolver.Combo(a, b);
                resolver.Cascade(std::nullopt);
            } else {
                resolver.Cascade(Move{a, b});
            }
            break;
        }
        case BoosterType::ExtraMoves:
            if (level_.limit == LimitType::Moves) movesLeft_ += 5;
            else timeLeft_ += 15.0f;
            // Only the limit changed, not the cells, so the shuffle check is skipped.
            return out;
    }
    ShuffleIfStuck(out);
    return out;
}

// Turns each remaining move into a striped candy, then fires specials until none are left. With a
// time limit the first part is skipped and only the specials already on the board fire.
MoveOutcome Board::PlayBonus() {
    MoveOutcome out;
    out.accepted = true;
    if (level_.limit == LimitType::Moves && movesLeft_ > 0) {
        std::vector<Pos> plain;
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c)
                if (Exists({r, c}) && At({r, c}).piece.kind == PieceKind::Candy) plain.push_back({r, c});
        Step change;
        change.type = StepType::Change;
        for (int k = 0; k < movesLeft_ && !plain.empty(); ++k) {
            const std::size_t i = static_cast<std::size_t>(RandomBelow(static_cast<int>(plain.size())));
            Piece& piece = Mut(plain[i]).piece;
            piece.kind = RandomBelow(2) ? PieceKind::StripedHorizontal : PieceKind::StripedVertical;
            change.born.push_back({plain[i], piece});
            // Removing the cell keeps it from being picked twice. With 5 moves but 3 plain
            // candies, only 3 are changed, and the other 2 moves are lost when movesLeft_ is set
            // to 0.
            plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(i));
        }
        movesLeft_ = 0;
        if (!change.born.empty()) out.steps.push_back(std::move(change));
    }
    Resolver resolver(*this, out);
    // A cascade can leave new specials behind, so they are collected afresh each round; the cap of
    // 40 makes sure the loop ends.
    for (int round = 0; round < 40; ++round) {
        std::vector<Pos> specials;
        for (int r = 0; r < rows_; ++r)
            for (int c = 0; c < cols_; ++c)
                if (Exists({r, c}) && At({r, c}).piece.IsSpecial()) specials.push_back({r, c});
        if (specials.empty()) break;
        resolver.FireAll(specials);
        resolver.Cascade(std::nullopt);
    }
    return out;
}

// Turns one plain candy next to a chocolate into chocolate, or does nothing if there is none. Each
// candidate is listed once, so a candy touching two chocolates is no likelier to be chosen than
// one touching a single chocolate.
void Board::SpreadChocolate(MoveOutcome& out) {
    std::vector<Pos> targets;
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            if (!Exists({r, c}) || At({r, c}).piece.kind != PieceKind::Chocolate) continue;
            for (Pos n : {Pos{r - 1, c}, Pos{r + 1, c}, Pos{r, c - 1}, Pos{r, c + 1}})
                if (Exists(n) && At(n).piece.kind == PieceKind::Candy &&
                    std::find(targets.begin(), targets.end(), n) == targets.end())
                    targets.push_back(n);
        }
    if (targets.empty()) return;
    const Pos p = targets[static_cast<std::size_t>(RandomBelow(static_cast<int>(targets.size())))];
    Step spread;
    spread.type = StepType::Spread;
    // The old piece and its id must be recorded before the cell is overwritten below.
    spread.gone.push_back({At(p).piece.id, p, At(p).piece, false});
    Piece chocolate;
    chocolate.kind = PieceKind::Chocolate;
    chocolate.id = NewId();
    Mut(p).piece = chocolate;
    spread.born.push_back({p, chocolate});
    out.steps.push_back(std::move(spread));
}

// Returns true only if the board was stuck and a new arrangement was found. Candies and colour
// bombs trade places among their own cells while all other pieces stay put. With fewer than three
// such pieces, or after 120 failed tries, it returns false with the board as it was.
bool Board::ShuffleIfStuck(MoveOutcome& out) {
    if (!ValidMoves().empty()) return false;
    std::vector<Pos> spots;
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c)
            if (Exists({r, c}) && (At({r, c}).piece.IsCandy() || At({r, c}).piece.kind == PieceKind::ColorBomb))
                spots.push_back({r, c});
    if (spots.size() < 3) return false;
    std::vector<Cell> before = cells_;
    for (int attempt = 0; attempt < 2 * kShuffleTries; ++attempt) {
        // Each try starts from the original cells, so new colours from a failed try don't carry
        // over.
        cells_ = before;
        std::vector<Piece> pieces;
        for (Pos p : spots) pieces.push_back(At(p).piece);
        // A Fisher-Yates shuffle: with four pieces, i runs 4, 3, 2 and the partner is drawn from
        // 0-3, 0-2 and 0-1.
        for (std::size_t i = pieces.size(); i > 1; --i)
            std::swap(pieces[i - 1], pieces[static_cast<std::size_t>(RandomBelow(static_cast<int>(i)))]);
        // After many tries the plain candies get new colours as well.
        const bool recolour = attempt >= kShuffleTries;
        for (std::size_t i = 0; i < spots.size(); ++i) {
            if (recolour && pieces[i].kind == PieceKind::Candy) pieces[i].color = RandomColor();
            Mut(spots[i]).piece = pieces[i];
        }
        // A good arrangement has no ready-made match, as nothing resolves the board after this,
        // and offers at least one move.
        if (HasAnyMatch() || ValidMoves().empty()) continue;
        Step shuffle;
        shuffle.type = StepType::Shuffle;
        for (Pos p : spots) {
            const Piece& now = At(p).piece;
            for (Pos q : spots)
                if (before[Index(q)].piece.id == now.id) {
                    if (!(q == p)) shuffle.moves.push_back({now.id, q, p, now});
                    if (now.color != before[Index(q)].piece.color) shuffle.born.push_back({p, now});
                }
        }
        out.steps.push_back(std::move(shuffle));
        out.shuffled = true;
        return true;
    }
    cells_ = before;
    return false;
}

int Board::CountOf(PieceKind kind) const {
    int n = 0;
    for (const Cell& c : cells_)
        if (c.exists && c.piece.kind == kind) ++n;
    return n;
}

int Board::ChocolateCount() const { return CountOf(PieceKind::Chocolate); }

std::vector<std::string> Board::Rows() const {
    std::vector<std::string> out;
    for (int r = 0; r < rows_; ++r) {
        std::string row;
        for (int c = 0; c < cols_; ++c) {
            if (c) row += ' ';
            row += At({r, c}).exists ? PieceToken(At({r, c}).piece) : "#";
        }
        out.push_back(row);
    }
    return out;
}

std::vector<std::string> Board::IceRows() const {
    std::vector<std::string> out;
    for (int r = 0; r < rows_; ++r) {
        std::string row;
        for (int c = 0; c < cols_; ++c) {
            if (c) row += ' ';
            const Cell& cell = At({r, c});
            // Ice of two or more layers prints as "I", so deeper ice can't be told apart: layers
            // 0, 1, 3 and then a hole give ". i I #".
            row += !cell.exists ? "#" : cell.ice >= 2 ? "I" : cell.ice == 1 ? "i" : ".";
        }
        out.push_back(row);
    }
    return out;
}

// Overwrites the cell under a fresh id, whatever id the caller passed. Nothing is resolved or
// recorded, so a match made this way stays on the board.
void Board::Place(Pos p, Piece piece) {
    if (!Exists(p)) return;
    piece.id = NewId();
    Mut(p).piece = piece;
}

}  // namespace engine::match3
