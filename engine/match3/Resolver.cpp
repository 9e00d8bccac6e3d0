/*
 * Plays out a move on the board, changing cells at once and recording what happened as steps in
 * the outcome. A clearing step opens with BeginStep, marks pieces, mostly through Hit, and closes
 * with EndStep, which runs queued effects, empties the marked cells, scores them and places new
 * special candies. Gravity then refills the board, and Cascade repeats this until no match and no
 * armed wrapped candy is left. Marking before removing lets matches and effects of one step see
 * the same standing pieces.
 */
#include "engine/match3/Resolver.h"

#include <algorithm>
#include <array>
#include <map>

namespace engine::match3 {
namespace {
constexpr int kMaxSteps = 200;  // a safety net: no real board cascades this long
}

Resolver::Resolver(Board& board, MoveOutcome& out) : b_(board), out_(out) {}

// Has to run before the first Hit or AddEffect of a step: a leftover doomed mark would make Hit
// skip a piece. source_ starts at -1, meaning no effect took the cell.
void Resolver::BeginStep(int chain) {
    const std::size_t n = b_.cells_.size();
    step_ = Step{};
    step_.type = StepType::Clear;
    step_.chain = chain;
    doomed_.assign(n, 0);
    triggered_.assign(n, 0);
    hitThisStep_.assign(n, 0);
    matched_.assign(n, 0);
    source_.assign(n, -1);
    born_.clear();
    pending_.clear();
    effectPoints_.clear();
}

// Keeps step_.effects and effectPoints_ the same length, so the returned index serves both as the
// source given to Hit and as the slot where EndStep totals that effect's points.
int Resolver::AddEffect(Effect e) {
    step_.effects.push_back(std::move(e));
    effectPoints_.push_back(0);
    out_.specialFired = true;
    return static_cast<int>(step_.effects.size()) - 1;
}

bool Resolver::Matchable(Pos p) const { return b_.Exists(p) && b_.At(p).piece.IsCandy(); }

// Collects runs of three or more of one colour, rows first and then columns, and joins runs that
// share a cell. A row of three crossing a column of three comes back as one group of five cells,
// so it is scored once and makes one special candy.
std::vector<Resolver::Group> Resolver::FindGroups() const {
    struct Run {
        bool horizontal;
        std::vector<Pos> cells;
    };
    std::vector<Run> runs;
    for (int pass = 0; pass < 2; ++pass) {
        const bool horizontal = pass == 0;
        const int lines = horizontal ? b_.rows_ : b_.cols_;
        const int length = horizontal ? b_.cols_ : b_.rows_;
        for (int line = 0; line < lines; ++line) {
            int i = 0;
            while (i < length) {
                auto at = [&](int k) { return horizontal ? Pos{line, k} : Pos{k, line}; };
                if (!Matchable(at(i))) {
                    ++i;
                    continue;
                }
                const CandyColor color = b_.At(at(i)).piece.color;
                int e = i;
                while (e + 1 < length && Matchable(at(e + 1)) && b_.At(at(e + 1)).piece.color == color) ++e;
                if (e - i + 1 >= 3) {
                    Run run{horizontal, {}};
                    for (int k = i; k <= e; ++k) run.cells.push_back(at(k));
                    runs.push_back(std::move(run));
                }
                i = e + 1;
            }
        }
    }
    // Runs that share a cell are one group (an L, a T or a cross).
    std::vector<int> parent(runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) parent[i] = static_cast<int>(i);
    auto find = [&](int x) {
        while (parent[x] != x) x = parent[x] = parent[parent[x]];
        return x;
    };
    std::map<std::size_t, int> owner;
    for (std::size_t r = 0; r < runs.size(); ++r)
        for (Pos p : runs[r].cells) {
            // The first run to cover a cell owns it. When a second run reaches the cell, emplace
            // inserts nothing and returns that owner, and the two runs are joined.
            auto [it, fresh] = owner.emplace(b_.Index(p), static_cast<int>(r));
            if (!fresh) parent[find(static_cast<int>(r))] = find(it->second);
        }
    std::map<int, Group> groups;
    std::map<std::size_t, std::array<bool, 2>> inRun;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        Group& g = groups[find(static_cast<int>(r))];
        const Run& run = runs[r];
        g.color = b_.At(run.cells.front()).piece.color;
        (run.horizontal ? g.horizontal : g.vertical) = true;
        if (static_cast<int>(run.cells.size()) > g.longest) {
            g.longest = static_cast<int>(run.cells.size());
            g.longestHorizontal = run.horizontal;
            g.longestCells = run.cells;
        }
        for (Pos p : run.cells) {
            auto& flags = inRun[b_.Index(p)];
            if (!flags[0] && !flags[1]) g.cells.push_back(p);
            flags[run.horizontal ? 0 : 1] = true;
        }
    }
    for (auto& [root, g] : groups)
        for (Pos p : g.cells)
            if (const auto& f = inRun[b_.Index(p)]; f[0] && f[1]) g.crossings.push_back(p);
    std::vector<Group> out;
    for (auto& [root, g] : groups) out.push_back(std::move(g));
    return out;
}

