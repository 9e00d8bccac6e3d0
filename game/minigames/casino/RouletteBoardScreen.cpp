// The roulette board's screen: a felt table with the number grid (0 and 00 at its head, twelve
// columns of three, red and black as the tables say), the column bets, the streets and six-lines
// along the grid's lower edge, the dozens and the even-money bets; every cell tagged "numbers"
// and every area "RouletteSelections" and named as its bet is written. Below: the tray of eight
// chips, the cancel / discard / done buttons, and above them the wallet, the stake and the last
// bet. The spinner panel is put in as the screen's second child when a turn is confirmed.
#include "engine/ui/CanvasGroup.h"
#include "game/minigames/casino/CasinoFade.h"
#include "game/minigames/casino/CasinoPictures.h"
#include "game/minigames/casino/CasinoScreens.h"
#include "game/minigames/casino/CasinoUi.h"
#include "game/minigames/casino/ChipButton.h"
#include "game/minigames/casino/ChipCollisionDetection.h"
#include "game/minigames/casino/RouletteControls.h"
#include "game/minigames/casino/RouletteMiniGameManager.h"
#include "game/minigames/casino/RouletteRules.h"
#include "game/minigames/casino/WinEffect.h"

namespace game::casino {
using namespace game::ui;
namespace {
// The board in its own units: a 12-unit rim, the zeros' column, twelve number columns, the
// column bets; below the grid the streets, the dozens and the even-money row.
constexpr float kPad = 12, kZeroW = 60, kCellW = 58, kCellH = 68, kColW = 64, kStreetH = 24, kOutsideH = 52;
constexpr float kGridX = kPad + kZeroW, kGridY = kPad;
constexpr float kGridW = 12 * kCellW, kGridH = 3 * kCellH;
constexpr float kBoardW = kGridX + kGridW + kColW + kPad;
constexpr float kBoardH = kGridY + kGridH + kStreetH + 2 * kOutsideH + kPad;

struct Builder {
    engine::World& w;
    RouletteMiniGameManager* game;
    engine::Transform* cells;
    engine::Transform* areas;

