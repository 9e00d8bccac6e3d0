/*
 * Builds the tutorial's widgets in two places: the bubble and the end popup on a canvas of their
 * own, and the dimming overlay, pointers and groups as children of the HUD, where they can be
 * ordered among its buttons. The helpers build one piece each and BuildTutorial stores the results
 * in the TutorialManager, which later shows, hides and reorders them. The manager and the
 * typewriter must exist before the bubble, which fills in fields of both.
 */
#include "game/hud/TutorialBuilder.h"

#include "engine/tween/TweenComponent.h"
#include "engine/ui/Ui.h"
#include "game/hud/HUDManager.h"
#include "game/hud/HudGroup.h"
#include "game/hud/TutorialManager.h"
#include "game/hud/TypeWriter.h"
#include "game/stats/SpeedUpActivity.h"
#include "game/ui/UiKit.h"

namespace game {
namespace {
using namespace game::ui;
using engine::GameObject;
using engine::TextAnchor;
using glm::vec2;

// In these coordinates y grows downwards, so an anchor y of 1 is the bottom edge and a negative y
// offset moves up from it.
constexpr vec2 Centre{0.5f, 0.5f}, BottomLeft{0, 1}, BottomRight{1, 1};

GameObject* Child(GameObject* parent, const char* name) {
    engine::Transform* t = parent->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
}

// The group only holds references: its members stay children of the HUD beside it. A name the HUD
// has no child for is skipped without a message, so renaming a HUD widget drops it from its group.
GameObject* Group(engine::World& w, GameObject* hud, const std::string& name, std::initializer_list<const char*> of) {
    GameObject* go = Node(w, name, hud->transform());
    Place(go, {0, 0}, {0, 0}, {0, 0}, {0, 0});
    auto* group = go->AddComponent<HudGroup>();
    for (const char* member : of)
        if (GameObject* m = Child(hud, member)) group->members.emplace_back(m);
    return go;
}

// A bouncing arrow pointing down at a button.
GameObject* Pointer(engine::World& w, GameObject* hud, const std::string& name, vec2 anchor, vec2 at) {
    GameObject* go = Node(w, name, hud->transform());
    // The pivot is the middle of the arrow's bottom edge, so the given point is where the tip
    // rests.
    Place(go, anchor, {0.5f, 1}, at, {58, 72});
    Icon(go, "ui/arrow_down");
    auto* bounce = go->AddComponent<engine::SlideTween>();
    // The arrow swings between 14 units above its resting point and the point itself: at y -122 it
    // moves between -136 and -122.
    bounce->from = glm::vec3(at.x, at.y - 14, 0);
    bounce->to = glm::vec3(at, 0);
    bounce->duration = 0.45f;
    bounce->ease = engine::Ease::QuadInOut;
    bounce->loop = engine::LoopMode::PingPong;
    bounce->playOnEnable = true;
    go->SetActive(false);
    return go;
}

GameObject* SpeechBubble(engine::World& w, GameObject* root, TutorialManager* m, TypeWriter* writer) {
    GameObject* bubble = Node(w, "SpeechBubble", root->transform());
    Place(bubble, {0.5f, 1}, {0.5f, 1}, {0, -18}, {880, 172});
    Panel(bubble, palette::Cream, "ui/panel_framed");
    GameObject* portrait = Node(w, "Portrait", bubble->transform());
    Place(portrait, {0, 0.5f}, {0, 0.5f}, {18, -6}, {118, 118});
    Icon(portrait, "ui/tavi");
    GameObject* name = Node(w, "Name", bubble->transform());
    Place(name, {0, 0}, {0, 0.5f}, {30, 0}, {94, 34});
    Panel(name, palette::Health, "ui/pill")->raycastTarget = false;
    AddLabel(w, name, "Text", "Tavi", 20, palette::White, TextAnchor::MiddleCenter, true);
    GameObject* text = Node(w, "Text", bubble->transform());
    // The insets are left, right, top, bottom. The portrait ends at 18 + 118 = 136 and the Next
    // button takes 18 + 124 = 142 on the right, so 156 and 150 keep the text clear of both.
    Fill(text, {156, 150, 22, 22});
    engine::Text* label = Label(text, "", 25, palette::DarkBrown, TextAnchor::MiddleLeft);
    ButtonParts next = MakeButton(w, bubble->transform(), "Next", "Next", palette::Orange);
    Place(next.go, {1, 1}, {1, 1}, {-18, -18}, {124, 58});
    // The handler keeps a reference and tests it at each click instead of holding the raw pointer,
    // so it does nothing once the reference is empty.
    engine::Ref<TutorialManager> self(m);
    next.button->onClick.Subscribe([self] {
        if (TutorialManager* t = self.Get()) t->OnNextButtonClick();
    });
    writer->typeWriterText = label;
    writer->nextButton = next.go;
    writer->textObject = bubble;
    m->nextButton = next.go;
    bubble->SetActive(false);
    return bubble;
}

GameObject* CompletePopup(engine::World& w, GameObject* root, TutorialManager* m) {
    GameObject* popup = Node(w, "TutorialComplete", root->transform());
    Fill(popup);
    popup->AddComponent<engine::Image>()->color = palette::Backdrop;
    GameObject* card = Node(w, "Card", popup->transform());
    Place(card, Centre, Centre, {0, 10}, {600, 380});
    Panel(card, palette::Cream, "ui/panel_framed");
    GameObject* title = Node(w, "Title", card->transform());
    // Centred on the card's top edge, so 30 of its 60 units hang into the card. The portrait below
    // runs from 44 to 154 and the message starts at 160.
    Place(title, {0.5f, 0}, Centre, {0, 0}, {440, 60});
    Panel(title, palette::Green, "ui/pill")->raycastTarget = false;
    AddLabel(w, title, "Text", "Tutorial complete!", 28, palette::White, TextAnchor::MiddleCenter, true);
    GameObject* portrait = Node(w, "Portrait", card->transform());
    Place(portrait, {0.5f, 0}, {0.5f, 0}, {0, 44}, {110, 110});
    Icon(portrait, "ui/tavi");
    GameObject* message = Node(w, "Message", card->transform());
    Place(message, {0.5f, 0}, {0.5f, 0}, {0, 160}, {520, 96});
    Label(message, "The house is yours now! Look after your family, earn coins at work and make every room your own.",
          22, palette::DarkBrown, TextAnchor::MiddleCenter);
    ButtonParts play = MakeButton(w, card->transform(), "Continue", "Let's go!", palette::Green);
    Place(play.go, {0.5f, 1}, {0.5f, 1}, {0, -26}, {240, 66});
    engine::Ref<TutorialManager> self(m);
    play.button->onClick.Subscribe([self] {
        if (TutorialManager* t = self.Get()) t->OnEndTutorialClick();
    });
    popup->SetActive(false);
    return popup;
}

// The dimming overlay over the whole HUD and its soft light behind the taught buttons.
GameObject* Overlay(engine::World& w, GameObject* hud, TutorialManager* m) {
    GameObject* overlay = Node(w, "TutorialOverlay", hud->transform());
    Fill(overlay);
    overlay->AddComponent<engine::Image>()->color = {0.12f, 0.07f, 0.04f, 0.5f};
    GameObject* halo = Node(w, "Halo", overlay->transform());
    // The halo has to stretch, because its two spots are not square: 560 by 260 and 260 by 240.
    Icon(halo, "ui/halo")->preserveAspect = false;
    m->overlayHalo = halo->transform();
    // Behind the three category buttons (bottom left) and behind the editor (bottom right).
    m->haloAtCategories = {BottomLeft, {225, -64}, {560, 260}};
    m->haloAtEditor = {BottomRight, {-217, -64}, {260, 240}};
    overlay->SetActive(false);
    return overlay;
}

// Dims and blocks the rows under the first one, so that only the taught activity can start.
GameObject* ActivityOverlay(engine::World& w, HUDManager& hud) {
    GameObject* panel = hud.taskPanel.Get();
    // Without a task panel the result is null, which the manager's Show skips.
    if (!panel) return nullptr;
    // As a child of the panel, the overlay rises with it when the script brings the panel to the
    // front.
    GameObject* overlay = Node(w, "ActivityOverlay", panel->transform());
    Fill(overlay, {14, 14, 198, 14});  // the first row ends 190 units below the panel's top
    Panel(overlay, {0.3f, 0.2f, 0.12f, 0.55f}, "ui/panel");
    overlay->SetActive(false);
    return overlay;
}
}  // namespace

TutorialManager* BuildTutorial(engine::World& w, HUDManager& hud, SpeedUpActivity* speedUp) {
    GameObject* root = MakeCanvas(w, "Tutorial", 60);
    auto* m = root->AddComponent<TutorialManager>();
    auto* writer = root->AddComponent<TypeWriter>();
    m->typeWriter = writer;
    m->tutorialTextBg = SpeechBubble(w, root, m, writer);
    m->tutorialEndBg = CompletePopup(w, root, m);
    m->speedUpObject = speedUp;

    GameObject* h = hud.gameObject();
    m->tutorialGroup1 = Group(w, h, "TutorialGroup1", {"Happiness", "Health", "Family"});
    m->tutorialGroup2 =
        Group(w, h, "TutorialGroup2", {"Jobs", "Stats", "Energy", "ImproveEnergy", "SETTINGS", "PAUSE"});
    m->tutorialGroup3 = Group(w, h, "TutorialGroup3", {"Header", "Wallet"});
    m->tutorialGroup4 = Group(w, h, "TutorialGroup4", {"EditCharacter"});
    m->tutorialOverlay = Overlay(w, h, m);
    m->activityOverlay = ActivityOverlay(w, hud);
    auto at = [h](const char* name) {
        GameObject* go = Child(h, name);
        return go ? go->transform() : nullptr;
    };
    m->happinessTasksButton = at("Happiness");
    m->healthTasksButton = at("Health");
    m->familyTasksButton = at("Family");
    m->editCharacter = at("EditCharacter");
    m->activityPanel = hud.taskPanel ? hud.taskPanel->transform() : nullptr;
    // The family arrow stands 369 - 225 = 144 units right of the health arrow, which shares x 225
    // with the centre of the category halo. These are fixed numbers, so moving the buttons means
    // changing them and the halo spots too.
    m->familyTaskTutorialArrowGlow = Pointer(w, h, "FamilyTutorialArrow", BottomLeft, {369, -122});
    m->healthTaskTutorialArrowGlow = Pointer(w, h, "HealthTutorialArrow", BottomLeft, {225, -122});
    m->editCharTaskTutorialArrowGlow = Pointer(w, h, "EditCharacterTutorialArrow", BottomRight, {-217, -122});
    return m;
}

}  // namespace game