// Picks the special candy by shape and marks the cells through Hit, so special candies inside the
// match go off too. The new piece waits in born_ until EndStep has emptied its cell.
void Resolver::ClearGroup(const Group& g, const std::optional<Move>& swap) {
    auto contains = [](const std::vector<Pos>& cells, Pos p) {
        return std::find(cells.begin(), cells.end(), p) != cells.end();
    };
    // Where the player's swap put a candy is where its special candy appears.
    auto preferred = [&](const std::vector<Pos>& among) -> std::optional<Pos> {
        if (!swap) return std::nullopt;
        if (contains(among, swap->to)) return swap->to;
        if (contains(among, swap->from)) return swap->from;
        return std::nullopt;
    };
    const int size = static_cast<int>(g.cells.size());
    Piece made;
    made.color = g.color;
    std::optional<Pos> where;
    int points = Scoring::kMatch3 + (size - 3) * Scoring::kExtraCandy;
    // Tested before the crossing case, so a line of five with a column of three through it still
    // makes a colour bomb. Its seven cells score kMatch5 plus two kExtraCandy.
    if (g.longest >= 5) {
        made.kind = PieceKind::ColorBomb;
        where = preferred(g.longestCells).value_or(g.longestCells[g.longestCells.size() / 2]);
        points = Scoring::kMatch5 + (size - 5) * Scoring::kExtraCandy;
    } else if (g.horizontal && g.vertical) {
        made.kind = PieceKind::Wrapped;
        where = preferred(g.cells).value_or(g.crossings.empty() ? g.cells.front() : g.crossings.front());
        points = Scoring::kMatchLT + std::max(0, size - 5) * Scoring::kExtraCandy;
    } else if (g.longest == 4) {
        // Stripes run across the match: a row of four clears a column when it goes off.
        made.kind = g.longestHorizontal ? PieceKind::StripedVertical : PieceKind::StripedHorizontal;
        where = preferred(g.longestCells).value_or(g.longestCells[1]);
        points = Scoring::kMatch4;
    }
    float rowSum = 0, colSum = 0;
    for (Pos p : g.cells) {
        matched_[b_.Index(p)] = 1;
        rowSum += static_cast<float>(p.row);
        colSum += static_cast<float>(p.col);
        Hit(p, Cause::Match, -1);
    }
    if (where) {
        born_.push_back({*where, made});
        out_.specialMade = true;
    }
    points *= std::max(1, chain_);
    out_.collected.score += points;
    // The pop sits at the average position: a match over columns 2 to 5 shows at column 3.5.
    step_.pops.push_back({rowSum / static_cast<float>(size), colSum / static_cast<float>(size), points, g.color, true});
}

