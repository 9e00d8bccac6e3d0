// The puzzle screen's template, "MiniGames/Match3": built for the current job's level (its
// completions + 1 picks the level of the job's set), with the board in the middle, the level's
// panel (moves or time, score and stars, goals) on the left and the boosters on the right. The
// canvas follows the window shape through the screen's own scaler (GameScene fits it).
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "game/activities/ActivityActionManager.h"
#include "game/minigames/match3/GameScene.h"
#include "game/minigames/match3/Match3MiniGame.h"
#include "game/scenes/match3/Match3Screen.h"
#include "game/ui/UiKit.h"

namespace game {
namespace {
using namespace game::ui;
using engine::match3::BoosterType;

constexpr int kSortingOrder = 450;  // above the HUD and the activity menus, below the loading overlay

// A level that always loads, for a job whose own level file cannot be read.
constexpr const char* kFallbackLevel = R"({"name": "Quick shift", "layout": [". . . . . . .", ". . . . . . .",
  ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . .", ". . . . . . ."],
  "colors": ["Red", "Orange", "Yellow", "Green", "Blue"], "moves": 20, "stars": [2000, 4000, 6000],
  "goals": [{"type": "ReachScore", "amount": 2000}], "boosters": {"Hammer": 1, "Switch": 1, "ExtraMoves": 1}})";

// The outcome of ChooseLevel. `number` is the kit's level number, while `jobLevel` is the job's
// own count, which can run past the end of its set.
struct Chosen {
    engine::match3::Level level;
    int number = 0;
    int jobLevel = 1;
    std::string job;
};

// Turns the current job into a level in three steps: job type and job level from the launcher, the
// kit's number from Match3LevelFor, then the level file. It returns a playable level in each case:
// both a job without a set and a file that fails to load are logged and end in the fallback level.
// Without a launcher, the job name stays empty and the job level stays 1.
Chosen ChooseLevel() {
    Chosen out;
    if (const ActivityActionManager* launcher = ActivityActionManager::Instance.Get()) {
        out.job = launcher->currentJob().JobType;
        // A level number of 0 or less is raised to 1, as job levels count from 1.
        out.jobLevel = std::max(1, launcher->levelNo);
    }
    out.number = Match3LevelFor(out.job, out.jobLevel);
    if (out.number > 0) {
        engine::match3::LevelParse parsed = engine::match3::LoadLevel(out.number);
        if (parsed.level) {
            out.level = *parsed.level;
            return out;
        }
        engine::Log::Error("Match-3 level not loaded: " + parsed.error);
    } else {
        engine::Log::Error("Match-3 levels not found for the job : " + out.job);
    }
    // The parsed level is used without a test, so kFallbackLevel must stay a text that ParseLevel
    // accepts whenever it is edited.
    out.level = *engine::match3::ParseLevel(kFallbackLevel, "the fallback level").level;
    // Only a job without a set is renumbered to 1. If the file of level 12 fails to load, the
    // screen still says 12 while it plays the fallback.
    if (out.number == 0) out.number = 1;
    return out;
}

// The side panels' counterpart of the popups' Line, with 12 left free on either side. It reads the
// parent's sizeDelta as its width, which holds only while the parent's left and right anchors
// coincide. The side panel is 274 - 14 = 260 wide, so its captions are 236 wide.
engine::Text* Caption(engine::World& w, engine::GameObject* parent, const char* name, const std::string& text,
                      float top, float height, int size, engine::Color color, bool bold = true) {
    engine::GameObject* go = Node(w, name, parent->transform());
    Place(go, {0.5f, 0}, {0.5f, 0}, {0, top}, {Rect(parent)->sizeDelta.x - 24, height});
    engine::Text* t = Label(go, text, size, color, engine::TextAnchor::MiddleCenter, bold);
    t->raycastTarget = false;
    return t;
}

