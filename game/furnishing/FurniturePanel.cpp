/*
 * Builds the widgets of the furniture panel and of the long-press ring in code and wires their
 * buttons to FurnitureUIManager. BuildPanel is registered as a popup template; it creates the
 * canvas with its PopUp and manager, then fills the manager's fields with the title, buttons,
 * option rows, selection frame and tutorial arrows. The widgets start blank or hidden where their
 * content depends on the piece, and the manager fills them once it starts. Button handlers hold a
 * Ref to the manager and check it on each press, so a press after the panel has gone does nothing.
 */
#include "game/furnishing/FurniturePanel.h"

#include "engine/core/Resources.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Ui.h"
#include "game/dialogs/PopUp.h"
#include "game/furnishing/FurnitureUIManager.h"
#include "game/furnishing/FurnitureUIObjectContainer.h"
#include "game/ui/UiKit.h"

namespace game {
namespace {
using namespace game::ui;
using engine::GameObject;
using engine::TextAnchor;
using glm::vec2;

// Fractions of a rect used as anchors and pivots, with y growing downwards: 0 is the top edge and
// 1 the bottom.
constexpr vec2 TopCentre{0.5f, 0}, TopRight{1, 0}, BottomCentre{0.5f, 1};

GameObject* Arrow(engine::World& w, engine::Transform* parent, const std::string& name, vec2 anchor, vec2 at, bool up) {
    GameObject* go = Node(w, name, parent);
    // Turned about its pivot: an arrow pointing up hangs below `at`, one pointing down above it.
    Place(go, anchor, {0.5f, 1.0f}, at, {52, 64});
    Icon(go, "ui/arrow_down");
    if (up) go->transform()->SetLocalEulerAngles({0, 0, 180});
    auto* bounce = go->AddComponent<engine::SlideTween>();
    // The bounce starts 12 units away from the target and ends at `at`, on the side where the
    // arrow stands. The accept arrow, pointing up at y 88, moves between 100 and 88; the table
    // arrow, pointing down at y -34, between -46 and -34.
    bounce->from = glm::vec3(at.x, at.y + (up ? 12 : -12), 0);
    bounce->to = glm::vec3(at, 0);
    bounce->duration = 0.45f;
    bounce->ease = engine::Ease::QuadInOut;
    bounce->loop = engine::LoopMode::PingPong;
    bounce->playOnEnable = true;
    go->SetActive(false);
    return go;
}

// Builds option row `index` and stores its changeable parts in the container. The index is fixed
// in the handlers, so row n must stand for option n of the piece.
FurnitureUIObjectContainer* Row(engine::World& w, GameObject* shelf, int index, FurnitureUIManager* panel) {
    GameObject* row = Node(w, "Option" + std::to_string(index), shelf->transform());
    Rect(row)->sizeDelta = {186, 200};
    engine::Image* bg = Panel(row, palette::Sand, "ui/button");
    auto* c = row->AddComponent<FurnitureUIObjectContainer>();
    c->button = row->AddComponent<engine::Button>();
    c->button->targetGraphic = bg;
    engine::Ref<FurnitureUIManager> self(panel);
    c->button->onClick.Subscribe([self, index] {
        if (FurnitureUIManager* p = self.Get()) p->OnFurnitureButtonClicked(index);
    });

    GameObject* picture = Node(w, "Picture", row->transform());
    // The parts stack without overlap in the row's 200 units: picture 8 to 124, name 124 to 150,
    // unlock button 152 to 192.
    Place(picture, TopCentre, TopCentre, {0, 8}, {150, 116});
    c->furnitureImage = Icon(picture, "ui/star");

    GameObject* locked = Node(w, "Locked", row->transform());
    Place(locked, TopCentre, TopCentre, {0, 8}, {150, 116});
    // The shade lies over the picture; as a raycast target it would swallow presses meant for the
    // row's button.
    Panel(locked, {0.25f, 0.16f, 0.1f, 0.45f}, "ui/panel")->raycastTarget = false;
    GameObject* lock = Node(w, "Icon", locked->transform());
    Place(lock, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {46, 46});
    Icon(lock, "ui/lock");
    c->lockedImage = locked;

    GameObject* unlocked = Node(w, "Unlocked", row->transform());
    // With its pivot in the middle, the 34-unit badge pokes 5 units past the row's top and right
    // edges (-12 + 17 to the right, 12 - 17 at the top).
    Place(unlocked, TopRight, {0.5f, 0.5f}, {-12, 12}, {34, 34});
    Panel(unlocked, palette::Green, "ui/circle")->raycastTarget = false;
    GameObject* tick = Node(w, "Icon", unlocked->transform());
    Fill(tick, {6, 6, 6, 6});
    Icon(tick, "ui/check");
    c->unlockedImage = unlocked;

    GameObject* name = Node(w, "Name", row->transform());
    Place(name, BottomCentre, BottomCentre, {0, -50}, {176, 26});
    c->itemName = Label(name, "", 17, palette::DarkBrown, TextAnchor::MiddleCenter, true);

    ButtonParts unlock = MakeButton(w, row->transform(), "Unlock", "", palette::Teal);
    Place(unlock.go, BottomCentre, BottomCentre, {0, -8}, {150, 40});
    GameObject* typeIcon = Node(w, "TypeIcon", unlock.go->transform());
    // The icon ends 40 units in (10 + 30), which is why the texts beside it start with a margin of
    // 40.
    Place(typeIcon, {0, 0.5f}, {0, 0.5f}, {10, 0}, {30, 30});
    c->unlockTypeImage = Icon(typeIcon, "ui/coin");
    c->priceText =
        AddLabel(w, unlock.go, "Price", "", 19, palette::White, TextAnchor::MiddleCenter, true, {40, 8, 4, 4});
    // Shares the price's rectangle, so the two must not show together; FillUpdateUIData picks one
    // by the option's unlock type.
    engine::Text* watch =
        AddLabel(w, unlock.go, "Watch", "Watch", 19, palette::White, TextAnchor::MiddleCenter, true, {40, 8, 4, 4});
    watch->gameObject()->SetActive(false);
    c->videoCaption = watch->gameObject();
    c->unlockButton = unlock.button;
    // The button unlocks its own row: it selects the row first when another one is selected.
    unlock.button->onClick.Subscribe([self, index] {
        // The panel's unlock call takes no index and works on currentSelectedIndex, so calling it
        // alone would act on whichever row was pressed last.
        FurnitureUIManager* p = self.Get();
        if (!p) return;
        if (p->currentSelectedIndex != index) p->OnFurnitureButtonClicked(index);
        p->OnUnlockFurnitureButtonClicked();
    });

    GameObject* description = Node(w, "Description", row->transform());
    // The pivot is on the bottom edge, so the tag stands above the row, from 32 to 4 units over
    // its top.
    Place(description, TopCentre, {0.5f, 1}, {0, -4}, {130, 28});
    Panel(description, palette::Teal, "ui/pill")->raycastTarget = false;
    AddLabel(w, description, "Text", "On show", 16, palette::White, TextAnchor::MiddleCenter, true);
    description->SetActive(false);
    c->description = description;
    return c;
}

GameObject* BuildPanel(engine::World& w, engine::Transform* parent) {
    GameObject* root = MakeCanvas(w, GameStateName(GameState::FURNITUREUIMANAGER), 100, parent);
    // The manager finds this PopUp on its own object, both to hook the back key and to close
    // itself.
    auto* popUp = root->AddComponent<PopUp>();
    popUp->MenuType = GameState::FURNITUREUIMANAGER;
    auto* panel = root->AddComponent<FurnitureUIManager>();
    panel->_canvas = root->GetComponent<engine::Canvas>();
    panel->lerpSpeed = 3.0f;  // about a second and a half each way
    panel->gemIcon = Picture("ui/gem");
    panel->coinIcon = Picture("ui/coin");
    panel->videoIcon = Picture("ui/video");

    // Added before the other parts, so as an earlier sibling it is drawn behind them and dims the
    // house, not the controls.
    GameObject* overlay = Node(w, "TutorialOverlay", root->transform());
    Fill(overlay);
    overlay->AddComponent<engine::Image>()->color = {0.12f, 0.07f, 0.04f, 0.25f};
    overlay->SetActive(false);
    panel->TutorialOverlay = overlay;

    GameObject* title = Node(w, "Title", root->transform());
    Place(title, TopCentre, TopCentre, {0, 18}, {420, 58});
    Panel(title, palette::Brown, "ui/pill")->raycastTarget = false;
    panel->title = AddLabel(w, title, "Text", "", 26, palette::White, TextAnchor::MiddleCenter, true);

    ButtonParts exit = MakeIconButton(w, root->transform(), "Exit", "ui/close", palette::Red);
    Place(exit.go, TopRight, TopRight, {-20, 16}, {64, 64});
    engine::Ref<FurnitureUIManager> self(panel);
    exit.button->onClick.Subscribe([self] {
        if (FurnitureUIManager* p = self.Get()) p->ExitFurnitureUpdate(false);
    });
    panel->exitButton = exit.go;
    ButtonParts accept = MakeButton(w, root->transform(), "Accept", "Accept", palette::Green, "ui/check");
    // Accept spans 98 to 294 units from the right edge, leaving 14 beside exit, which ends at 84.
    // Its arrow is aimed at the middle (98 + 98 = 196), 8 units under the button's lower edge (16
    // + 64 + 8 = 88). Moving the button means moving the arrow too.
    Place(accept.go, TopRight, TopRight, {-98, 16}, {196, 64});
    accept.button->onClick.Subscribe([self] {
        if (FurnitureUIManager* p = self.Get()) p->ExitFurnitureUpdate(true);
    });
    panel->acceptButton = accept.go;
    panel->AcceptTutorialGlowArrow = Arrow(w, root->transform(), "AcceptTutorialArrow", TopRight, {-196, 88}, true);

    GameObject* shelf = Node(w, "Options", root->transform());
    // Sized for six rows: 6 x 186 plus 5 gaps of 12 and 28 of padding make 1204 of the 1240 wide,
    // and 200 + 22 + 14 fill the 236 high. More rows need a wider shelf or narrower rows.
    Place(shelf, BottomCentre, BottomCentre, {0, -12}, {1240, 236});
    Panel(shelf, palette::Cream, "ui/panel_framed");
    auto* layout = shelf->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 12;
    layout->childAlignment = TextAnchor::MiddleCenter;
    layout->padding = {14, 14, 22, 14};
    for (int i = 0; i < kFurniturePanelRows; ++i) panel->fUIContainers.emplace_back(Row(w, shelf, i, panel));

    // Parked under the root until a row is selected; the manager then moves it into that row. It
    // must not catch presses, since it covers the row's button.
    GameObject* frame = Node(w, "Selection", root->transform());
    Panel(frame, palette::Orange, "ui/panel_framed")->raycastTarget = false;
    frame->SetActive(false);
    panel->selectedSprite = frame;

    // In the tutorial: over the second row (a new table) and under accept.
    if (engine::Transform* second = shelf->transform()->Find("Option1"))
        panel->TableTutorialGlowArrow = Arrow(w, second, "TableTutorialArrow", TopCentre, {0, -34}, false);
    return root;
}
}  // namespace

void RegisterFurnitureTemplates() {
    // The key is built from the mode's name, as is the canvas name in BuildPanel, so renaming the
    // mode changes both together.
    engine::Resources::RegisterTemplate("Popups/" + GameStateName(GameState::FURNITUREUIMANAGER), BuildPanel);
}

// The caller gets the filler, and FurnitureManager reaches the ring as its parent; putting another
// object between the two would make it move and hide the wrong one.
engine::Image* BuildFurnitureRing(engine::World& w) {
    GameObject* canvas = MakeCanvas(w, "FurnitureLoading", 70);
    GameObject* ring = Node(w, "Ring", canvas->transform());
    // One anchor point in the corner and a centred pivot: PlaceRing relies on the first, and the
    // second centres the ring on the position it sets.
    Place(ring, {0, 0}, {0.5f, 0.5f}, {0, 0}, {96, 96});
    Icon(ring, "ui/ring", {0, 0, 0, 0.3f});
    GameObject* fill = Node(w, "Filler", ring->transform());
    Fill(fill);
    engine::Image* filler = Icon(fill, "ui/ring", palette::Orange);
    filler->type = engine::Image::Type::Filled;
    filler->fillMethod = engine::Image::FillMethod::Radial360;
    filler->fillOrigin = engine::Image::Radial360Top;
    // The ring still appears partly filled, because the first report that counts is already above
    // kMinProgress (0.3).
    filler->fillAmount = 0;
    ring->SetActive(false);
    return filler;
}

}  // namespace game