// Marks a piece instead of removing it, and queues the effect of a special candy. Empty cells and
// pieces already doomed are ignored, so overlapping effects cannot take or count a piece twice.
void Resolver::Hit(Pos p, Cause cause, int source) {
    if (!b_.Exists(p)) return;
    const std::size_t i = b_.Index(p);
    Piece& piece = b_.Mut(p).piece;
    if (piece.empty() || doomed_[i]) return;
    auto doom = [&] {
        doomed_[i] = 1;
        // The first hit to doom a piece decides who gets its points: an effect's index is stored,
        // while a match leaves -1.
        if (cause == Cause::Effect && source_[i] < 0) source_[i] = source;
    };
    switch (piece.kind) {
        case PieceKind::None:
        case PieceKind::Collectable: return;  // collectables leave only at the bottom
        case PieceKind::Block:
            if (hitThisStep_[i]) return;
            // A block loses one hit per step however many matched cells or effects touch it: with
            // 2 hits and two matched neighbours it goes to 1.
            hitThisStep_[i] = 1;
            if (--piece.hits > 0) {
                step_.hits.push_back({piece.id, p, piece.hits});
                return;
            }
            doom();
            return;
        case PieceKind::Chocolate:
        case PieceKind::Candy: doom(); return;
        case PieceKind::Wrapped:
            if (!piece.armed) {
                // The first blast leaves it standing, armed for a second one after the fall.
                if (triggered_[i]) return;
                // Lets it blast once in this step; further hits do nothing. EndStep then arms it,
                // and Cascade finds it after the fall.
                triggered_[i] = 1;
                Activate(p, piece, source);
                return;
            }
            doom();
            Activate(p, piece, source);
            return;
        case PieceKind::StripedHorizontal:
        case PieceKind::StripedVertical:
        case PieceKind::ColorBomb:
            // Doomed before it is queued, so when its own effect passes over this cell the hit is
            // dropped and it does not fire again.
            doom();
            Activate(p, piece, source);
            return;
    }
}

void Resolver::Activate(Pos p, const Piece& piece, int source) { pending_.push_back({p, piece, source}); }

CandyColor Resolver::SweepColor() const {
    // The colour most candies still standing have (the first of those in the level's order).
    std::array<int, kColorCount> counts{};
    // Doomed candies are left out, so a bomb set off by another effect chooses among those that
    // would otherwise remain.
    for (std::size_t i = 0; i < b_.cells_.size(); ++i)
        if (!doomed_[i] && b_.cells_[i].exists && b_.cells_[i].piece.IsCandy())
            ++counts[static_cast<std::size_t>(b_.cells_[i].piece.color)];
    CandyColor best = b_.level_.colors.front();
    for (CandyColor c : b_.level_.colors)
        if (counts[static_cast<std::size_t>(c)] > counts[static_cast<std::size_t>(best)]) best = c;
    return best;
}

void Resolver::HitSweep(CandyColor color, Pos at) {
    Effect e{EffectType::ColorSweep, at, 0, color, {}};
    for (int r = 0; r < b_.rows_; ++r)
        for (int c = 0; c < b_.cols_; ++c) {
            const Pos q{r, c};
            if (b_.Exists(q) && b_.At(q).piece.IsCandy() && b_.At(q).piece.color == color) e.targets.push_back(q);
        }
    const std::vector<Pos> targets = e.targets;
    const int index = AddEffect(std::move(e));
    for (Pos q : targets) Hit(q, Cause::Effect, index);
}

// Hits made here can add to the queue while it is being worked off. It still ends, because a cell
// is queued at most once per step: a piece that fires is marked doomed, or triggered for a wrapped
// candy's first blast.
void Resolver::RunActivations() {
    while (!pending_.empty()) {
        const Activation a = pending_.front();
        pending_.pop_front();
        switch (a.piece.kind) {
            case PieceKind::StripedHorizontal: {
                const int e = AddEffect({EffectType::Row, a.at, 0, a.piece.color, {}});
                for (int c = 0; c < b_.cols_; ++c) Hit({a.at.row, c}, Cause::Effect, e);
                break;
            }
            case PieceKind::StripedVertical: {
                const int e = AddEffect({EffectType::Column, a.at, 0, a.piece.color, {}});
                for (int r = 0; r < b_.rows_; ++r) Hit({r, a.at.col}, Cause::Effect, e);
                break;
            }
            case PieceKind::Wrapped: {
                const int e = AddEffect({EffectType::Blast, a.at, 1, a.piece.color, {}});
                for (int dr = -1; dr <= 1; ++dr)
                    for (int dc = -1; dc <= 1; ++dc)
                        if (dr || dc) Hit({a.at.row + dr, a.at.col + dc}, Cause::Effect, e);
                break;
            }
            case PieceKind::ColorBomb: HitSweep(SweepColor(), a.at); break;
            default: break;
        }
    }
}

