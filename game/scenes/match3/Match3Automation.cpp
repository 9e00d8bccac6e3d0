// What the console sees of the puzzle while a job's level is open: state.match3 with the board
// as rows of cell tokens, the ice, the limit left, the goals left, score and stars, the popups,
// the booster mode and the hint. Cells are pressed or dragged between as widgets
// ("Match3/BoardArea/Board/Cells/R<row>C<col>"), so no command of its own is needed.
#include "engine/automation/AutomationHooks.h"
#include "engine/core/GameObject.h"
#include "game/minigames/match3/GameScene.h"
#include "game/minigames/match3/Match3MiniGame.h"
#include "game/scenes/match3/Match3Screen.h"

namespace game {
namespace {
using nlohmann::json;
using namespace engine::match3;

// A cell is written as [row, column], the same order as in the widget names.
json Cell(Pos p) { return json::array({p.row, p.col}); }

// Gives an empty array, not null, when the board has no move left.
json ValidMoves(const Board& board) {
    json out = json::array();
    for (const Move& m : board.ValidMoves()) out.push_back({{"from", Cell(m.from)}, {"to", Cell(m.to)}});
    return out;
}

// Looks up the mini-game, its scene, the view and the board afresh on each call and keeps none of
// them, so it can be registered before a puzzle exists.
void FillState(json& state) {
    Match3MiniGame* mini = Match3MiniGame::Instance.Get();
    GameScene* scene = mini ? mini->gameObject()->GetComponent<GameScene>() : nullptr;
    const match3kit::BoardView* view = scene ? scene->board.Get() : nullptr;
    const Board* board = view ? view->board() : nullptr;
    // A board is found only through a view, so this check also covers the view used below. The key
    // is still written, as null, so a reader can tell that no level is open.
    if (!scene || !board) {
        state["match3"] = nullptr;
        return;
    }
    json goals = json::array();
    for (const Goal& g : scene->level.goals) {
        // Floored at zero, so overshooting a goal does not show as a negative remainder.
        int left = std::max(0, g.Remaining(scene->counters));
        // For chocolate the remainder is what still lies on the board, which replaces the figure
        // worked out from the counters.
        if (g.type == GoalType::DestroyAllChocolate) left = board->ChocolateCount();
        goals.push_back({{"type", std::string(GoalTypeName(g.type))},
                         {"target", g.TargetName()},
                         {"amount", g.Target()},
                         {"left", left},
                         {"complete", g.IsComplete(scene->counters)}});
    }
    json boosters = json::object();
    // Buttons that are gone are skipped. Counts are keyed by booster name, so two buttons of one
    // type would leave the later count.
    for (const auto& ref : scene->boosterButtons)
        if (const BoosterButton* b = ref.Get()) boosters[std::string(BoosterName(b->type))] = b->count;
    const BoosterButton* picked = scene->currentBoosterButton.Get();
    // Asked of the board directly, so a hint is reported even while the player sees none;
    // hintShown tells whether the view is displaying one.
    const auto hint = board->FindHint();
    const auto selected = view->selected();
    // Replaces the whole object. Of movesLeft and timeLeft, the one that does not fit the level's
    // limit is null. Stars show the earned number once it is above zero, and until then what the
    // current score would bring.
    state["match3"] = {
        {"job", mini->JobName},
        {"jobLevel", scene->jobLevel},
        {"level", scene->levelNumber},
        {"name", scene->level.name},
        {"rows", board->rows()},
        {"cols", board->cols()},
        {"board", board->Rows()},
        {"ice", board->IceRows()},
        {"limit", board->limit() == LimitType::Moves ? "moves" : "time"},
        {"movesLeft", board->limit() == LimitType::Moves ? json(board->movesLeft()) : json(nullptr)},
        {"timeLeft", board->limit() == LimitType::Time ? json(board->timeLeft()) : json(nullptr)},
        {"goals", goals},
        {"score", scene->counters.score},
        {"stars", scene->earnedStars > 0 ? scene->earnedStars : scene->level.StarsFor(scene->counters.score)},
        {"starScores", scene->level.stars},
        {"started", scene->gameStarted},
        {"finished", scene->gameFinished},
        {"busy", view->busy()},
        {"popup", scene->TopPopup().empty() ? json(nullptr) : json(scene->TopPopup())},
        {"popups", scene->OpenPopups()},
        {"boosters", boosters},
        {"boosterMode", scene->boosterMode},
        {"booster", picked ? json(std::string(BoosterName(picked->type))) : json(nullptr)},
        {"selected", selected ? Cell(*selected) : json(nullptr)},
        {"hint", hint ? json({{"from", Cell(hint->from)}, {"to", Cell(hint->to)}}) : json(nullptr)},
        {"hintShown", view->shownHint().has_value()},
        {"moves", ValidMoves(*board)},
        {"levelTargets", mini->levelTargets},
        {"lastMove",
         {{"count", scene->lastMove.moves},
          {"points", scene->lastMove.points},
          {"chains", scene->lastMove.chains},
          {"specialMade", scene->lastMove.specialMade},
          {"specialFired", scene->lastMove.specialFired},
          {"shuffled", scene->lastMove.shuffled}}},
    };
}
}  // namespace

// Hands over the function itself, not a snapshot, so the state is read when the provider is
// called.
void RegisterMatch3Automation() { engine::AutomationHooks::AddStateProvider("match3", FillState); }

}  // namespace game
