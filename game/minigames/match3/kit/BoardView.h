// The puzzle board on screen: tiles, ice, pieces and effects over a level's board, sized to the
// space its parent gives it, and the player's hand on it. A tap selects a candy and a tap on a
// neighbour swaps the two; a swipe from a candy swaps it with the neighbour it points at. Input
// is only collected (TakeInput): the screen that owns the board decides each frame whether it is
// played (HandleInput), spent on a booster (HandleBoosterInput) or dropped.
//
// The board model changes at once; the view then plays the move's steps in order — swaps, pieces
// taken with bursts, special candies' lines and blasts, points rising where they were scored,
// falls and drops, chocolate spreading, shuffles — with sounds, and reports when all is still.
// After every move it sets each piece straight from the model, so what is shown always ends as
// what the board holds. After `hintDelay` seconds without a move it shows a hint.
//
// Cells are widgets named "R<row>C<col>" under "Cells" (row 0 at the top), so a tool can press
// or drag between them like a finger.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/match3/Board.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "game/minigames/match3/kit/BoardPictures.h"
#include "game/minigames/match3/kit/Visual.h"

namespace game::match3kit {

struct BoardInput {
    enum class Kind { Tap, Swipe };
    Kind kind = Kind::Tap;
    engine::match3::Pos cell;
    engine::match3::Pos to;  // Swipe: the neighbour it points at
};

class BoardView : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerClickHandler,
                  public engine::IDragHandler {
public:
    BoardPictures pictures = BoardPictures::Plain();
    // Sound names the view asks for: "Match3Swap", "Match3Invalid", "Match3Match",
    // "Match3Cascade", "Match3Special", "Match3Explode", "Match3Collect", "Match3Shuffle".
    std::function<void(const std::string& sound)> playSound;
    // A move or booster changed the board (before it is shown).
    std::function<void(const engine::match3::MoveOutcome&)> onMove;
    // A cascade reached this chain (2 and more) as it is shown.
    std::function<void(int chain)> onChain;
    // Something the player should read ("Shuffle!").
    std::function<void(const std::string& notice)> onNotice;
    // Everything has been shown and the board is still.
    std::function<void()> onSettled;

    float maxCellSize = 74;  // canvas units
    float hintDelay = 5;     // seconds without a move before the hint shows
    float speed = 1;         // animation speed
    bool hintsEnabled = false;

    void Load(const engine::match3::Level& level, std::uint64_t seed);
    engine::match3::Board* board() { return board_ ? &*board_ : nullptr; }
    const engine::match3::Board* board() const { return board_ ? &*board_ : nullptr; }
    bool busy() const { return busy_; }
    std::optional<engine::match3::Pos> selected() const { return selected_; }
    std::optional<engine::match3::Move> shownHint() const { return hintShown_ ? hint_ : std::nullopt; }
    float cellSize() const { return cell_; }

    std::vector<BoardInput> TakeInput();
    void HandleInput(const BoardInput& in);
    // Hammer and Bomb take a tap (or the first cell of a swipe); Switch takes two neighbours (two
    // taps or a swipe). True when the booster was spent.
    bool HandleBoosterInput(engine::match3::BoosterType booster, const BoardInput& in);
    // Shows what a change of the board did (the view's own moves call it themselves).
    void Play(const engine::match3::MoveOutcome& out);
    void ClearSelection();
    // The time since the last move or tap, for the hint.
    void ResetIdle() { idle_ = 0; }

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;

private:
    struct Cue {
        engine::match3::Step step;
    };

    // Building and layout.
    void Build();
    void Clear();
    void Layout();
    float FitCell() const;
    std::optional<engine::match3::Pos> CellAt(glm::vec2 screen) const;
    engine::GameObject* Layer(const char* name);

    // Pieces.
    Visual& ShowPiece(const engine::match3::Piece& piece, glm::vec2 at);
    void SetLook(Visual& v, const engine::match3::Piece& piece);
    SpritePtr PictureOf(const engine::match3::Piece& piece);
    void Reconcile();
    void ShowIce(engine::match3::Pos p, int layers);

    // Playback (BoardPlayback.cpp).
    void StartNextStep();
    double PlayStep(const engine::match3::Step& step);
    double PlaySwap(const engine::match3::Step& step);
    double PlayClear(const engine::match3::Step& step);
    double PlayFall(const engine::match3::Step& step);
    double PlayChange(const engine::match3::Step& step, double duration);
    double PlayShuffle(const engine::match3::Step& step);
    void Burst(glm::vec2 at, engine::Color color);
    void Flash(const engine::match3::Effect& e);
    void ScorePopup(const engine::match3::ScorePop& pop);
    Visual& Transient(const std::string& name, const std::string& picture, engine::Color color, glm::vec2 at,
                      glm::vec2 size, double life);
    void Sound(const char* name);

    void TrySwap(engine::match3::Pos a, engine::match3::Pos b);
    void Select(std::optional<engine::match3::Pos> p);
    void UpdateHint();

    std::optional<engine::match3::Level> level_;
    std::optional<engine::match3::Board> board_;
    float cell_ = 64;
    double clock_ = 0;
    bool busy_ = false;
    std::deque<Cue> cues_;
    double stepEnds_ = 0;

    engine::Ref<engine::GameObject> tiles_, ice_, pieces_, effects_, cells_, selection_;
    std::map<std::uint32_t, Visual> visuals_;
    std::vector<Visual> transients_;
    std::map<int, engine::Ref<engine::Image>> iceImages_;  // by cell index
    std::map<std::string, SpritePtr> pictureCache_;

    std::vector<BoardInput> input_;
    std::optional<engine::match3::Pos> pressCell_;
    bool swiped_ = false;
    std::optional<engine::match3::Pos> selected_;
    std::optional<engine::match3::Pos> switchFirst_;

    float idle_ = 0;
    std::optional<engine::match3::Move> hint_;
    bool hintShown_ = false;
    int transientCount_ = 0;
};

}  // namespace game::match3kit