// Turns the marks into changes. Effects and the hits beside matches come first, so doomed_ is
// complete before cells are emptied in one pass; new special candies come last because their cells
// are occupied until then.
void Resolver::EndStep() {
    RunActivations();
    // Blocks and chocolate next to a match take a hit.
    for (int r = 0; r < b_.rows_; ++r)
        for (int c = 0; c < b_.cols_; ++c) {
            if (!matched_[b_.Index({r, c})]) continue;
            for (Pos n : {Pos{r - 1, c}, Pos{r + 1, c}, Pos{r, c - 1}, Pos{r, c + 1}})
                if (b_.Exists(n) && b_.At(n).piece.Static()) Hit(n, Cause::Match, -1);
        }
    RunActivations();
    const int chain = std::max(1, chain_);
    Collected& got = out_.collected;
    for (int r = 0; r < b_.rows_; ++r)
        for (int c = 0; c < b_.cols_; ++c) {
            const Pos p{r, c};
            const std::size_t i = b_.Index(p);
            Cell& cell = b_.Mut(p);
            // A wrapped candy that blasted once stays and is listed in born with its old id, so a
            // view can change its look. Its cell is not cleared, so ice beneath it keeps its
            // layers.
            if (triggered_[i] && !doomed_[i]) {
                cell.piece.armed = true;
                step_.born.push_back({p, cell.piece});
            }
            if (!doomed_[i]) continue;
            const Piece piece = cell.piece;
            step_.gone.push_back({piece.id, p, piece, false});
            int points = 0;
            if (piece.IsCandy()) {
                ++got.candies[static_cast<std::size_t>(piece.color)];
                // Matched candies were already paid for as a group in ClearGroup.
                if (!matched_[i]) points += Scoring::kEffectCandy;
            } else if (piece.kind == PieceKind::Chocolate) {
                ++got.chocolates;
                points += Scoring::kChocolate;
            } else if (piece.kind == PieceKind::Block) {
                ++got.blocks[static_cast<std::size_t>(piece.block)];
                points += Scoring::kBlock;
            }
            if (cell.ice > 0) {
                --cell.ice;
                ++got.elements[static_cast<std::size_t>(ElementType::Ice)];
                step_.ice.push_back({p, cell.ice});
                points += Scoring::kIce;
            }
            cell.piece = Piece{};
            points *= chain;
            got.score += points;
            // What an effect takes adds up to one pop at its centre: a row clearing eight candies
            // shows one total, not eight numbers.
            if (source_[i] >= 0) effectPoints_[static_cast<std::size_t>(source_[i])] += points;
            else if (points > 0)
                step_.pops.push_back({static_cast<float>(r), static_cast<float>(c), points, piece.color, false});
        }
    for (std::size_t e = 0; e < effectPoints_.size(); ++e)
        if (effectPoints_[e] > 0) {
            const Effect& fx = step_.effects[e];
            step_.pops.push_back({static_cast<float>(fx.at.row), static_cast<float>(fx.at.col), effectPoints_[e],
                                  fx.color, fx.type != EffectType::ColorSweep && fx.type != EffectType::Board});
        }
    for (auto& [p, piece] : born_) {
        Cell& cell = b_.Mut(p);
        if (!cell.piece.empty()) continue;  // a wrapped candy still standing there keeps its cell
        cell.piece = piece;
        cell.piece.id = b_.NewId();
        step_.born.push_back({p, cell.piece});
    }
    out_.steps.push_back(std::move(step_));
    step_ = Step{};
}

