/*
 * Runs one puzzle level from the goals popup to its result. Start wires the board view's
 * callbacks, and LoadBoard then sets up the board, counters, boosters and HUD. Update feeds input
 * to the view only during play; the view answers through onMove, which adds to the counters, and
 * onSettled, which leads to CheckEndGame. That closes the level and schedules a popup. The flags
 * gameStarted, gameFinished and boosterMode, with the popup stack, decide what the player may do
 * at any moment.
 */
#include "game/minigames/match3/GameScene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/match3/Records.h"
#include "engine/tween/Tween.h"
#include "game/audio/SoundManager.h"
#include "game/core/Constants.h"
#include "game/core/Reach.h"
#include "game/minigames/match3/Match3MiniGame.h"
#include "game/minigames/match3/Match3Popup.h"

namespace game {
namespace {
using namespace engine::match3;

constexpr float kPopupDelay = 0.75f;

// Extra moves have no hint because OnBoosterPressed spends them at once, without entering booster
// mode.
const char* BoosterHint(BoosterType type) {
    switch (type) {
        case BoosterType::Hammer: return "Tap a piece to smash it";
        case BoosterType::Bomb: return "Tap where the bomb should go off";
        case BoosterType::Switch: return "Tap two neighbours to swap them";
        case BoosterType::ExtraMoves: return "";
    }
    return "";
}

// The board's pictures through the game's pickers, which show a job's themed picture for the
// level's target kinds.
match3kit::BoardPictures ThemedPictures() {
    // Each entry is a function that looks its picture up when called, so it follows the targets
    // set at that time. This is why LoadBoard sets the goals before it loads the view.
    match3kit::BoardPictures p;
    p.candy = [](CandyColor c) { return Constants::GetCandySprite(std::string(ColorName(c))); };
    p.striped = [](CandyColor c, std::string_view direction) {
        return Constants::GetCandyStripeSprite(std::string(ColorName(c)), std::string(direction));
    };
    p.wrapped = [](CandyColor c) { return Constants::GetWrappedCandySprite(std::string(ColorName(c))); };
    p.colorBomb = [] { return engine::Resources::LoadAsset<engine::Sprite>("GameItems/ColorBomb"); };
    p.chocolate = [] { return Constants::chocolatesSprite(); };
    p.element = [](ElementType e) { return Constants::GetElementSprite(std::string(ElementName(e))); };
    p.block = [](SpecialBlockType b) { return Constants::GetSpecialBlockSprite(std::string(SpecialBlockName(b))); };
    p.collectable = [](CollectableType c) { return Constants::GetCollectableSprite(std::string(CollectableName(c))); };
    return p;
}
}  // namespace

const char* ComplimentText(ComplimentTextType type) {
    switch (type) {
        case ComplimentTextType::Nice: return "Nice!";
        case ComplimentTextType::Great: return "Great!";
        case ComplimentTextType::Super: return "Super!";
        case ComplimentTextType::Amazing: return "Amazing!";
        case ComplimentTextType::Incredible: return "Incredible!";
    }
    return "";
}

void GameScene::ApplyAspect() {
    const glm::ivec2 screen{engine::Screen::width(), engine::Screen::height()};
    // Update calls this every frame; the work is done only when the screen size has changed and is
    // valid.
    if (screen == screen_ || screen.x <= 0 || screen.y <= 0) return;
    screen_ = screen;
    currentRatio = static_cast<float>(screen.y) / static_cast<float>(screen.x);
    _ratio = currentRatio * refRatio;
    // Taller screens lean more towards matching height: a _ratio of 1.0 gives 0.6, raised to 0.65;
    // 1.2 gives 0.72; anything above 1.3 gives 0.9.
    if (engine::CanvasScaler* scaler = hudScaler.Get())
        scaler->matchWidthOrHeight = std::clamp(_ratio > 1.3f ? 0.9f : _ratio * 0.6f, 0.65f, 1.0f);
}

void GameScene::Start() {
    ApplyAspect();
    WireBoard();
    LoadBoard();
    OpenPopup(LevelGoalsPopupPath);
}

// Must run before LoadBoard, as the view needs its pictures and callbacks by the time it loads a
// level.
void GameScene::WireBoard() {
    match3kit::BoardView* view = board.Get();
    if (!view) return;
    view->pictures = ThemedPictures();
    view->playSound = [this](const std::string& name) { PlaySound(name); };
    view->onMove = [this](const MoveOutcome& out) {
        lastMove = {lastMove.moves + 1, out.collected.score, out.chains,
                    out.specialMade,    out.specialFired,    out.shuffled};
        counters.Count(out.collected);
        // Taken from the board after each move and not counted up, so it turns false again if
        // chocolate comes back.
        if (const Board* b = board->board()) counters.destroyedAllChocolates = b->ChocolateCount() == 0;
        Refresh();
    };
    // A chain of 2 gives the first compliment (value 0), 3 the next, and 6 or more stay at value
    // 4.
    view->onChain = [this](int chain) { ShowComplimentText(static_cast<ComplimentTextType>(std::min(chain - 2, 4))); };
    view->onNotice = [this](const std::string& text) { ShowNotice(text); };
    view->onSettled = [this] {
        Refresh();
        // The level is already won and finished when the bonus plays, so CheckEndGame would return
        // at once. This branch opens the win popup in its place.
        if (bonusPlaying_) {
            bonusPlaying_ = false;
            Invoke("OpenWinPopup", kPopupDelay, [this] { OpenWinPopup(); });
            return;
        }
        CheckEndGame();
    };
}

// Used for the first try and for each restart, so everything a try changes is set again here:
// counters, stars, board and booster counts.
void GameScene::LoadBoard() {
    counters.Reset();
    earnedStars = 0;
    // The goal kinds go to the themed pictures before the board draws its first piece.
    if (Match3MiniGame* mini = gameObject()->GetComponent<Match3MiniGame>()) {
        mini->levelTargets.clear();
        mini->SetLevelGoals(level.goals);
    }
    if (match3kit::BoardView* view = board.Get()) {
        // Adding the restart count gives every new try a different seed.
        view->Load(level, seed + static_cast<std::uint64_t>(restarts_));
        // A level without chocolate counts as cleared from the start, before any move has been
        // made.
        counters.destroyedAllChocolates = view->board()->ChocolateCount() == 0;
    }
    // The booster's type is the index into the level's counts. Boosters spent in the last try come
    // back here.
    for (const auto& ref : boosterButtons)
        if (BoosterButton* b = ref.Get()) b->count = level.boosters[static_cast<std::size_t>(b->type)];
    if (Match3Hud* hud = ui.Get()) hud->Setup(level, levelNumber, title, board ? board->pictures : ThemedPictures());
    Refresh();
}

// Brings HUD, booster buttons and hint text in line with the current state. It changes no game
// state, so it can be called after any change, also before a board exists.
void GameScene::Refresh() {
    if (Match3Hud* hud = ui.Get()) hud->Refresh(board ? board->board() : nullptr, counters);
    for (const auto& ref : boosterButtons)
        if (BoosterButton* b = ref.Get()) b->Refresh(boosterMode && currentBoosterButton.Get() == b);
    if (engine::Text* t = boosterText.Get()) {
        // The text sits in its pill: both come and go with booster mode.
        engine::Transform* holder = t->transform()->parent();
        (holder ? holder->gameObject() : t->gameObject())->SetActive(boosterMode);
        if (BoosterButton* b = currentBoosterButton.Get()) t->text = BoosterHint(b->type);
    }
}

void GameScene::Update() {
    ApplyAspect();
    match3kit::BoardView* view = board.Get();
    if (!view || !view->board()) return;
    const bool playing = gameStarted && !gameFinished && !IsPopupOpen();
    view->hintsEnabled = playing && !boosterMode;
    // Input is taken from the view even when play is stopped, and then dropped. Otherwise taps
    // made under a popup would reach the board once it closes.
    for (const match3kit::BoardInput& in : view->TakeInput()) {
        if (!playing) continue;
        if (boosterMode) {
            BoosterButton* b = currentBoosterButton.Get();
            // The booster is paid for only when the view reports it as used. Until then it stays
            // picked and its count unchanged. After use, the remaining input of this frame goes to
            // the board as normal moves.
            if (b && view->HandleBoosterInput(b->type, in)) {
                --b->count;
                DisableBoosterMode();
            }
        } else {
            view->HandleInput(in);
        }
    }
    // The clock runs only during play, so an open popup stops it. Time can run out with no move
    // being made, so the end is checked here as well as in onSettled, but not while the view is
    // still busy.
    if (playing && level.limit == LimitType::Time) {
        Board* model = view->board();
        const int before = model->LimitLeft();
        model->Tick(engine::Time::deltaTime());
        // LimitLeft is compared as a whole number, so the HUD is redrawn when the shown value
        // changes and not every frame.
        if (model->LimitLeft() != before) Refresh();
        if (model->LimitLeft() <= 0 && !view->busy()) CheckEndGame();
    }
}

// Until this is called, Update drops all input and leaves the clock alone, which holds the level
// still behind the goals popup.
void GameScene::StartGame() {
    gameStarted = true;
    if (match3kit::BoardView* view = board.Get()) view->ResetIdle();
    Refresh();
}

// Stops play but opens no popup; CheckEndGame decides which one follows. It may run twice for one
// ending, and the second call sets the same state again.
void GameScene::EndGame() {
    gameFinished = true;
    DisableBoosterMode();
    if (match3kit::BoardView* view = board.Get()) {
        view->ClearSelection();
        view->hintsEnabled = false;
    }
}

void GameScene::RestartGame() {
    gameStarted = false;
    gameFinished = false;
    bonusPlaying_ = false;
    // Drops a result popup still waiting for its delay, which would otherwise open over the new
    // try.
    CancelInvoke();
    DisableBoosterMode();
    while (!popups_.empty()) CloseTopPopup();
    ++restarts_;
    LoadBoard();
    OpenPopup(LevelGoalsPopupPath);
}

// Only lifts the finished flag: board, counters and score go on from where they stood.
void GameScene::Continue() {
    gameFinished = false;
    Refresh();
}

bool GameScene::AllGoalsComplete() const {
    // With no goals at all this is true, so such a level is won at its first check.
    return std::all_of(level.goals.begin(), level.goals.end(), [&](const Goal& g) { return g.IsComplete(counters); });
}

void GameScene::CheckEndGame() {
    // Once finished, a level is not judged again, so its result is scheduled only once. PlayOn
    // makes a new check possible by clearing the flag.
    if (gameFinished || !board || !board->board()) return;
    Board& model = *board->board();
    const bool won = AllGoalsComplete();
    // Running out of moves or time, or having no valid move left, ends the level either way. The
    // goals were checked first, so a last move that completes them still wins.
    if (model.LimitLeft() <= 0 || model.ValidMoves().empty()) EndGame();
    if (won) {
        EndGame();
        newLevelUnlocked = Records::UnlockAfter(levelNumber);
        // The bonus applies only to levels limited by moves that still have some left; other wins
        // go straight to the popup below.
        if (model.limit() == LimitType::Moves && level.bonusCandies && model.movesLeft() > 0) {
            // Moves left turn into striped candies before the popup: they add to the score.
            bonusPlaying_ = true;
            ShowNotice("Bonus!");
            // The model works out the whole bonus at once and the view then plays it. The score is
            // added before the animation, and onSettled opens the popup after it.
            const MoveOutcome bonus = model.PlayBonus();
            counters.score += bonus.collected.score;
            board->Play(bonus);
            return;
        }
        Invoke("OpenWinPopup", kPopupDelay, [this] { OpenWinPopup(); });
    } else if (gameFinished) {
        Invoke("OpenNoMovesOrTimePopup", kPopupDelay, [this] { OpenNoMovesOrTimePopup(); });
    }
}

void GameScene::OpenWinPopup() {
    // Shows the final score, bonus included, before the popup reports it.
    Refresh();
    // A won level earns at least one star; the kit keeps the most stars and the best score.
    earnedStars = std::max(1, level.StarsFor(counters.score));
    // Stars and score are settled before OpenPopup, because the popup reads them from this scene
    // in Fill.
    Records::StoreResult(levelNumber, earnedStars, counters.score);
    if (Match3MiniGame* mini = gameObject()->GetComponent<Match3MiniGame>()) mini->stars = earnedStars;
    PlaySound("Match3Win");
    OpenPopup(WinPopupPath);
}

void GameScene::OpenLosePopup() {
    PlaySound("Match3Lose");
    OpenPopup(LosePopupPath);
}

void GameScene::OpenNoMovesOrTimePopup() { OpenPopup(NoMovesOrTimePopupPath); }

// Playing on takes an extra-moves booster and a board with a valid move: on a stuck board more
// moves would not help.
bool GameScene::CanPlayOn() const {
    const BoosterButton* extra = Booster(BoosterType::ExtraMoves);
    return extra && extra->count > 0 && board && board->board() && !board->board()->ValidMoves().empty();
}

void GameScene::PlayOn() {
    if (!CanPlayOn()) return;
    BoosterButton* extra = Booster(BoosterType::ExtraMoves);
    // Goes straight to the model, since the level is still finished here and OnBoosterPressed
    // would refuse. Continue then lets Update accept input again.
    board->board()->UseBooster(BoosterType::ExtraMoves);
    --extra->count;
    // Closes whatever popup is on top, so PlayOn has to be called from the popup that offers it.
    CloseTopPopup();
    Continue();
}

void GameScene::GiveUp() {
    CloseTopPopup();
    OpenLosePopup();
}

void GameScene::OnPauseButtonPressed() {
    // Only the pause popup closes this way: the goals and end-of-level popups wait for their own
    // buttons, so a level can neither start unseen nor be left without its report.
    if (IsPopupOpen()) {
        // The popup is recognised by its object's name, so renaming that object would stop the
        // pause button from closing it.
        if (TopPopup() == "InGameSettingsPopup") CloseTopPopup();
        return;
    }
    OpenPopup(InGameSettingsPopupPath);
}

void GameScene::ShowComplimentText(ComplimentTextType type) { ShowNotice(ComplimentText(type)); }

void GameScene::ShowNotice(const std::string& text) {
    engine::Text* t = complimentText.Get();
    if (!t) return;
    t->text = text;
    if (engine::Text* shadow = complimentShadow.Get()) shadow->text = text;
    // The whole group is shown if there is one, otherwise the bare text, which then stays visible
    // because the fade below needs the group.
    engine::GameObject* go = complimentGroup ? complimentGroup->gameObject() : t->gameObject();
    go->SetActive(true);
    // A scale tween left from the last notice would fight the new one, so it is cancelled before
    // the size is reset to 0.4.
    engine::Tween::Cancel(go->transform());
    go->transform()->SetLocalScale({0.4f, 0.4f, 1});
    engine::Tween::Scale(go->transform(), {1, 1, 1}, 0.25f).SetEase(engine::Ease::BackOut).SetOwner(this);
    engine::CanvasGroup* group = complimentGroup.Get();
    if (!group) return;
    group->alpha = 1;
    ++noticeCount_;
    // Each fade remembers its notice's number. If notice 2 comes 0.3 seconds after notice 1, the
    // first fade starts at 0.6, finds 1 is not 2 and leaves the alpha alone. A notice left
    // undisturbed is gone after 0.6 + 0.5 = 1.1 seconds.
    const int mine = noticeCount_;
    engine::Ref<engine::CanvasGroup> ref(group);
    engine::Tween::Value(1.0f, 0.0f, 0.5f,
                         [this, ref, mine](float a) {
                             // A newer notice takes over the text: the older fade stops.
                             if (engine::CanvasGroup* g = ref.Get(); g && mine == noticeCount_) g->alpha = a;
                         })
        .SetDelay(0.6f)
        .SetOwner(this);
}

void GameScene::OnBoosterPressed(BoosterButton* button) {
    // Boosters work only while a level is in play with no popup open, and the next line also
    // refuses them while the board is busy.
    if (!button || button->count <= 0 || !gameStarted || gameFinished || IsPopupOpen()) return;
    if (board && board->busy()) return;
    // Extra moves need no target on the board, so they are used at once and counted down only if
    // the view accepts them.
    if (button->type == BoosterType::ExtraMoves) {
        if (board->HandleBoosterInput(BoosterType::ExtraMoves, {})) --button->count;
        PlaySound("Match3Special");
        Refresh();
        return;
    }
    // Pressing the picked booster again puts it back unspent; pressing a different one switches to
    // that.
    if (boosterMode && currentBoosterButton.Get() == button) {
        DisableBoosterMode();
        return;
    }
    EnableBoosterMode(button);
}

void GameScene::EnableBoosterMode(BoosterButton* button) {
    boosterMode = true;
    currentBoosterButton = button;
    // A piece selected for a normal move is let go, so the next tap counts for the booster alone.
    if (board) board->ClearSelection();
    Refresh();
}

void GameScene::DisableBoosterMode() {
    boosterMode = false;
    currentBoosterButton = nullptr;
    if (board) board->ClearSelection();
    Refresh();
}

// Returns the first button of that type, or null if the panel has none, so callers have to check.
BoosterButton* GameScene::Booster(BoosterType type) const {
    for (const auto& ref : boosterButtons)
        if (BoosterButton* b = ref.Get(); b && b->type == type) return b;
    return nullptr;
}

engine::GameObject* GameScene::OpenPopup(const std::string& path) {
    const engine::Template* tmpl = engine::Resources::Load(path);
    if (!tmpl) {
        // A missing popup is logged and the game goes on without it; nothing joins the stack, so
        // IsPopupOpen is not affected.
        engine::Log::Error("Puzzle popup not found : " + path);
        return nullptr;
    }
    engine::GameObject* popup = engine::Instantiate(tmpl, popupParent ? popupParent->transform() : transform());
    if (!popup) return nullptr;
    popups_.emplace_back(popup);
    // Fill reads the scene as it is now, so results must be stored before the popup is opened.
    if (auto* p = popup->GetComponent<Match3Popup>()) p->Fill(*this);
    PlaySound("Match3Popup");
    return popup;
}

void GameScene::ClosePopup(engine::GameObject* popup) {
    for (auto it = popups_.begin(); it != popups_.end(); ++it)
        if (it->Get() == popup) {
            // Erasing makes the iterator invalid, so the loop is left right after. A popup that is
            // not in the list is ignored and not destroyed.
            popups_.erase(it);
            engine::World::Current()->Destroy(popup);
            return;
        }
}

// Entries whose popup is already gone are removed first, so one call closes a popup that still
// exists. Each call shortens a filled list, which lets the loop in RestartGame come to an end.
void GameScene::CloseTopPopup() {
    while (!popups_.empty() && !popups_.back()) popups_.pop_back();
    if (popups_.empty()) return;
    engine::GameObject* top = popups_.back().Get();
    popups_.pop_back();
    engine::World::Current()->Destroy(top);
}

bool GameScene::IsPopupOpen() const {
    // Entries of destroyed popups do not count, so a popup removed by other means does not block
    // play.
    return std::any_of(popups_.begin(), popups_.end(), [](const auto& p) { return p.Get() != nullptr; });
}

std::string GameScene::TopPopup() const {
    // Searches from the newest entry back, skipping popups that no longer exist; with none open
    // the name is empty.
    for (auto it = popups_.rbegin(); it != popups_.rend(); ++it)
        if (engine::GameObject* g = it->Get()) return g->name;
    return "";
}

std::vector<std::string> GameScene::OpenPopups() const {
    std::vector<std::string> out;
    for (const auto& p : popups_)
        if (engine::GameObject* g = p.Get()) out.push_back(g->name);
    return out;
}

void GameScene::PlaySound(const std::string& name) {
    if (SoundManager* sm = SoundManager::Instance.Get()) sm->PlaySound(name);
}

}  // namespace game