    // A cell or area: its rect on the board (centre at `centre`), a felt (or coloured) face and a
    // caption; a tap bets on it.
    engine::GameObject* Spot(engine::Transform* parent, const std::string& name, const char* tag, glm::vec2 centre,
                             glm::vec2 size, engine::Color face, const std::string& caption, int fontSize,
                             bool isNumber) {
        engine::GameObject* go = Box(w, parent, name, {0, 0}, {0.5f, 0.5f}, centre, size);
        go->tag = tag;
        auto* hit = Solid(go, look::Felt, true);
        auto* button = go->AddComponent<engine::Button>();
        button->targetGraphic = hit;
        button->transition = engine::Selectable::Transition::None;
        engine::Ref<RouletteMiniGameManager> ref(game);
        if (isNumber)
            button->onClick.Subscribe([ref, go] {
                if (RouletteMiniGameManager* m = ref.Get()) m->OnNumberClicked(go);
            });
        else
            button->onClick.Subscribe([ref, go] {
                if (RouletteMiniGameManager* m = ref.Get()) m->OnSelectionsClicked(go);
            });
        if (face.a > 0) {
            engine::GameObject* paint = Node(w, "Face", go->transform());
            Fill(paint, {5, 5, 6, 6});
            Panel(paint, face, "ui/button")->raycastTarget = false;
        }
        if (!caption.empty())
            AddLabel(w, go, "Label", caption, fontSize, look::Line, engine::TextAnchor::MiddleCenter, true);
        game->boardTargets.push_back(go);
        return go;
    }
};

engine::Color NumberColour(int n) { return roulette::IsRed(n) ? look::Red : look::Black; }
}  // namespace

engine::GameObject* BuildRouletteBoard(engine::World& w, engine::Transform* parent) {
    engine::GameObject* root = Node(w, "Roulette", parent);
    Fill(root);
    auto* game = root->AddComponent<RouletteMiniGameManager>();
    const auto onButton = [ref = engine::Ref<RouletteMiniGameManager>(game)](const std::string& text) {
        if (RouletteMiniGameManager* m = ref.Get()) m->OnButtonClicked(text);
    };
    engine::GameObject* table = Node(w, "Table", root->transform());
    Fill(table);
    Solid(table, look::FeltDark, true);
    game->spinnerParent = root->transform();
    game->spinnerPanelTemplate = SpinnerPath;

    engine::GameObject* bets = Node(w, "BetPanel", root->transform());
    Fill(bets);
    game->betPlacementPanel = bets;

    // The top strip: the name of the table, the wallet, the stake, the last confirmed stake.
    engine::GameObject* top = Box(w, bets->transform(), "TopBar", {0.5f, 0}, {0.5f, 0}, {0, 14}, {kBoardW, 58});
    AddLabel(w, top, "Title", "ROULETTE", 34, look::Gold, engine::TextAnchor::MiddleLeft, true, {4, 0, 0, 0});
    game->walletText =
        ValuePill(w, top->transform(), "Wallet", "COINS", "ui/coin", {1, 0}, {1, 0}, {-380, 0}, {190, 58});
    game->betText =
        ValuePill(w, top->transform(), "Bet", "ON THE TABLE", "ui/coin", {1, 0}, {1, 0}, {-180, 0}, {190, 58});
    game->previousBetText =
        ValuePill(w, top->transform(), "LastBet", "LAST SPIN", "", {1, 0}, {1, 0}, {0, 0}, {170, 58});

    // The board: white lines between felt cells.
    engine::GameObject* board = Box(w, bets->transform(), "Board", {0.5f, 0}, {0.5f, 0}, {0, 86}, {kBoardW, kBoardH});
    Panel(board, look::Wood, "ui/panel")->raycastTarget = false;
    engine::GameObject* lines = Node(w, "Lines", board->transform());
    Fill(lines, {kPad - 2, kPad - 2, kPad - 2, kPad - 2});
    Solid(lines, look::Line);
    // The corners beside the outside bets are the rail's, not the table's.
    const float lowerY = kGridY + kGridH + 1, lowerH = kBoardH - kPad + 2 - lowerY;
    Solid(
        Box(w, board->transform(), "CornerLeft", {0, 0}, {0, 0}, {kPad - 2, lowerY}, {kGridX - 1 - (kPad - 2), lowerH}),
        look::Wood);
    Solid(Box(w, board->transform(), "CornerRight", {0, 0}, {0, 0}, {kGridX + kGridW + 1, lowerY},
              {kBoardW - kPad + 2 - (kGridX + kGridW + 1), lowerH}),
          look::Wood);
    engine::GameObject* cells = Node(w, "Cells", board->transform());
    Fill(cells);
    engine::GameObject* areas = Node(w, "Areas", board->transform());
    Fill(areas);
    Builder b{w, game, cells->transform(), areas->transform()};
    const float inset = 2;  // the white line shows round every cell
    b.Spot(b.cells, "0", ChipCollisionDetection::NumberTag, {kPad + kZeroW / 2, kGridY + kGridH / 4},
           {kZeroW - inset, kGridH / 2 - inset}, look::Felt, "0", 26, true);
    b.Spot(b.cells, "00", ChipCollisionDetection::NumberTag, {kPad + kZeroW / 2, kGridY + 3 * kGridH / 4},
           {kZeroW - inset, kGridH / 2 - inset}, look::Felt, "00", 26, true);
    game->numberImages.resize(36);
    game->numberHighlights.resize(36);
    for (int n = 1; n <= 36; ++n) {
        const int column = (n - 1) / 3, row = 2 - (n - 1) % 3;  // 3, 6 ... 36 along the top
        const glm::vec2 centre{kGridX + kCellW * (column + 0.5f), kGridY + kCellH * (row + 0.5f)};
        engine::GameObject* cell =
            b.Spot(b.cells, std::to_string(n), ChipCollisionDetection::NumberTag, centre,
                   {kCellW - inset, kCellH - inset}, NumberColour(n), std::to_string(n), 22, true);
        game->numberImages[static_cast<std::size_t>(n - 1)] = cell->GetComponent<engine::Image>();
        engine::GameObject* glowGo = Node(w, "Highlight", cell->transform());
        Fill(glowGo);
        auto* glow = glowGo->AddComponent<engine::Image>();
        glow->raycastTarget = false;
        game->numberHighlights[static_cast<std::size_t>(n - 1)] = glowGo->AddComponent<BoardHighlight>();
    }
    // Column bets at the end of each row ("2 to 1").
    for (int c = 1; c <= 3; ++c) {
        const int row = 3 - c;
        b.Spot(b.areas, "col_" + std::to_string(c), ChipCollisionDetection::SelectionTag,
               {kGridX + kGridW + kColW / 2, kGridY + kCellH * (row + 0.5f)}, {kColW - inset, kCellH - inset},
               engine::Color(0, 0, 0, 0), "2 to 1", 16, false);
    }
    // Streets under each column, and the six-lines where two columns meet (drawn on top).
    const float streetY = kGridY + kGridH + kStreetH / 2;
    for (int r = 1; r <= 12; ++r)
        b.Spot(b.areas, "row_" + std::to_string(r), ChipCollisionDetection::SelectionTag,
               {kGridX + kCellW * (r - 0.5f), streetY}, {kCellW - inset, kStreetH - inset}, engine::Color(0, 0, 0, 0),
               "", 0, false);
    for (int r = 1; r <= 11; ++r) {
        engine::GameObject* six = b.Spot(b.areas, "row_" + std::to_string(r) + "," + std::to_string(r + 1),
                                         ChipCollisionDetection::SelectionTag, {kGridX + kCellW * r, streetY},
                                         {16, kStreetH}, engine::Color(0, 0, 0, 0), "", 0, false);
        engine::GameObject* dot = Box(w, six->transform(), "Dot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {8, 8});
        Panel(dot, look::Line, "ui/circle")->raycastTarget = false;
    }
    // Dozens and the even-money row.
    const float dozenY = kGridY + kGridH + kStreetH + kOutsideH / 2;
    const char* dozens[] = {"1st 12", "2nd 12", "3rd 12"};
    for (int q = 1; q <= 3; ++q)
        b.Spot(b.areas, "quarter_" + std::to_string(q), ChipCollisionDetection::SelectionTag,
               {kGridX + 4 * kCellW * (q - 0.5f), dozenY}, {4 * kCellW - inset, kOutsideH - inset},
               engine::Color(0, 0, 0, 0), dozens[q - 1], 20, false);
    const float outsideY = dozenY + kOutsideH;
    const struct {
        const char* name;
        const char* caption;
        engine::Color face;
    } outside[] = {{"half_1", "1 to 18", {0, 0, 0, 0}}, {"even", "EVEN", {0, 0, 0, 0}},
                   {"red", "", {0, 0, 0, 0}},           {"black", "", {0, 0, 0, 0}},
                   {"odd", "ODD", {0, 0, 0, 0}},        {"half_2", "19 to 36", {0, 0, 0, 0}}};
    for (int i = 0; i < 6; ++i) {
        const engine::GameObject* area =
            b.Spot(b.areas, outside[i].name, ChipCollisionDetection::SelectionTag,
                   {kGridX + 2 * kCellW * (i + 0.5f), outsideY}, {2 * kCellW - inset, kOutsideH - inset},
                   outside[i].face, outside[i].caption, 19, false);
        if (!outside[i].caption[0]) {  // the colour bets show a diamond of their colour
            engine::GameObject* mark = Node(w, "Mark", area->transform());
            Fill(mark, {8, 8, 7, 7});
            PictureOf(mark, std::string("marks/") + outside[i].name);
        }
    }
    // The highlight groups: each area lights the numbers it wins on.
    for (const auto& target : game->boardTargets) {
        engine::GameObject* area = target.Get();
        if (!area || area->tag != ChipCollisionDetection::SelectionTag) continue;
        if (area->name.rfind("row_", 0) == 0) continue;
        auto& group = game->areaHighlights[area->name];
        for (int n : roulette::AreaPockets(area->name))
            if (n >= 1 && n <= 36) group.push_back(game->numberHighlights[static_cast<std::size_t>(n - 1)]);
    }
    for (int r = 1; r <= 12; ++r)
        for (int n = 3 * r - 2; n <= 3 * r; ++n)
            game->rowHighlights[static_cast<std::size_t>(r - 1)].push_back(
                game->numberHighlights[static_cast<std::size_t>(n - 1)]);

    engine::GameObject* onNumbers = Node(w, "ChipsOnNumbers", board->transform());
    Fill(onNumbers);
    game->chipsOnNumbers = Rect(onNumbers);
    engine::GameObject* onAreas = Node(w, "ChipsOnAreas", board->transform());
    Fill(onAreas);
    game->chipsOnAreas = Rect(onAreas);

    // The chip tray.
    engine::GameObject* tray =
        Box(w, bets->transform(), "Chips", {0.5f, 0}, {0.5f, 0}, {-120, 86 + kBoardH + 22}, {8 * 72 + 20, 86});
    Panel(tray, engine::Color(0, 0, 0, 0.35f), "ui/pill")->raycastTarget = false;
    for (std::size_t i = 0; i < RouletteMiniGameManager::chipsValue.size(); ++i) {
        engine::GameObject* chip = Box(w, tray->transform(), std::to_string(i), {0, 0.5f}, {0, 0.5f},
                                       {13 + 72.0f * static_cast<float>(i), 0}, {64, 64});
        auto* hit = Solid(chip, engine::Color(0, 0, 0, 0), true);
        auto* button = chip->AddComponent<engine::Button>();
        button->targetGraphic = hit;
        chip->AddComponent<ChipButton>()->manager = game;
        engine::GameObject* picture = Node(w, "Picture", chip->transform());
        Fill(picture);
        PictureOf(picture, "chips/" + std::to_string(RouletteMiniGameManager::chipsValue[i]));
        engine::GameObject* ring = Node(w, "Ring", chip->transform());
        Fill(ring, {-5, -5, -5, -5});
        PictureOf(ring, "ring");
        game->chipButtons.push_back(button);
        game->chipRings.push_back(ring);
    }
    engine::GameObject* hint =
        Box(w, bets->transform(), "Hint", {0.5f, 0}, {0.5f, 0}, {-120, 86 + kBoardH + 114}, {600, 28});
    Label(hint, "Drag a chip onto the table, or choose a chip and tap a bet", 17, look::Line,
          engine::TextAnchor::MiddleCenter);

    // The board's buttons.
    engine::GameObject* buttons =
        Box(w, bets->transform(), "Buttons", {0.5f, 0}, {0.5f, 0}, {300, 86 + kBoardH + 22}, {210, 140});
    TextButton(w, buttons->transform(), "cancel", "UNDO", palette::Brown, {0, 0}, {0, 0}, {0, 0}, {100, 58}, onButton,
               20);
    TextButton(w, buttons->transform(), "discard", "CLEAR", palette::Red, {1, 0}, {1, 0}, {0, 0}, {100, 58}, onButton,
               20);
    TextButton(w, buttons->transform(), "done", "SPIN!", palette::Green, {0, 1}, {0, 1}, {0, 0}, {210, 70}, onButton,
               28);
    ButtonParts close = MakeIconButton(w, bets->transform(), "close", "ui/close", palette::Red);
    Place(close.go, {1, 0}, {1, 0}, {-18, 18}, {60, 60});
    close.button->onClick.Subscribe([onButton] { onButton("close"); });

    // The drag controller covers the screen, so a chip rides over everything.
    engine::GameObject* controls = Node(w, "RouletteControls", bets->transform());
    Fill(controls);
    controls->AddComponent<RouletteControls>()->manager = game;

    engine::GameObject* effect = Node(w, "WinEffect", root->transform());
    Fill(effect);
    effect->AddComponent<WinEffect>();
    effect->SetActive(false);
    game->winEffect = effect;

    engine::GameObject* fade = Node(w, "Fade", root->transform());
    Fill(fade);
    Solid(fade, engine::Color(0, 0, 0, 1), true);
    auto* group = fade->AddComponent<engine::CanvasGroup>();
    group->alpha = 0;
    group->blocksRaycasts = false;
    fade->AddComponent<CasinoFade>();
    fade->SetActive(false);
    game->fadeObject = fade;
    return root;
}

engine::GameObject* BuildChip(engine::World& w, engine::Transform* parent) {
    engine::GameObject* chip = Node(w, "DraggedChip", parent);
    Rect(chip)->sizeDelta = {RouletteMiniGameManager::chipSize, RouletteMiniGameManager::chipSize};
    auto* image = chip->AddComponent<engine::Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    chip->AddComponent<ChipCollisionDetection>();
    return chip;
}

}  // namespace game::casino