// Replaces the pair's separate effects with a joint one, then settles the board. chain_ is left at
// 1, so a Cascade that follows counts its first step as 2.
void Resolver::Combo(Pos a, Pos b) {
    chain_ = 1;
    BeginStep(chain_);
    out_.chains = std::max(out_.chains, 1);
    Piece pa = b_.At(a).piece, pb = b_.At(b).piece;
    // `b` is where the moved candy landed: the combination goes off there.
    auto doomOnly = [&](Pos p) {
        // Marks the piece without queueing it, so its usual effect does not fire on top of the
        // combined one.
        doomed_[b_.Index(p)] = 1;
        out_.specialFired = true;
    };
    const bool bombA = pa.kind == PieceKind::ColorBomb, bombB = pb.kind == PieceKind::ColorBomb;
    if (bombA && bombB) {
        doomOnly(a);
        doomOnly(b);
        const int e = AddEffect({EffectType::Board, b, 0, CandyColor::Red, {}});
        for (int r = 0; r < b_.rows_; ++r)
            for (int c = 0; c < b_.cols_; ++c) Hit({r, c}, Cause::Effect, e);
    } else if (bombA || bombB) {
        const Pos bombAt = bombA ? a : b, otherAt = bombA ? b : a;
        const Piece other = bombA ? pb : pa;
        doomOnly(bombAt);
        if (other.kind == PieceKind::StripedHorizontal || other.kind == PieceKind::StripedVertical ||
            other.kind == PieceKind::Wrapped) {
            // Every candy of the partner's colour turns into the partner's kind first, then all go off.
            Step change;
            change.type = StepType::Change;
            for (int r = 0; r < b_.rows_; ++r)
                for (int c = 0; c < b_.cols_; ++c) {
                    Piece& q = b_.Mut({r, c}).piece;
                    if (!b_.Exists({r, c}) || q.kind != PieceKind::Candy || q.color != other.color) continue;
                    q.kind = other.kind == PieceKind::Wrapped
                                 ? PieceKind::Wrapped
                                 : (b_.RandomBelow(2) ? PieceKind::StripedHorizontal : PieceKind::StripedVertical);
                    change.born.push_back({{r, c}, q});
                }
            // Goes to the outcome ahead of step_, which EndStep adds later, so a view shows the
            // change before the clearing.
            out_.steps.push_back(std::move(change));
        }
        HitSweep(other.color, bombAt);
        // The sweep is still the last effect, since hits only queue activations. If it already
        // reached the partner, this hit changes nothing.
        Hit(otherAt, Cause::Effect, static_cast<int>(step_.effects.size()) - 1);
    } else {
        // Bombs are handled above, so a piece that is not wrapped is taken as striped; this relies
        // on both being special.
        const bool stripedA = pa.kind != PieceKind::Wrapped, stripedB = pb.kind != PieceKind::Wrapped;
        doomOnly(a);
        doomOnly(b);
        if (stripedA && stripedB) {
            const int row = AddEffect({EffectType::Row, b, 0, pb.color, {}});
            const int col = AddEffect({EffectType::Column, b, 0, pb.color, {}});
            for (int c = 0; c < b_.cols_; ++c) Hit({b.row, c}, Cause::Effect, row);
            for (int r = 0; r < b_.rows_; ++r) Hit({r, b.col}, Cause::Effect, col);
        } else if (stripedA != stripedB) {
            // A striped and a wrapped candy: three rows and three columns.
            for (int d = -1; d <= 1; ++d) {
                // With b at row 4, column 3 this covers rows 3 to 5 and columns 2 to 4. Where
                // lines cross, the first hit takes the piece and its points.
                const int row = AddEffect({EffectType::Row, {b.row + d, b.col}, 0, pb.color, {}});
                const int col = AddEffect({EffectType::Column, {b.row, b.col + d}, 0, pb.color, {}});
                for (int c = 0; c < b_.cols_; ++c) Hit({b.row + d, c}, Cause::Effect, row);
                for (int r = 0; r < b_.rows_; ++r) Hit({r, b.col + d}, Cause::Effect, col);
            }
        } else {
            const int e = AddEffect({EffectType::Blast, b, 2, pb.color, {}});
            for (int dr = -2; dr <= 2; ++dr)
                for (int dc = -2; dc <= 2; ++dc) Hit({b.row + dr, b.col + dc}, Cause::Effect, e);
        }
    }
    EndStep();
    Gravity();
}

