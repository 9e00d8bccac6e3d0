// The puzzle's popups, templates under "Popups/": the goals before a level, the win popup with
// its stars and what the job pays, the offer to play on when moves or time run out, the lose
// popup and the pause popup. Each is a card over the dimmed puzzle with a Match3Popup that the
// GameScene fills when it opens it; the end-of-level buttons carry a SceneTransition.
#include "engine/core/Resources.h"
#include "game/minigames/match3/GameScene.h"
#include "game/minigames/match3/Match3Popup.h"
#include "game/minigames/match3/SceneTransition.h"
#include "game/scenes/match3/Match3Screen.h"
#include "game/ui/ActivityUi.h"
#include "game/ui/UiKit.h"

namespace game {
namespace {
using namespace game::ui;
using Kind = Match3Popup::Kind;

// What Card hands back to a builder: root is what the template returns, card is the parent for the
// visible content, and popup is where the builder leaves the references that are filled in later.
struct Built {
    engine::GameObject* root = nullptr;
    engine::GameObject* card = nullptr;
    Match3Popup* popup = nullptr;
};

// Makes the shared frame of the five popups. The root stretches over its parent and carries the
// Match3Popup, while the content goes on the card inside it. The handlers given to OnPress
// therefore receive the root, not the card.
Built Card(engine::World& w, engine::Transform* parent, const char* name, Kind kind, glm::vec2 size) {
    Built b;
    b.root = Node(w, name, parent);
    Fill(b.root);
    b.card = activityui::PopupCard(w, b.root->transform(), size);
    b.popup = b.root->AddComponent<Match3Popup>();
    b.popup->kind = kind;
    return b;
}

// Adds one centred line of text, with `top` counted downwards from the card's upper edge. The
// width comes from the card's own size less 60, so a 620 wide card gives a 560 wide line. The text
// ignores raycasts so that it cannot take a touch. Callers keep the returned Text only when its
// words change later.
engine::Text* Line(engine::World& w, engine::GameObject* card, const char* name, const std::string& text, float top,
                   float height, int size, engine::Color color, bool bold) {
    engine::GameObject* go = Node(w, name, card->transform());
    Place(go, {0.5f, 0}, {0.5f, 0}, {0, top}, {Rect(card)->sizeDelta.x - 60, height});
    engine::Text* t = Label(go, text, size, color, engine::TextAnchor::MiddleCenter, bold);
    t->raycastTarget = false;
    return t;
}

// Derives the panel's height and font from the size of one goal card. A cardSize of 76 gives a row
// 114 high and a font of 27, because 27.36 is cut to a whole number.
GoalsPanel* Goals(engine::World& w, engine::GameObject* card, float top, float cardSize) {
    engine::GameObject* go = Node(w, "Goals", card->transform());
    Place(go, {0.5f, 0}, {0.5f, 0}, {0, top}, {Rect(card)->sizeDelta.x - 60, cardSize * 1.5f});
    auto* panel = go->AddComponent<GoalsPanel>();
    panel->cardSize = cardSize;
    panel->fontSize = static_cast<int>(cardSize * 0.36f);
    return panel;
}

// A button at the card's bottom; `slot` -1, 0, 1 places it left, centre or right of a pair.
ButtonParts Button(engine::World& w, engine::GameObject* card, const char* name, const std::string& caption,
                   engine::Color color, int slot, const std::string& icon = "") {
    ButtonParts b = MakeButton(w, card->transform(), name, caption, color, icon, 24);
    // The centres of a pair stand 130 to either side and each button is 230 wide, which leaves a
    // gap of 30 between them. A lone button is slightly wider at 240.
    const float x = slot == 0 ? 0.0f : static_cast<float>(slot) * 130.0f;
    Place(b.go, {0.5f, 1}, {0.5f, 1}, {x, -30}, {slot == 0 ? 240.0f : 230.0f, 64});
    return b;
}

// Finds the GameScene on the topmost object of the popup's hierarchy. The search happens at the
// press and not while building. A null popup gives null, which OnPress takes as nothing to do.
GameScene* SceneOf(engine::GameObject* popup) {
    return popup ? popup->transform()->root()->gameObject()->GetComponent<GameScene>() : nullptr;
}

// Calls `act` with the screen when the button is pressed.
void OnPress(ButtonParts& b, engine::GameObject* popup, std::function<void(GameScene&, engine::GameObject*)> act) {
    // The handler holds a Ref and asks it for the object at each press, rather than keeping the
    // raw pointer. If Get gives null, SceneOf gives null too and `act` is not called.
    engine::Ref<engine::GameObject> self(popup);
    b.button->onClick.Subscribe([self, act] {
        engine::GameObject* p = self.Get();
        if (GameScene* scene = SceneOf(p)) act(*scene, p);
    });
}

// Marks a button as one that ends the level. No click handler is subscribed here: the
// SceneTransition gets the button and the result. Only the win popup's Collect passes true, so
// leaving from the pause popup is reported the same way as a loss.
void EndOfLevel(ButtonParts& b, bool isWin) {
    auto* transition = b.go->AddComponent<SceneTransition>();
    transition->isLevelEnd = true;
    transition->isWin = isWin;
    transition->button = b.button;
}

// The title and detail start empty and the level line holds a placeholder, since the template is
// built without knowing the level. Play closes this popup through the scene before it starts the
// game.
engine::GameObject* BuildGoalsPopup(engine::World& w, engine::Transform* parent) {
    Built b = Card(w, parent, "LevelGoalsPopup", Kind::LevelGoals, {620, 430});
    b.popup->levelText = Line(w, b.card, "Level", "LEVEL 1", 22, 32, 24, palette::Orange, true);
    b.popup->titleText = Line(w, b.card, "Title", "", 56, 48, 36, palette::Brown, true);
    b.popup->detailText = Line(w, b.card, "Detail", "", 108, 30, 21, palette::DarkBrown, false);
    b.popup->goals = Goals(w, b.card, 150, 76);
    ButtonParts play = Button(w, b.card, "Play", "Play", palette::Green, 0);
    OnPress(play, b.root, [](GameScene& scene, engine::GameObject* p) {
        scene.ClosePopup(p);
        scene.StartGame();
    });
    return b.root;
}

// Adds the three star icons and stores them in the popup from left to right, so index 0 is the
// left star.
void Stars(engine::World& w, Built& b, float top) {
    engine::GameObject* row = Node(w, "Stars", b.card->transform());
    Place(row, {0.5f, 0}, {0.5f, 0}, {0, top}, {320, 100});
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* star = Node(w, "Star" + std::to_string(i + 1), row->transform());
        // The middle star is larger, 96 against 76, and sits 14 higher: y grows downwards, so -8
        // is above 6. The centres are at -100, 0 and 100.
        const float size = i == 1 ? 96.0f : 76.0f;
        Place(star, {0.5f, 0.5f}, {0.5f, 0.5f}, {static_cast<float>(i - 1) * 100.0f, i == 1 ? -8.0f : 6.0f},
              {size, size});
        b.popup->stars[static_cast<std::size_t>(i)] = Icon(star, "ui/star");
    }
}

// The rows are placed by fixed offsets, so a change of one height means moving those below. The
// goals start at 262 and are 56 * 1.5 = 84 high, ending at 346. The reward line takes 354 to 388,
// and the button's top edge is at 520 - 30 - 64 = 426.
engine::GameObject* BuildWinPopup(engine::World& w, engine::Transform* parent) {
    Built b = Card(w, parent, "WinPopup", Kind::Win, {620, 520});
    b.popup->titleText = Line(w, b.card, "Title", "LEVEL COMPLETE!", 22, 48, 38, palette::Orange, true);
    b.popup->levelText = Line(w, b.card, "Level", "LEVEL 1", 70, 30, 22, palette::Brown, true);
    Stars(w, b, 112);
    b.popup->scoreText = Line(w, b.card, "Score", "", 218, 40, 30, palette::DarkBrown, true);
    b.popup->goals = Goals(w, b.card, 262, 56);
    b.popup->rewardText = Line(w, b.card, "Reward", "", 354, 34, 24, palette::Green, true);
    ButtonParts collect = Button(w, b.card, "Collect", "Collect", palette::Green, 0, "ui/coin");
    EndOfLevel(collect, true);
    return b.root;
}

engine::GameObject* BuildLosePopup(engine::World& w, engine::Transform* parent) {
    Built b = Card(w, parent, "LosePopup", Kind::Lose, {600, 430});
    b.popup->titleText = Line(w, b.card, "Title", "LEVEL FAILED", 24, 48, 38, palette::Red, true);
    b.popup->levelText = Line(w, b.card, "Level", "LEVEL 1", 74, 30, 22, palette::Brown, true);
    b.popup->scoreText = Line(w, b.card, "Score", "", 110, 36, 28, palette::DarkBrown, true);
    // This line's words never change, so its Text is not kept in popup->detailText as it is in the
    // goals and out-of-moves popups.
    Line(w, b.card, "Detail", "Still to collect:", 152, 28, 20, palette::DarkBrown, false);
    b.popup->goals = Goals(w, b.card, 184, 60);
    ButtonParts close = Button(w, b.card, "Close", "Go home", palette::Orange, 0);
    EndOfLevel(close, false);
    return b.root;
}

// One popup serves both limits. The title is only the wording for moves, and the empty detail line
// is left for the text of the case at hand. Both buttons just call the scene and ignore the popup
// object, so closing it is not done in these handlers.
engine::GameObject* BuildNoMovesPopup(engine::World& w, engine::Transform* parent) {
    Built b = Card(w, parent, "NoMovesOrTimePopup", Kind::NoMovesOrTime, {620, 380});
    b.popup->titleText = Line(w, b.card, "Title", "OUT OF MOVES!", 24, 48, 38, palette::Orange, true);
    b.popup->detailText = Line(w, b.card, "Detail", "", 78, 30, 22, palette::DarkBrown, false);
    b.popup->goals = Goals(w, b.card, 124, 64);
    ButtonParts giveUp = Button(w, b.card, "GiveUp", "Give up", palette::Red, -1);
    OnPress(giveUp, b.root, [](GameScene& scene, engine::GameObject*) { scene.GiveUp(); });
    ButtonParts playOn = Button(w, b.card, "PlayOn", "Play on", palette::Green, 1, "GameItems/Boosters/ExtraMoves");
    OnPress(playOn, b.root, [](GameScene& scene, engine::GameObject*) { scene.PlayOn(); });
    // Kept as the whole button object, so that the holder of the popup can reach Play on
    // separately from Give up.
    b.popup->playOnButton = playOn.go;
    return b.root;
}

engine::GameObject* BuildPausePopup(engine::World& w, engine::Transform* parent) {
    Built b = Card(w, parent, "InGameSettingsPopup", Kind::InGameSettings, {460, 420});
    b.popup->titleText = Line(w, b.card, "Title", "PAUSED", 26, 48, 38, palette::Brown, true);
    // The rows start 84 apart and each button is 64 high, leaving 20 between them. The last one
    // ends at 332 on a card 420 high.
    const struct {
        const char* name;
        const char* caption;
        engine::Color color;
        float top;
    } rows[] = {{"Resume", "Resume", palette::Green, 100},
                {"Restart", "Restart the level", palette::Orange, 184},
                {"Quit", "Leave the job", palette::Red, 268}};
    for (const auto& r : rows) {
        ButtonParts button = MakeButton(w, b.card->transform(), r.name, r.caption, r.color, "", 24);
        Place(button.go, {0.5f, 0}, {0.5f, 0}, {0, r.top}, {320, 64});
        // The action is picked by the row's name, compared as a string because comparing two char
        // pointers would compare addresses. Any name other than Resume and Restart falls through
        // to EndOfLevel, so a new row needs its own branch or it will leave the level.
        if (std::string(r.name) == "Resume") {
            OnPress(button, b.root, [](GameScene& scene, engine::GameObject* p) { scene.ClosePopup(p); });
        } else if (std::string(r.name) == "Restart") {
            OnPress(button, b.root, [](GameScene& scene, engine::GameObject*) { scene.RestartGame(); });
        } else {
            EndOfLevel(button, false);
        }
    }
    return b.root;
}
}  // namespace

// Ties each path to its builder. The builders are passed as functions and not run here, and the
// paths must be the same constants that are used to open the popups.
void RegisterMatch3Popups() {
    engine::Resources::RegisterTemplate(LevelGoalsPopupPath, BuildGoalsPopup);
    engine::Resources::RegisterTemplate(WinPopupPath, BuildWinPopup);
    engine::Resources::RegisterTemplate(LosePopupPath, BuildLosePopup);
    engine::Resources::RegisterTemplate(NoMovesOrTimePopupPath, BuildNoMovesPopup);
    engine::Resources::RegisterTemplate(InGameSettingsPopupPath, BuildPausePopup);
}

}  // namespace game