// Builds a strip 64 high across the top edge and leaves the level and name texts in the hud to be
// filled. The panels below start at 78, which is this height plus a gap of 14.
void BuildTopBar(engine::World& w, engine::GameObject* root, GameScene* scene, Match3Hud* hud) {
    engine::GameObject* bar = Node(w, "TopBar", root->transform());
    engine::RectTransform* rt = Rect(bar);
    rt->SetAnchors({0, 0}, {1, 0});
    rt->pivot = {0.5f, 0};
    rt->SetOffsetMin({0, 0});
    rt->SetOffsetMax({0, 64});
    Panel(bar, palette::HeaderBar, "ui/pill")->raycastTarget = false;
    engine::GameObject* level = Node(w, "Level", bar->transform());
    Place(level, {0, 0.5f}, {0, 0.5f}, {24, 0}, {170, 50});
    hud->levelText = Label(level, "LEVEL 1", 28, palette::Cream, engine::TextAnchor::MiddleLeft, true);
    engine::GameObject* name = Node(w, "Name", bar->transform());
    // The name stretches with the window between its neighbours: the level label ends at 24 + 170
    // = 194, and the pause button takes the last 16 + 52 = 68 on the right.
    Rect(name)->SetAnchors({0, 0}, {1, 1});
    Rect(name)->SetOffsetMin({200, 8});
    Rect(name)->SetOffsetMax({-90, -8});
    hud->nameText = Label(name, "", 24, palette::Sand, engine::TextAnchor::MiddleLeft, false);
    ButtonParts pause = MakeIconButton(w, bar->transform(), "Pause", "ui/pause", palette::Orange);
    Place(pause.go, {1, 0.5f}, {1, 0.5f}, {-16, 0}, {52, 52});
    // The raw scene pointer is usable here because the button lives below the very object that
    // carries the GameScene.
    pause.button->onClick.Subscribe([scene] { scene->OnPauseButtonPressed(); });
}

// Builds the left column, 260 wide and stretched from below the top bar to 14 above the bottom
// edge. The contents are placed by fixed offsets from the top, so they stay put when the height
// changes. The texts that change go into the hud, while the SCORE and GOALS captions are not kept.
void BuildSidePanel(engine::World& w, engine::GameObject* root, Match3Hud* hud) {
    engine::GameObject* side = Node(w, "Side", root->transform());
    engine::RectTransform* rt = Rect(side);
    rt->SetAnchors({0, 0}, {0, 1});
    rt->pivot = {0, 0};
    rt->SetOffsetMin({14, 78});
    rt->SetOffsetMax({274, -14});
    Panel(side, palette::Cream, "ui/panel_framed")->raycastTarget = false;

    hud->limitLabel = Caption(w, side, "LimitLabel", "MOVES", 14, 26, 20, palette::Brown);
    hud->limitValue = Caption(w, side, "Limit", "0", 38, 60, 52, palette::DarkBrown);
    Caption(w, side, "ScoreLabel", "SCORE", 104, 26, 20, palette::Brown);
    hud->scoreValue = Caption(w, side, "Score", "0", 128, 40, 32, palette::DarkBrown);

    engine::GameObject* bar = Node(w, "StarBar", side->transform());
    Place(bar, {0.5f, 0}, {0.5f, 0}, {0, 182}, {210, 20});
    hud->starFill = MakeBar(w, bar, "Bar", palette::Orange);
    // MakeBar gives back the moving fill, so its parent is the bar itself. That one is stretched
    // over the 210 by 20 holder made above.
    Fill(hud->starFill->transform()->parent()->gameObject());
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* star = Node(w, "Star" + std::to_string(i + 1), bar->transform());
        // The stars are anchored at 0.33, 0.66 and 0.99 of the bar, about 69, 139 and 208 along
        // its 210. These places are fixed and do not come from the level's star scores.
        Place(star, {0.33f * static_cast<float>(i + 1), 0.5f}, {0.5f, 0.5f}, {0, 0}, {34, 34});
        hud->stars[static_cast<std::size_t>(i)] = Icon(star, "ui/star");
    }

    Caption(w, side, "GoalsLabel", "GOALS", 222, 26, 20, palette::Brown);
    engine::GameObject* goals = Node(w, "Goals", side->transform());
    Place(goals, {0.5f, 0}, {0.5f, 0}, {0, 254}, {232, 290});
    auto* panel = goals->AddComponent<GoalsPanel>();
    panel->vertical = true;
    panel->cardSize = 60;
    panel->fontSize = 26;
    hud->goals = panel;
}