void Resolver::HitCells(const std::vector<Pos>& cells, const std::optional<Effect>& effect, bool breakBlocks) {
    chain_ = 1;
    BeginStep(chain_);
    const int e = effect ? AddEffect(*effect) : -1;
    for (Pos p : cells) {
        if (!b_.Exists(p)) continue;
        Piece& piece = b_.Mut(p).piece;
        // Hit takes off a single hit, so lowering the count to 1 first makes a block with 3 left
        // break now.
        if (breakBlocks && piece.kind == PieceKind::Block) piece.hits = 1;
        Hit(p, Cause::Effect, e);
    }
    EndStep();
    Gravity();
}

// Hits whatever stands on the listed cells, so a plain candy among them would simply be cleared.
void Resolver::FireAll(const std::vector<Pos>& cells) { HitCells(cells, std::nullopt, false); }

// The first round reads the board as it stands. Each round clears the matches and armed wrapped
// candies it finds in one step, then lets gravity run, which may line up new matches for the next.
void Resolver::Cascade(const std::optional<Move>& swap) {
    bool first = true;
    for (int guard = 0; guard < kMaxSteps; ++guard) {
        // Gathered before this round's hits, so a wrapped candy giving its first blast now waits
        // for the next round to fire again.
        std::vector<Pos> armed;
        for (int r = 0; r < b_.rows_; ++r)
            for (int c = 0; c < b_.cols_; ++c)
                if (b_.Exists({r, c}) && b_.At({r, c}).piece.kind == PieceKind::Wrapped && b_.At({r, c}).piece.armed)
                    armed.push_back({r, c});
        const std::vector<Group> groups = FindGroups();
        if (groups.empty() && armed.empty()) break;
        // A fresh resolver starts at 0, so the first round is 1; after Combo or HitCells it is 2.
        // Points are multiplied by this number.
        ++chain_;
        BeginStep(chain_);
        if (!groups.empty()) out_.chains = std::max(out_.chains, chain_);
        for (const Group& g : groups) ClearGroup(g, first ? swap : std::nullopt);
        for (Pos p : armed) Hit(p, Cause::Effect, -1);
        EndStep();
        Gravity();
        first = false;
    }
}

// ---- gravity ---------------------------------------------------------------------------------

void Resolver::Record(Step& fall, const Piece& piece, Pos from, Pos to) {
    // A piece that falls and then slides keeps one entry: row 2 to 4, then on to row 5 in the next
    // column, is stored as row 2 to row 5.
    for (PieceMove& m : fall.moves)
        if (m.id == piece.id) {
            m.to = to;
            return;
        }
    fall.moves.push_back({piece.id, from, to, piece});
}

// Collectables go first, in the level's order, and a random candy comes when none is due. With
// onBoard at 1, a second collectable of that kind waits until the first has left the board, and
// none comes once total have dropped.
Piece Resolver::DropIn() {
    Piece p;
    for (const CollectableSpawn& s : b_.level_.collectables) {
        const std::size_t k = static_cast<std::size_t>(s.kind);
        int onBoard = 0;
        for (const Cell& c : b_.cells_)
            if (c.exists && c.piece.kind == PieceKind::Collectable && c.piece.collectable == s.kind) ++onBoard;
        if (onBoard < s.onBoard && b_.collectablesDropped_[k] < s.total) {
            ++b_.collectablesDropped_[k];
            p.kind = PieceKind::Collectable;
            p.collectable = s.kind;
            p.id = b_.NewId();
            return p;
        }
    }
    p.kind = PieceKind::Candy;
    p.color = b_.RandomColor();
    p.id = b_.NewId();
    return p;
}

