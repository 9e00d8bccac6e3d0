// Playing a move's steps on the board view, one after the other: each step starts its pieces'
// tracks and effects on the view's clock and says how long it takes; when the last has run,
// every piece is set straight from the board and the owner hears that all is still.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/minigames/match3/kit/BoardView.h"
#include "game/ui/UiKit.h"

namespace game::match3kit {
namespace {
using namespace engine::match3;
using What = Track::What;

// Seconds on the view's clock, which Update advances by frame time multiplied by speed, so a
// higher speed shortens every step alike.
constexpr double kSwap = 0.18, kClear = 0.3, kSpread = 0.32, kChange = 0.3, kShuffle = 0.45;

// Board positions are held as (row, col) in cell units, so the first component grows downwards and
// the second to the right. Sizes are the other way about, (width, height).
glm::vec2 At(Pos p) { return {static_cast<float>(p.row), static_cast<float>(p.col)}; }

engine::Color Shade(CandyColor c) {
    static constexpr std::array<engine::Color, kColorCount> light = {{{1.0f, 0.42f, 0.42f, 1},
                                                                      {1.0f, 0.71f, 0.36f, 1},
                                                                      {1.0f, 0.91f, 0.4f, 1},
                                                                      {0.55f, 0.89f, 0.44f, 1},
                                                                      {0.44f, 0.76f, 1.0f, 1},
                                                                      {0.81f, 0.61f, 1.0f, 1}}};
    // The colour is used as an index with no range check, so it must be a real candy colour.
    // PlayClear asks IsCandy() and ScorePopup asks hasColor before coming here.
    return light[static_cast<std::size_t>(c)];
}
}  // namespace

// Steps join the queue behind any still being played, so a second outcome waits its turn. An
// outcome with no steps returns at once and does not lead to onSettled.
void BoardView::Play(const MoveOutcome& out) {
    if (out.steps.empty()) return;
    for (const Step& s : out.steps) cues_.push_back({s});
    if (!busy_) {
        // Set before the first step starts, because StartNextStep may finish the whole queue in
        // this call and clear the flag again.
        busy_ = true;
        stepEnds_ = clock_;
        StartNextStep();
    }
}

// Plays queued steps until one takes time, then returns; Update calls again once the clock reaches
// stepEnds_. Steps with a duration of 0 run together in the same call. With the queue empty, the
// view settles.
void BoardView::StartNextStep() {
    while (!cues_.empty()) {
        // The cue is moved out and removed before it plays, so the step stays valid even if a
        // callback reached from PlayStep changes the queue.
        const Cue cue = std::move(cues_.front());
        cues_.pop_front();
        const double duration = PlayStep(cue.step);
        stepEnds_ = clock_ + duration;
        if (duration > 0) return;
    }
    if (clock_ < stepEnds_) return;
    // The order matters: onSettled comes last, so the owner finds the view no longer busy and
    // every piece in its place, and may start the next move from inside the callback.
    busy_ = false;
    Reconcile();
    if (onSettled) onSettled();
}

// Starts the step's tracks and returns how many seconds the next step must wait. A type with no
// case here returns 0 and is passed over at once.
double BoardView::PlayStep(const Step& step) {
    switch (step.type) {
        case StepType::Swap:
        case StepType::SwapBack: return PlaySwap(step);
        case StepType::Clear: return PlayClear(step);
        case StepType::Fall: return PlayFall(step);
        // The old pieces shrink over the first 0.192 s and the new ones grow from 0.128 s to 0.32
        // s, so the two overlap by 0.064 s.
        case StepType::Spread: {
            for (const PieceGone& g : step.gone)
                if (auto it = visuals_.find(g.id); it != visuals_.end()) {
                    it->second.Animate(What::Scale, 1, 0, clock_, kSpread * 0.6, engine::Ease::QuadIn);
                    it->second.dieAt = clock_ + kSpread * 0.6;
                }
            for (const PieceBorn& b : step.born) {
                Visual& v = ShowPiece(b.piece, At(b.at));
                // The growing track starts 0.128 s from now, so the scale is set to 0 by hand to
                // keep the piece from showing at full size until then.
                v.scale = 0;
                v.Animate(What::Scale, 0, 1, clock_ + kSpread * 0.4, kSpread * 0.6, engine::Ease::BackOut);
            }
            return kSpread;
        }
        case StepType::Change: Sound("Match3Special"); return PlayChange(step, kChange);
        case StepType::Shuffle: return PlayShuffle(step);
    }
    return 0;
}

// Serves both the swap and its return: the step's own from and to give the direction, and just the
// sound differs. A move whose piece has no visual is skipped.
double BoardView::PlaySwap(const Step& step) {
    Sound(step.type == StepType::Swap ? "Match3Swap" : "Match3Invalid");
    for (const PieceMove& m : step.moves)
        if (auto it = visuals_.find(m.id); it != visuals_.end())
            it->second.Animate(What::Position, At(m.from), At(m.to), clock_, kSwap, engine::Ease::QuadInOut);
    return kSwap;
}

double BoardView::PlayClear(const Step& step) {
    if (step.chain >= 2 && onChain) onChain(step.chain);
    // A blast or whole-board effect adds the explosion to the special sound, since any effect at
    // all also asks for "Match3Special".
    const bool blast = std::any_of(step.effects.begin(), step.effects.end(), [](const Effect& e) {
        return e.type == EffectType::Blast || e.type == EffectType::Board;
    });
    const bool collected =
        std::any_of(step.gone.begin(), step.gone.end(), [](const PieceGone& g) { return g.collected; });
    if (blast) Sound("Match3Explode");
    if (!step.effects.empty() || !step.born.empty()) Sound("Match3Special");
    // The plain match or cascade sound is left for clears with no effects and nothing collected. A
    // match that makes a special candy without effects therefore plays both the special and the
    // match sound.
    if (collected) Sound("Match3Collect");
    else if (step.effects.empty()) Sound(step.chain >= 2 ? "Match3Cascade" : "Match3Match");

    for (const Effect& e : step.effects) Flash(e);
    // This loop must run before the one over step.born, which reads dieAt to tell a piece that
    // stays from one that is going.
    for (const PieceGone& g : step.gone) {
        auto it = visuals_.find(g.id);
        if (it == visuals_.end()) continue;
        Visual& v = it->second;
        if (g.collected) {
            // Taken at the bottom: it sinks out of the board.
            v.Animate(What::Position, v.at, v.at + glm::vec2(0.8f, 0), clock_, kClear, engine::Ease::QuadIn);
            v.Animate(What::Alpha, 1, 0, clock_, kClear, engine::Ease::QuadIn);
            v.dieAt = clock_ + kClear;
            continue;
        }
        // The piece swells for 0.08 s, shrinks to nothing by 0.24 s and has faded by the same
        // moment. It is due for removal at 0.25 s, inside the 0.3 s of the step.
        v.Animate(What::Scale, 1, 1.25f, clock_, 0.08, engine::Ease::QuadOut);
        v.Animate(What::Scale, 1.25f, 0, clock_ + 0.08, 0.16, engine::Ease::QuadIn);
        v.Animate(What::Alpha, 1, 0, clock_ + 0.1, 0.14);
        v.dieAt = clock_ + 0.25;
        Burst(At(g.at), g.piece.IsCandy() ? Shade(g.piece.color) : engine::Color{0.85f, 0.7f, 0.55f, 1});
    }
    for (const BlockHit& h : step.hits)
        if (auto it = visuals_.find(h.id); it != visuals_.end()) {
            // A hit carries just the id and the hits left, so a stand-alone crate piece is filled
            // in for SetLook. With 1 hit left, SetLook shows the crack.
            Piece cracked;
            cracked.kind = PieceKind::Block;
            cracked.block = SpecialBlockType::Crate;
            cracked.hits = static_cast<std::int8_t>(h.hitsLeft);
            SetLook(it->second, cracked);
            it->second.Animate(What::Turn, -12, 0, clock_, 0.25, engine::Ease::ElasticOut);
        }
    for (const IceChange& i : step.ice) ShowIce(i.at, i.layers);
    for (const PieceBorn& b : step.born) {
        auto it = visuals_.find(b.piece.id);
        // A visual with this id and a negative dieAt is still in play, so it is restyled where it
        // stands instead of being built again.
        if (it != visuals_.end() && it->second.dieAt < 0) {
            // A wrapped candy that blasted once, now armed.
            SetLook(it->second, b.piece);
            it->second.Animate(What::Scale, 1.3f, 1, clock_, 0.25, engine::Ease::BackOut);
            continue;
        }
        Visual& v = ShowPiece(b.piece, At(b.at));
        // Hidden until its track starts at 0.12 s, which leaves the cleared pieces time to shrink.
        // It is full size at 0.32 s, just after the next step may have begun.
        v.scale = 0;
        v.Animate(What::Scale, 0, 1, clock_ + 0.12, 0.2, engine::Ease::BackOut);
    }
    for (const ScorePop& p : step.pops) ScorePopup(p);
    return kClear;
}

// The step lasts as long as its longest fall. With no moves it returns 0 and the next step starts
// in the same call.
double BoardView::PlayFall(const Step& step) {
    double longest = 0;
    for (const PieceMove& m : step.moves) {
        const float distance = glm::length(At(m.to) - At(m.from));
        // Longer falls take more time, but less per cell: 1 row takes 0.175 s, 4 rows take 0.34 s,
        // and 10 rows would take 0.67 s but are held to 0.65 s.
        const double duration = std::min(0.65, 0.12 + 0.055 * distance);
        longest = std::max(longest, duration);
        auto it = visuals_.find(m.id);
        // A piece without a visual is new to the screen: it is built at the place its fall starts
        // from, using the piece carried by the move.
        Visual* v = it != visuals_.end() ? &it->second : &ShowPiece(m.piece, At(m.from));
        v->Animate(What::Position, At(m.from), At(m.to), clock_, duration, engine::Ease::BounceOut);
    }
    return longest;
}

// Shared by Change steps and shuffles, which pass their own duration. A known id keeps its widget
// and gets a new picture; an unknown one is built first.
double BoardView::PlayChange(const Step& step, double duration) {
    for (const PieceBorn& b : step.born) {
        auto it = visuals_.find(b.piece.id);
        Visual& v = it != visuals_.end() ? it->second : ShowPiece(b.piece, At(b.at));
        SetLook(v, b.piece);
        v.Animate(What::Scale, 1.35f, 1, clock_, duration, engine::Ease::BackOut);
    }
    return duration;
}

double BoardView::PlayShuffle(const Step& step) {
    Sound("Match3Shuffle");
    if (onNotice) onNotice("Shuffle!");
    for (const PieceMove& m : step.moves)
        if (auto it = visuals_.find(m.id); it != visuals_.end()) {
            it->second.Animate(What::Position, At(m.from), At(m.to), clock_, kShuffle, engine::Ease::CubicInOut);
            // One full turn ends at the same angle as it began, so the piece lands upright.
            it->second.Animate(What::Turn, 0, 360, clock_, kShuffle, engine::Ease::CubicInOut);
        }
    // Pieces that also change in the shuffle do so over the same 0.45 s; the returned duration is
    // the same, so it can be ignored.
    PlayChange(step, kShuffle);
    return kShuffle;
}

// ---- effects ----------------------------------------------------------------------------------

Visual& BoardView::Transient(const std::string& name, const std::string& picture, engine::Color color, glm::vec2 at,
                             glm::vec2 size, double life) {
    // Makes a short-lived widget in the effects layer, with its position and size in cell units
    // like a piece. An empty picture name gives a bare node, which ScorePopup fills with labels.
    engine::GameObject* go = game::ui::Node(*engine::World::Current(), name, effects_->transform());
    engine::RectTransform* rt = game::ui::Rect(go);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->pivot = {0.5f, 0.5f};
    // The returned reference points into this vector, and adding another element may move them
    // all. Callers must finish with one effect before making the next, as Flash does with its ring
    // before the targets.
    transients_.emplace_back();
    Visual& v = transients_.back();
    v.go = go;
    if (!picture.empty()) {
        auto* image = go->AddComponent<engine::Image>();
        image->sprite = game::ui::Picture(picture, picture == "ui/pill" ? 20.0f : 0.0f, 64);
        image->type = picture == "ui/pill" ? engine::Image::Type::Sliced : engine::Image::Type::Simple;
        image->color = color;
        image->raycastTarget = false;
        v.image = image;
        // The tint's own alpha, 0.8 for a line flash, is kept apart because the Alpha tracks run
        // from 1 to 0 whatever the colour.
        v.baseAlpha = color.a;
    }
    v.at = at;
    v.size = size;
    // Needs a real end time: LateUpdate compares it with the clock directly, without the negative
    // "stays" value that pieces use.
    v.dieAt = clock_ + life;
    return v;
}

void BoardView::Burst(glm::vec2 at, engine::Color color) {
    // A few sparks fly out of a piece as it goes.
    static constexpr glm::vec2 directions[] = {{-0.7f, -0.6f}, {-0.7f, 0.6f}, {0.6f, -0.7f}, {0.6f, 0.7f}};
    // Each channel goes halfway to white, so 0.42 becomes 0.71 and the spark stands out from the
    // candy it leaves.
    const engine::Color bright{0.5f + 0.5f * color.r, 0.5f + 0.5f * color.g, 0.5f + 0.5f * color.b, 1};
    for (const glm::vec2 d : directions) {
        Visual& v = Transient("Spark", "ui/circle", bright, at, {0.16f, 0.16f}, 0.4);
        v.Animate(What::Position, at + d * 0.2f, at + d * 0.75f, clock_, 0.4, engine::Ease::QuadOut);
        v.Animate(What::Turn, 0, 200, clock_, 0.45);
        v.Animate(What::Alpha, 1, 0, clock_ + 0.1, 0.3);
    }
}

void BoardView::Flash(const Effect& e) {
    // Cell centres lie on whole numbers, so the middle of a line is (count - 1) / 2: with 8
    // columns that is 3.5, between columns 3 and 4.
    const float rows = static_cast<float>(board_->rows()), cols = static_cast<float>(board_->cols());
    const engine::Color glow{1.0f, 0.97f, 0.85f, 0.8f};
    switch (e.type) {
        case EffectType::Row: {
            Visual& v = Transient("LineFlash", "ui/pill", glow, {static_cast<float>(e.at.row), (cols - 1) / 2},
                                  {cols, 0.55f}, 0.4);
            v.Animate(What::Scale, 0.2f, 1, clock_, 0.12);
            v.Animate(What::Alpha, 1, 0, clock_ + 0.08, 0.32);
            break;
        }
        case EffectType::Column: {
            Visual& v = Transient("LineFlash", "ui/pill", glow, {(rows - 1) / 2, static_cast<float>(e.at.col)},
                                  {0.55f, rows}, 0.4);
            v.Animate(What::Scale, 0.2f, 1, clock_, 0.12);
            v.Animate(What::Alpha, 1, 0, clock_ + 0.08, 0.32);
            break;
        }
        case EffectType::Blast: {
            // The radius counts cells on each side of the centre one, so a radius of 1 gives a
            // flash 3 cells across.
            const float across = 2.0f * static_cast<float>(e.radius) + 1.0f;
            Visual& v =
                Transient("BlastFlash", "ui/circle", {1.0f, 0.85f, 0.45f, 0.85f}, At(e.at), {across, across}, 0.45);
            v.Animate(What::Scale, 0.3f, 1.1f, clock_, 0.3, engine::Ease::QuadOut);
            v.Animate(What::Alpha, 1, 0, clock_ + 0.12, 0.33);
            break;
        }
        case EffectType::ColorSweep: {
            Visual& ring = Transient("SweepFlash", "ui/circle", Shade(e.color), At(e.at), {1.6f, 1.6f}, 0.45);
            ring.Animate(What::Scale, 0.5f, 1.4f, clock_, 0.45);
            ring.Animate(What::Alpha, 1, 0, clock_ + 0.1, 0.35);
            for (Pos t : e.targets) {
                Visual& v = Transient("SweepFlash", "ui/circle", {1, 1, 1, 0.9f}, At(t), {1, 1}, 0.35);
                v.Animate(What::Scale, 0.2f, 1, clock_, 0.2);
                v.Animate(What::Alpha, 1, 0, clock_ + 0.1, 0.25);
            }
            break;
        }
        case EffectType::Board: {
            Visual& v = Transient("BoardFlash", "ui/panel", {1, 1, 0.9f, 0.9f}, {(rows - 1) / 2, (cols - 1) / 2},
                                  {cols, rows}, 0.5);
            v.Animate(What::Alpha, 1, 0, clock_ + 0.1, 0.4);
            break;
        }
    }
}

void BoardView::ScorePopup(const ScorePop& pop) {
    const glm::vec2 at{pop.row, pop.col};
    Visual& v = Transient("ScorePop", "", {}, at, {2.4f, 0.8f}, 0.9);
    engine::GameObject* go = v.go.Get();
    // The number is made of two labels, so it fades through a group that covers both rather than
    // through a single image.
    v.group = go->AddComponent<engine::CanvasGroup>();
    v.group->blocksRaycasts = false;
    // The text is 42% of a cell, so a cell of 64 gives 27, and it does not drop below 12 on small
    // boards. The size is fixed here; a later change of cell size leaves it as it is.
    const int size = std::max(12, static_cast<int>(std::lround(cell_ * 0.42f)));
    const std::string text = std::to_string(pop.points);
    game::ui::AddLabel(*engine::World::Current(), go, "Shadow", text, size, {0.25f, 0.12f, 0.05f, 0.85f},
                       engine::TextAnchor::MiddleCenter, true, {3, 3, -3, -3});
    engine::Text* label = game::ui::AddLabel(*engine::World::Current(), go, "Points", text, size,
                                             pop.hasColor ? Shade(pop.color) : engine::Color{1, 1, 1, 1},
                                             engine::TextAnchor::MiddleCenter, true);
    label->raycastTarget = false;
    // The shadow's label was not kept when it was made, so the children are walked to stop it from
    // taking the finger too.
    for (engine::Transform* child : go->transform()->children())
        if (auto* t = child->gameObject()->GetComponent<engine::Text>()) t->raycastTarget = false;
    v.scale = 0.6f;
    v.Animate(What::Scale, 0.6f, 1, clock_, 0.15, engine::Ease::BackOut);
    // Subtracting from the first component moves the number up, by 0.9 of a row. It stays fully
    // visible for the first half of its 0.9 s and fades over the second.
    v.Animate(What::Position, at, at - glm::vec2(0.9f, 0), clock_, 0.9, engine::Ease::QuadOut);
    v.Animate(What::Alpha, 1, 0, clock_ + 0.45, 0.45);
}

}  // namespace game::match3kit