// Builds the right column with one button for each kind in `kinds`. Each button gets a
// BoosterButton holding its type, its count text and its highlight. The height fits four: tops at
// 46, 144, 242 and 340, the last ending at 428 in a panel 446 high. A fifth kind needs a taller
// panel.
void BuildBoosters(engine::World& w, engine::GameObject* root, GameScene* scene) {
    engine::GameObject* panel = Node(w, "Boosters", root->transform());
    engine::RectTransform* rt = Rect(panel);
    rt->SetAnchors({1, 0}, {1, 0});
    rt->pivot = {1, 0};
    rt->anchoredPosition = {-14, 78};
    rt->sizeDelta = {132, 446};
    Panel(panel, palette::Cream, "ui/panel_framed")->raycastTarget = false;
    Caption(w, panel, "Title", "BOOSTERS", 12, 26, 16, palette::Brown);
    const BoosterType kinds[] = {BoosterType::Hammer, BoosterType::Bomb, BoosterType::Switch, BoosterType::ExtraMoves};
    float top = 46;
    for (BoosterType kind : kinds) {
        // The same name serves as the object's name and as the last part of the icon's path, so
        // each kind needs an image under that name.
        const std::string name(engine::match3::BoosterName(kind));
        ButtonParts b = MakeIconButton(w, panel->transform(), name, "GameItems/Boosters/" + name, palette::Sand);
        Place(b.go, {0.5f, 0}, {0.5f, 0}, {0, top}, {88, 88});
        engine::GameObject* picked = Node(w, "Picked", b.go->transform());
        // Negative insets make the highlight reach 6 beyond the button on each side, 100 by 100
        // around the 88 by 88 button.
        Fill(picked, {-6, -6, -6, -6});
        Panel(picked, {1.0f, 0.6f, 0.235f, 0.9f}, "ui/circle")->raycastTarget = false;
        // Put first among the button's children so that it is drawn before them and shows only as
        // a rim behind. It stays inactive until the booster is picked.
        picked->transform()->SetSiblingIndex(0);
        picked->SetActive(false);
        engine::GameObject* badge = Node(w, "Badge", b.go->transform());
        // Centred on the button's upper right corner, then moved 8 left and 10 down.
        Place(badge, {1, 0}, {0.5f, 0.5f}, {-8, 10}, {34, 34});
        Panel(badge, palette::Red, "ui/circle")->raycastTarget = false;
        engine::Text* count =
            AddLabel(w, badge, "Count", "0", 18, palette::White, engine::TextAnchor::MiddleCenter, true);
        count->raycastTarget = false;
        auto* booster = b.go->AddComponent<BoosterButton>();
        booster->type = kind;
        booster->button = b.button;
        booster->countText = count;
        booster->activeFrame = picked;
        scene->boosterButtons.emplace_back(booster);
        top += 98;
    }
    scene->boosterPanel = panel;
}

