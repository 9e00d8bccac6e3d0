// The board view's building, layout, input and the setting straight of pieces after a move; the
// playing of steps is in BoardPlayback.cpp.
#include "game/minigames/match3/kit/BoardView.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiKit.h"

namespace game::match3kit {
namespace {
using namespace engine::match3;
using game::ui::Node;

constexpr engine::Color kTileLight{1.0f, 0.95f, 0.86f, 0.93f};
constexpr engine::Color kTileDark{0.95f, 0.86f, 0.72f, 0.93f};

// Layout reads the row and column back out of this name, so the format here and its sscanf pattern
// must change together.
std::string CellName(Pos p) { return "R" + std::to_string(p.row) + "C" + std::to_string(p.col); }

// A widget placed by board coordinates: anchored at the board's top-left corner, centred.
engine::GameObject* CellWidget(engine::World& w, const std::string& name, engine::Transform* parent) {
    engine::GameObject* go = Node(w, name, parent);
    engine::RectTransform* rt = game::ui::Rect(go);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->pivot = {0.5f, 0.5f};
    return go;
}

// The half cell leads to the cell's centre, where the pivot is: row 2, column 3 with cells of 64
// lies at x 224, y 160. The inset is taken off the size and leaves a gap around the widget.
void PlaceCell(engine::GameObject* go, Pos p, float cell, float inset = 0) {
    engine::RectTransform* rt = engine::RectTransform::Of(go);
    rt->anchoredPosition = {(static_cast<float>(p.col) + 0.5f) * cell, (static_cast<float>(p.row) + 0.5f) * cell};
    rt->sizeDelta = {cell - inset, cell - inset};
}
}  // namespace

// A layer fills the whole board, so its children can be placed from the board's top-left corner.
engine::GameObject* BoardView::Layer(const char* name) {
    engine::GameObject* go = Node(*engine::World::Current(), name, transform());
    game::ui::Fill(go);
    return go;
}

void BoardView::Clear() {
    // Pieces, effects and the selection mark are children of these layers and go with them, so the
    // maps below just drop their entries.
    for (auto* layer : {tiles_.Get(), ice_.Get(), pieces_.Get(), effects_.Get(), cells_.Get()})
        if (layer) engine::World::Current()->Destroy(layer);
    // The frame has no reference of its own and is found by name, which must match the one given
    // in Build.
    if (engine::Transform* frame = transform()->Find("Frame")) engine::World::Current()->Destroy(frame->gameObject());
    visuals_.clear();
    transients_.clear();
    iceImages_.clear();
    // Steps not yet played are dropped, and with busy_ cleared below no onSettled follows for
    // them.
    cues_.clear();
    input_.clear();
    selected_.reset();
    switchFirst_.reset();
    busy_ = false;
    hintShown_ = false;
}

// Starts a new board in place of any old one. The old widgets go first, then Build makes the empty
// layers, and Reconcile fills them with pieces already at rest, without animation.
void BoardView::Load(const Level& level, std::uint64_t seed) {
    Clear();
    level_ = level;
    board_.emplace(level, seed);
    // Pictures are remembered per load, so pickers changed in between take effect here. They
    // should be set before the call.
    pictureCache_.clear();
    Build();
    Reconcile();
    idle_ = 0;
}

// Needs board_ to be filled. It makes the widgets, but their places and sizes come from the Layout
// call at the end.
void BoardView::Build() {
    engine::World& w = *engine::World::Current();
    engine::RectTransform* self = engine::RectTransform::Of(gameObject());
    self->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    self->pivot = {0.5f, 0.5f};
    self->anchoredPosition = {0, 0};

    engine::GameObject* frame = Node(w, "Frame", transform());
    game::ui::Fill(frame, {-12, -12, -12, -12});
    game::ui::Panel(frame, {0.42f, 0.26f, 0.16f, 0.92f}, "ui/panel")->raycastTarget = false;

    // The order of creation is the order of drawing. Cells come last so that they lie on top and
    // receive the finger, whatever pieces and effects are below.
    tiles_ = Layer("Tiles");
    ice_ = Layer("Ice");
    pieces_ = Layer("Pieces");
    pieces_->AddComponent<engine::RectMask2D>();  // pieces dropping in come from behind the top edge
    effects_ = Layer("Effects");
    cells_ = Layer("Cells");

    const Board& b = *board_;
    for (int r = 0; r < b.rows(); ++r)
        for (int c = 0; c < b.cols(); ++c) {
            // A hole in the board gets neither a tile nor a touch widget.
            if (!b.Exists({r, c})) continue;
            engine::GameObject* tile = CellWidget(w, CellName({r, c}), tiles_->transform());
            engine::Image* image = game::ui::Panel(tile, (r + c) % 2 ? kTileDark : kTileLight, "ui/panel");
            image->raycastTarget = false;
            engine::GameObject* cell = CellWidget(w, CellName({r, c}), cells_->transform());
            auto* hit = cell->AddComponent<engine::Image>();
            hit->color = {1, 1, 1, 0};  // invisible, but takes the finger
        }
    // Placed after the tiles in their layer, so it shows over them but under the pieces. Its name
    // does not match the cell pattern, and Layout handles it separately.
    engine::GameObject* sel = CellWidget(w, "Selection", tiles_->transform());
    game::ui::Panel(sel, {1, 1, 1, 0.7f}, "ui/panel")->raycastTarget = false;
    sel->SetActive(false);
    selection_ = sel;
    Layout();
}

// Without a board the current size is kept, and without a parent rectangle the largest size is
// used.
float BoardView::FitCell() const {
    if (!board_) return cell_;
    const engine::Transform* parent = transform()->parent();
    const engine::RectTransform* prt = parent ? engine::RectTransform::Cast(parent) : nullptr;
    if (!prt) return maxCellSize;
    // Takes 14 units from each side, enough for the frame, which reaches 12 units beyond the
    // board.
    const glm::vec2 space = prt->size() - glm::vec2(28.0f);  // room for the frame
    const float fit =
        std::min(space.x / static_cast<float>(board_->cols()), space.y / static_cast<float>(board_->rows()));
    // In a parent of 640 by 500, an 8 by 8 board has 612 by 472 to fill: 76.5 across but 59 down,
    // so cells are 59. The floor of 8 also covers a parent that has no size yet.
    return std::max(8.0f, std::floor(std::min(fit, maxCellSize)));
}

// Resizes the board and places its fixed widgets. Pieces and effects need nothing here, because
// they are kept in cell units and LateUpdate gives them the new cell size.
void BoardView::Layout() {
    if (!board_) return;
    cell_ = FitCell();
    engine::RectTransform* self = engine::RectTransform::Of(gameObject());
    self->sizeDelta = {cell_ * static_cast<float>(board_->cols()), cell_ * static_cast<float>(board_->rows())};
    for (engine::GameObject* layer : {tiles_.Get(), cells_.Get()}) {
        if (!layer) continue;
        for (engine::Transform* child : layer->transform()->children()) {
            const std::string& n = child->gameObject()->name;
            int r = 0, c = 0;
            // Children whose name does not yield both numbers, such as the selection mark, are
            // left alone.
            if (std::sscanf(n.c_str(), "R%dC%d", &r, &c) == 2) PlaceCell(child->gameObject(), {r, c}, cell_, 3);
        }
    }
    // The index is row * columns + column, so with 8 columns index 19 is row 2, column 3. Cells
    // that never had ice hold an empty reference and are skipped.
    for (auto& [index, image] : iceImages_)
        if (engine::Image* i = image.Get())
            PlaceCell(i->gameObject(), {index / board_->cols(), index % board_->cols()}, cell_, 2);
    if (selected_ && selection_) PlaceCell(selection_.Get(), *selected_, cell_, 1);
}

std::optional<Pos> BoardView::CellAt(glm::vec2 screen) const {
    if (!board_) return std::nullopt;
    const engine::RectTransform* rt = engine::RectTransform::Of(gameObject());
    // Local coordinates start at the centred pivot, so half the size is added. On a 512 by 512
    // board with cells of 64, local (-32, -96) becomes (224, 160), which is column 3, row 2.
    const glm::vec2 local = rt->ScreenToLocal(screen) + rt->size() * 0.5f;  // from the top-left corner
    // Rounding down rather than cutting off the fraction matters just outside the board: -0.2
    // becomes -1, not a false 0, and Exists then turns it away.
    const Pos p{static_cast<int>(std::floor(local.y / cell_)), static_cast<int>(std::floor(local.x / cell_))};
    if (!board_->Exists(p)) return std::nullopt;
    return p;
}

// ---- pieces -----------------------------------------------------------------------------------

SpritePtr BoardView::PictureOf(const Piece& piece) {
    // Pieces with the same token share one picture. A null result is remembered too, so the picker
    // is asked once per token until the next Load.
    const std::string key = PieceToken(piece);
    auto it = pictureCache_.find(key);
    if (it != pictureCache_.end()) return it->second;
    SpritePtr sprite = pictures.Of(piece);
    pictureCache_[key] = sprite;
    return sprite;
}

void BoardView::SetLook(Visual& v, const Piece& piece) {
    engine::Image* image = v.image.Get();
    if (!image) return;
    image->sprite = PictureOf(piece);
    // A picture-less board (no picture maker) still shows its colours.
    image->color = image->sprite ? engine::Color{1, 1, 1, 1} : engine::Color{0.8f, 0.8f, 0.8f, 1};
    if (engine::GameObject* g = v.go.Get()) {
        engine::Transform* crack = g->transform()->Find("Crack");
        // A crate counts as cracked below 2 hits. The crack widget is made the first time it is
        // needed and afterwards switched on or off, so the same visual can show either state.
        const bool cracked = piece.kind == PieceKind::Block && piece.block == SpecialBlockType::Crate && piece.hits < 2;
        if (cracked && !crack) {
            engine::GameObject* c = Node(*engine::World::Current(), "Crack", g->transform());
            game::ui::Fill(c);
            game::ui::Icon(c, "GameItems/Effects/Crack");
        } else if (crack) {
            crack->gameObject()->SetActive(cracked);
        }
        // Just enlarges: nothing here restores the normal size, so a caller that reuses a visual
        // must set the size first, as Reconcile does.
        if (piece.armed) v.size = {1.08f, 1.08f};
    }
}

// Builds the widget but does not place it; LateUpdate does that from v.at. The returned reference
// stays valid while other pieces are added, because a map does not move its entries.
Visual& BoardView::ShowPiece(const Piece& piece, glm::vec2 at) {
    engine::GameObject* go =
        CellWidget(*engine::World::Current(), "Piece" + std::to_string(piece.id), pieces_->transform());
    auto* image = go->AddComponent<engine::Image>();
    image->raycastTarget = false;
    image->preserveAspect = true;
    Visual& v = visuals_[piece.id];
    // An entry left under the same id is reset, so old tracks or a pending removal cannot act on
    // the new widget.
    v = Visual{};
    v.go = go;
    v.image = image;
    v.at = at;
    v.size = {0.9f, 0.9f};
    SetLook(v, piece);
    return v;
}

void BoardView::ShowIce(Pos p, int layers) {
    const int index = p.row * board_->cols() + p.col;
    engine::Ref<engine::Image>& slot = iceImages_[index];
    // The image is made when the cell first has ice, then hidden at 0 layers and kept. Two or more
    // layers are opaque, and a single one is drawn at 0.6.
    if (!slot && layers > 0) {
        engine::GameObject* go = CellWidget(*engine::World::Current(), "Ice" + CellName(p), ice_->transform());
        auto* image = go->AddComponent<engine::Image>();
        image->raycastTarget = false;
        image->sprite = pictures.element ? pictures.element(ElementType::Ice) : nullptr;
        slot = image;
        PlaceCell(go, p, cell_, 2);
    }
    if (engine::Image* image = slot.Get()) {
        image->gameObject()->SetActive(layers > 0);
        image->color = {1, 1, 1, layers >= 2 ? 1.0f : 0.6f};
    }
}

// Makes the visuals match the board: missing pieces are built, known ones are put at rest in their
// cell, and those no longer on the board are destroyed.
void BoardView::Reconcile() {
    if (!board_) return;
    std::set<std::uint32_t> alive;
    for (int r = 0; r < board_->rows(); ++r)
        for (int c = 0; c < board_->cols(); ++c) {
            const Pos p{r, c};
            if (!board_->Exists(p)) continue;
            ShowIce(p, board_->At(p).ice);
            const Piece& piece = board_->At(p).piece;
            if (piece.empty()) continue;
            alive.insert(piece.id);
            auto it = visuals_.find(piece.id);
            if (it == visuals_.end() || !it->second.go) {
                ShowPiece(piece, {static_cast<float>(r), static_cast<float>(c)});
                continue;
            }
            Visual& v = it->second;
            // Leftover tracks are dropped first, or the next frame could move the piece away from
            // the values set below.
            v.tracks.clear();
            v.at = {static_cast<float>(r), static_cast<float>(c)};
            v.scale = 1;
            v.alpha = 1;
            v.turn = 0;
            // A negative time cancels any pending removal, which LateUpdate would otherwise carry
            // out on a piece the board still holds.
            v.dieAt = -1;
            // Must come before SetLook, which raises the size to 1.08 for an armed piece.
            v.size = {0.9f, 0.9f};
            SetLook(v, piece);
        }
    for (auto it = visuals_.begin(); it != visuals_.end();) {
        if (alive.count(it->first)) {
            ++it;
            continue;
        }
        if (engine::GameObject* g = it->second.go.Get()) engine::World::Current()->Destroy(g);
        it = visuals_.erase(it);
    }
}

// ---- input ------------------------------------------------------------------------------------

void BoardView::OnPointerDown(engine::PointerEventData& data) {
    // Empty when the press is outside the cells; drags and clicks are then ignored until the next
    // press.
    pressCell_ = CellAt(data.position);
    swiped_ = false;
}

void BoardView::OnDrag(engine::PointerEventData& data) {
    if (!pressCell_ || swiped_) return;
    const glm::vec2 moved = data.position - data.pressPosition;
    // Drag distances are in screen pixels and the cell in canvas units. A cell of 64 at scale 2 is
    // 128 pixels, so a swipe counts from 44.8 pixels.
    const float cellPixels = cell_ * engine::RectTransform::Of(gameObject())->scaleFactor();
    if (glm::length(moved) < 0.35f * cellPixels) return;
    Pos to = *pressCell_;
    // The longer direction wins, and a tie goes sideways. The target may lie off the board; that
    // is left to the check in TrySwap or HandleBoosterInput.
    if (std::abs(moved.x) >= std::abs(moved.y)) to.col += moved.x > 0 ? 1 : -1;
    else to.row += moved.y > 0 ? 1 : -1;
    input_.push_back({BoardInput::Kind::Swipe, *pressCell_, to});
    // One press gives at most one swipe, however far the finger goes on, and the click that ends
    // it is not taken as a tap.
    swiped_ = true;
}

void BoardView::OnPointerClick(engine::PointerEventData&) {
    // A finger that swiped has had its say; one that barely moved taps.
    if (swiped_ || !pressCell_) return;
    input_.push_back({BoardInput::Kind::Tap, *pressCell_, *pressCell_});
}

// Hands over the waiting input in order and empties the list. Input is also gathered while a move
// plays, so an owner that does not collect it then will receive it late.
std::vector<BoardInput> BoardView::TakeInput() {
    std::vector<BoardInput> out;
    out.swap(input_);
    return out;
}

void BoardView::Select(std::optional<Pos> p) {
    selected_ = p;
    if (engine::GameObject* sel = selection_.Get()) {
        sel->SetActive(p.has_value());
        if (p) PlaceCell(sel, *p, cell_, 1);
    }
}

// Also forgets the first cell of a Switch booster, which Select alone leaves in place.
void BoardView::ClearSelection() {
    Select(std::nullopt);
    switchFirst_.reset();
}

// The cells are passed by value on purpose: HandleInput gives *selected_, which ClearSelection
// empties on the next line.
void BoardView::TrySwap(Pos a, Pos b) {
    ClearSelection();
    if (!board_->CanSwap(a, b)) {
        Sound("Match3Invalid");
        return;
    }
    const MoveOutcome out = board_->Swap(a, b);
    // The owner is told before Play, which may finish and call onSettled at once. A swap the board
    // did not accept skips onMove, but its steps are still shown.
    if (out.accepted && onMove) onMove(out);
    Play(out);
}

void BoardView::HandleInput(const BoardInput& in) {
    // While steps play, the board is already ahead of the screen, so a cell would not hold the
    // piece the player sees there. Such input is dropped.
    if (busy_ || !board_) return;
    ResetIdle();
    if (in.kind == BoardInput::Kind::Swipe) {
        TrySwap(in.cell, in.to);
        return;
    }
    // With nothing selected, a tap picks a movable piece. Later taps drop the selection on the
    // same cell, swap with a neighbour, or move the selection elsewhere, clearing it if that cell
    // has nothing movable.
    const Pos p = in.cell;
    const bool movable = board_->Exists(p) && board_->At(p).piece.Movable();
    if (!selected_) {
        if (movable) Select(p);
    } else if (*selected_ == p) {
        Select(std::nullopt);
    } else if (Adjacent(*selected_, p)) {
        TrySwap(*selected_, p);
    } else {
        Select(movable ? std::optional<Pos>(p) : std::nullopt);
    }
}

// Returns true just when the board has used the booster. A first Switch tap, a cancelled choice
// and a refused target all return false, so the owner keeps it.
bool BoardView::HandleBoosterInput(BoosterType booster, const BoardInput& in) {
    if (busy_ || !board_) return false;
    ResetIdle();
    Pos a = in.cell, b = in.to;
    // Two taps make one Switch: the first call remembers and marks its cell, and the second takes
    // that as a and the new cell as b. The same cell twice cancels. A swipe brings both cells at
    // once and skips this.
    if (booster == BoosterType::Switch && in.kind == BoardInput::Kind::Tap) {
        if (!switchFirst_) {
            if (!board_->At(a).piece.Movable()) return false;
            switchFirst_ = a;
            Select(a);
            return false;
        }
        b = a;
        a = *switchFirst_;
        if (a == b) {
            ClearSelection();
            return false;
        }
    }
    if (!board_->CanUseBooster(booster, a, b)) {
        if (booster == BoosterType::Switch) ClearSelection();
        Sound("Match3Invalid");
        return false;
    }
    ClearSelection();
    const MoveOutcome out = board_->UseBooster(booster, a, b);
    if (onMove) onMove(out);
    Play(out);
    return true;
}

// ---- the frame --------------------------------------------------------------------------------

void BoardView::UpdateHint() {
    // Idle time is counted in real frame time, not scaled by speed, and stays at zero while a move
    // plays or hints are off.
    if (!hintsEnabled || busy_ || !board_) {
        idle_ = 0;
    } else {
        idle_ += engine::Time::deltaTime();
    }
    const bool show = idle_ >= hintDelay;
    if (show && !hintShown_) {
        hint_ = board_->FindHint();
        // The flag is set just when a hint was found, so code that tests hintShown_ may read hint_
        // without checking it.
        hintShown_ = hint_.has_value();
    } else if (!show && hintShown_) {
        // The pulse may have stopped at any size, say 1.07, so the pieces in both cells are set
        // back to 1.
        hintShown_ = false;
        for (Pos p : {hint_->from, hint_->to})
            if (board_->Exists(p))
                if (auto it = visuals_.find(board_->At(p).piece.id); it != visuals_.end()) it->second.scale = 1;
    }
}

void BoardView::Update() {
    // Playback times all come from this clock. The next step starts at its current value, so a
    // slow frame delays the following steps rather than cutting them short.
    clock_ += static_cast<double>(engine::Time::deltaTime()) * speed;
    if (busy_ && clock_ >= stepEnds_) StartNextStep();
    UpdateHint();
}

// Runs after Update, so steps started in this frame are already shown in it.
void BoardView::LateUpdate() {
    if (!board_) return;
    // The parent's size is compared each frame, so a resized screen is laid out again without
    // anyone calling the view.
    if (FitCell() != cell_) Layout();
    if (hintShown_) {
        // The size swings between 0.9 and 1.1 about once every 0.9 s. Pieces that still have
        // tracks are left out, so the pulse does not fight an animation.
        const float pulse = 1.0f + 0.1f * std::sin(static_cast<float>(clock_) * 7.0f);
        for (Pos p : {hint_->from, hint_->to})
            if (board_->Exists(p))
                if (auto it = visuals_.find(board_->At(p).piece.id); it != visuals_.end() && it->second.tracks.empty())
                    it->second.scale = pulse;
    }
    if (selected_)
        if (engine::Image* i = selection_ ? selection_->GetComponent<engine::Image>() : nullptr)
            i->color.a = 0.55f + 0.25f * std::sin(static_cast<float>(clock_) * 6.0f);
    for (auto it = visuals_.begin(); it != visuals_.end();) {
        Visual& v = it->second;
        // A negative dieAt means the piece stays. One that is due is destroyed and erased before
        // Apply, and erase returns the next entry to go on with.
        if (v.dieAt >= 0 && clock_ >= v.dieAt) {
            if (engine::GameObject* g = v.go.Get()) engine::World::Current()->Destroy(g);
            it = visuals_.erase(it);
            continue;
        }
        v.Apply(clock_, cell_);
        ++it;
    }
    for (auto it = transients_.begin(); it != transients_.end();) {
        if (clock_ >= it->dieAt) {
            if (engine::GameObject* g = it->go.Get()) engine::World::Current()->Destroy(g);
            it = transients_.erase(it);
            continue;
        }
        it->Apply(clock_, cell_);
        ++it;
    }
}

void BoardView::OnDestroy() {
    // Drops the view's records; no widget is destroyed here.
    visuals_.clear();
    transients_.clear();
}

void BoardView::Sound(const char* name) {
    if (playSound) playSound(name);
}

}  // namespace game::match3kit