// Drops pieces straight down. Pieces that stay put cut a column into stretches: the top one is
// filled with new pieces, while gaps below a fixed piece stay empty for SlideDiagonally. Missing
// cells are skipped, so pieces fall past them.
bool Resolver::Compact(Step& fall) {
    bool changed = false;
    for (int c = 0; c < b_.cols_; ++c) {
        int r = b_.rows_ - 1;
        while (r >= 0) {
            // One stretch of the column, from r up to the next piece that stays put (or the top).
            std::vector<int> cellsBottomUp;
            int top = r;
            while (top >= 0) {
                const Cell& cell = b_.At({top, c});
                if (cell.exists && cell.piece.Static()) break;
                if (cell.exists) cellsBottomUp.push_back(top);
                --top;
            }
            const bool open = top < 0;  // nothing stays put above: new pieces drop in
            std::size_t write = 0;
            for (int row : cellsBottomUp) {
                Cell& cell = b_.Mut({row, c});
                if (cell.piece.empty()) continue;
                // With rows 5, 4 and 3 listed and row 4 empty, row 5 stays and the piece in row 3
                // goes to row 4.
                const int to = cellsBottomUp[write++];
                if (to != row) {
                    Cell& dest = b_.Mut({to, c});
                    dest.piece = cell.piece;
                    cell.piece = Piece{};
                    Record(fall, dest.piece, {row, c}, {to, c});
                    changed = true;
                }
            }
            if (open) {
                int above = -1;
                // The cells from write on are empty. Each new piece is on the board before DropIn
                // runs again, so its count of collectables is current.
                for (std::size_t k = write; k < cellsBottomUp.size(); ++k) {
                    Cell& dest = b_.Mut({cellsBottomUp[k], c});
                    dest.piece = DropIn();
                    fall.moves.push_back({dest.piece.id, {above--, c}, {cellsBottomUp[k], c}, dest.piece});
                    changed = true;
                }
            }
            r = top - 1;
        }
    }
    return changed;
}

// Makes at most one slide per call, so Gravity can compact in between and straight falls come
// first. It counts on Compact having run: the gaps left then lie below a fixed piece. Lower rows
// are tried first, and the upper left neighbour before the upper right.
bool Resolver::SlideDiagonally(Step& fall) {
    for (int r = b_.rows_ - 1; r > 0; --r)
        for (int c = 0; c < b_.cols_; ++c) {
            const Pos p{r, c};
            if (!b_.Exists(p) || !b_.At(p).piece.empty()) continue;
            for (int dc : {-1, 1}) {
                const Pos from{r - 1, c + dc};
                if (!b_.Exists(from) || !b_.At(from).piece.Movable()) continue;
                Cell& dest = b_.Mut(p);
                dest.piece = b_.At(from).piece;
                b_.Mut(from).piece = Piece{};
                Record(fall, dest.piece, from, p);
                return true;
            }
        }
    return false;
}

bool Resolver::CollectAtBottom() {
    Step collect;
    collect.type = StepType::Clear;
    for (int c = 0; c < b_.cols_; ++c) {
        int bottom = -1;
        for (int r = b_.rows_ - 1; r >= 0; --r)
            if (b_.At({r, c}).exists) {
                bottom = r;
                break;
            }
        if (bottom < 0) continue;
        Cell& cell = b_.Mut({bottom, c});
        if (cell.piece.kind != PieceKind::Collectable) continue;
        collect.gone.push_back({cell.piece.id, {bottom, c}, cell.piece, true});
        ++out_.collected.collectables[static_cast<std::size_t>(cell.piece.collectable)];
        const int points = Scoring::kCollectable * std::max(1, chain_);
        out_.collected.score += points;
        collect.pops.push_back({static_cast<float>(bottom), static_cast<float>(c), points, CandyColor::Red, false});
        // Leaves a gap at the bottom, which is why Gravity goes round again when this method
        // returns true.
        cell.piece = Piece{};
    }
    if (collect.gone.empty()) return false;
    out_.steps.push_back(std::move(collect));
    return true;
}

// Settles the board, then collects, and repeats until a round collects nothing. The falls and
// slides of a round share one Fall step, where Record gives each piece a single move.
void Resolver::Gravity() {
    for (int guard = 0; guard < kMaxSteps; ++guard) {
        Step fall;
        fall.type = StepType::Fall;
        bool any = Compact(fall);
        // The cap on slides grows with the board: 9 by 9 allows 324.
        for (int slides = 0; slides < b_.rows_ * b_.cols_ * 4 && SlideDiagonally(fall); ++slides) {
            Compact(fall);
            any = true;
        }
        if (any) out_.steps.push_back(std::move(fall));
        if (!CollectAtBottom()) return;
    }
}

}  // namespace engine::match3