// Builds the whole screen under one root object. The level is chosen first, then the root's
// components are made and the scene is given its data, because the builders called after that
// write into `scene` and `hud`. The order in which the children are made is also their drawing
// order, from the background up to the popups.
engine::GameObject* BuildScreen(engine::World& w, engine::Transform* parent) {
    Chosen chosen = ChooseLevel();
    engine::GameObject* root = Node(w, "Match3", parent);
    root->AddComponent<engine::Canvas>()->sortingOrder = kSortingOrder;
    auto* scaler = root->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280, 720};
    // Between 0 for matching the width and 1 for matching the height, this leans towards the
    // height. The scaler is also handed to the scene as hudScaler.
    scaler->matchWidthOrHeight = 0.65f;

    // Needed only as a component on the root; nothing here sets it up further.
    auto* mini = root->AddComponent<Match3MiniGame>();
    (void)mini;
    auto* scene = root->AddComponent<GameScene>();
    scene->hudScaler = scaler;
    scene->level = chosen.level;
    scene->levelNumber = chosen.number;
    scene->jobLevel = chosen.jobLevel;
    scene->title = chosen.job;
    // Drawn anew each time the screen is built, so playing the same level again does not repeat
    // the seed by design. The range starts at 1.
    scene->seed = static_cast<std::uint64_t>(engine::Random::Range(1, 1 << 30));
    auto* hud = root->AddComponent<Match3Hud>();
    scene->ui = hud;

    // Made before the other children so that it lies behind them, and they get a touch first.
    engine::GameObject* back = Node(w, "Background", root->transform());
    Fill(back);
    auto* backImage = back->AddComponent<engine::Image>();
    backImage->color = {0.93f, 0.78f, 0.6f, 1};  // takes every touch that misses the puzzle

    BuildTopBar(w, root, scene, hud);
    BuildSidePanel(w, root, hud);
    BuildBoosters(w, root, scene);

    engine::GameObject* area = Node(w, "BoardArea", root->transform());
    engine::RectTransform* art = Rect(area);
    art->SetAnchors({0, 0}, {1, 1});
    // The margins follow the neighbours: 288 is the side panel's right edge at 274 plus 14, and
    // 160 is the booster panel's 132 with 14 on either side. On a 1280 by 720 canvas the board
    // gets 832 by 630.
    art->SetOffsetMin({288, 78});
    art->SetOffsetMax({-160, -12});
    engine::GameObject* boardObject = Node(w, "Board", area->transform());
    scene->board = boardObject->AddComponent<match3kit::BoardView>();

    engine::GameObject* hint = Node(w, "BoosterHint", area->transform());
    Place(hint, {0.5f, 1}, {0.5f, 1}, {0, -2}, {440, 44});
    Panel(hint, {0.29f, 0.18f, 0.11f, 0.88f}, "ui/pill")->raycastTarget = false;
    engine::Text* hintText = AddLabel(w, hint, "Text", "", 21, palette::Cream, engine::TextAnchor::MiddleCenter, true);
    hintText->raycastTarget = false;
    hint->SetActive(false);
    // The scene receives just the text. The pill to show or hide is the text's parent, which
    // starts inactive.
    scene->boosterText = hintText;

    engine::GameObject* compliment = Node(w, "Compliment", area->transform());
    Place(compliment, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {640, 120});
    // The compliment is hidden by its alpha and not by being inactive, so it can be faded in.
    // Since it lies over the middle of the board even when invisible, the group must not block
    // raycasts or it would swallow touches meant for the pieces.
    auto* group = compliment->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    // Made before the main text so that it is drawn beneath it, and shifted 5 right and 5 down by
    // its insets. It is a separate Text, so both must be given the same words.
    engine::Text* shadow = AddLabel(w, compliment, "Shadow", "", 72, {0.36f, 0.16f, 0.05f, 0.9f},
                                    engine::TextAnchor::MiddleCenter, true, {5, 5, -5, -5});
    shadow->raycastTarget = false;
    engine::Text* text =
        AddLabel(w, compliment, "Text", "", 72, {1.0f, 0.82f, 0.25f, 1}, engine::TextAnchor::MiddleCenter, true);
    text->raycastTarget = false;
    scene->complimentText = text;
    scene->complimentShadow = shadow;
    scene->complimentGroup = group;

    // Made last so that an opened popup covers the board, the panels and the top bar.
    engine::GameObject* popups = Node(w, "Popups", root->transform());
    Fill(popups);
    scene->popupParent = popups;
    return root;
}
}  // namespace

// Registers BuildScreen without running it, so the level is chosen when the screen is opened and
// not at start-up. The popups are registered along with it.
void RegisterMatch3Templates() {
    engine::Resources::RegisterTemplate(std::string("MiniGames/") + Match3MiniGameName, BuildScreen);
    RegisterMatch3Popups();
}

}  // namespace game
