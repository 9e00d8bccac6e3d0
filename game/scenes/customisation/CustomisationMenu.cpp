/*
 * Builds the dressing menu and the small 3D room shown with it, and registers the builder as a
 * popup template. BuildMenu makes the canvas and the menu component, has BuildStage set up the
 * figure, its sparkles and its camera, and stores those in the menu. It then makes one tab button
 * and one grid of cards per wardrobe tab, followed by the selection frames, the unlock button and
 * the tutorial arrows. The order matters at the end: the gift arrow hangs on a hair card, so the
 * cards must exist first.
 */
#include "game/scenes/customisation/CustomisationMenu.h"

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/core/Resources.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/tween/TweenComponent.h"
#include "engine/ui/Ui.h"
#include "game/customisation/PlayerCustomizationManager.h"
#include "game/customisation/PlayerCustomizationMenu.h"
#include "game/customisation/PlayerCustomizationObject.h"
#include "game/dialogs/PopUp.h"
#include "game/scenes/customisation/WardrobeOptions.h"
#include "game/scenes/people/PeopleAnimators.h"
#include "game/scenes/people/Wardrobe.h"
#include "game/ui/UiKit.h"

namespace game {
namespace {
using namespace game::ui;
using engine::GameObject;
using engine::TextAnchor;
using glm::vec2;
using glm::vec3;
using glm::vec4;

// The dressing room stands far outside the house, where no other camera looks.
constexpr vec3 kStage{60.0f, 0.0f, 40.0f};

// Makes a new material on each call, so changing one prop's colour does not affect another.
std::shared_ptr<engine::Material> Flat(vec4 color) {
    auto m = std::make_shared<engine::Material>(color);
    m->SetFloat("Glossiness", 0.1f);
    return m;
}

// Position and angles are relative to the parent, so the props move with the stage root.
void Prop(engine::World& w, engine::Transform* parent, const char* name, std::shared_ptr<engine::Mesh> mesh, vec4 color,
          vec3 at, vec3 euler = vec3(0)) {
    GameObject* go = w.CreateObject(name, parent);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalEulerAngles(euler);
    go->AddComponent<engine::MeshRenderer>(std::move(mesh), Flat(color));
}

// A one-off puff: the rate is zero and a single burst of 24 particles comes at time 0. It neither
// loops nor plays on awake, so it stays quiet until something starts it.
engine::GameObject* Sparkles(engine::World& w, engine::Transform* parent, const char* name, float height, vec4 color) {
    GameObject* go = w.CreateObject(name, parent);
    go->transform()->SetLocalPosition({0, height, 0});
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = false;
    ps->duration = 0.8f;
    ps->rateOverTime = 0;
    ps->bursts = {{0.0f, 24}};
    ps->startLifetime = {0.5f, 0.9f};
    ps->startSpeed = {0.6f, 1.2f};
    ps->startSize = {0.05f, 0.1f};
    ps->startColor = color;
    ps->shape = engine::ParticleShape::Sphere;
    ps->radius = 0.25f;
    ps->additive = true;
    // White keeps the start colour as it is; only alpha changes, over the last 30 percent of a
    // particle's life. One that lives 0.9 s starts fading at about 0.63 s.
    ps->colorOverLifetime = {{0, vec4(1)}, {0.7f, vec4(1)}, {1, vec4(1, 1, 1, 0)}};
    return go;
}

// Carries what BuildStage made over to BuildMenu, which copies the pointers into the menu
// component. The objects themselves are created through the world.
struct Stage {
    GameObject* root = nullptr;
    PlayerCustomizationManager* character = nullptr;
    GameObject *hair = nullptr, *skin = nullptr, *dress = nullptr, *shoes = nullptr;
};

Stage BuildStage(engine::World& w) {
    Stage s;
    s.root = w.CreateObject("CustomizationStage");
    // Moves the whole room at once; the children below are placed relative to this root.
    s.root->transform()->SetPosition(kStage);
    engine::Transform* r = s.root->transform();
    Prop(w, r, "Floor", engine::Primitives::Cylinder(3.0f, 0.05f, 32), {0.86f, 0.7f, 0.52f, 1}, {0, -0.025f, 0});
    Prop(w, r, "Wall", engine::Primitives::Box({9, 5, 0.2f}), {0.98f, 0.86f, 0.8f, 1}, {0, 2.5f, 1.4f});
    Prop(w, r, "Rug", engine::Primitives::Cylinder(0.75f, 0.03f, 32), {0.25f, 0.55f, 0.56f, 1}, {0, 0.015f, 0});
    Prop(w, r, "MirrorFrame", engine::Primitives::Box({0.9f, 1.9f, 0.06f}), {0.86f, 0.68f, 0.32f, 1},
         {-1.3f, 1.1f, 1.25f});
    // Sits just in front of the frame: the frame's front face is at 1.25 - 0.03 = 1.22, which is
    // where the back of this thinner box begins.
    Prop(w, r, "Mirror", engine::Primitives::Box({0.78f, 1.78f, 0.02f}), {0.82f, 0.9f, 0.96f, 1}, {-1.3f, 1.1f, 1.21f});
    Prop(w, r, "Pot", engine::Primitives::Cylinder(0.22f, 0.45f, 20), {0.8f, 0.42f, 0.3f, 1}, {1.6f, 0.225f, 0.9f});
    Prop(w, r, "Plant", engine::Primitives::Sphere(0.42f, 16, 12), {0.36f, 0.62f, 0.32f, 1}, {1.6f, 0.85f, 0.9f});

    GameObject* who = w.CreateObject("Tavi", r);
    who->transform()->SetLocalEulerAngles({0, 180, 0});  // facing the camera
    const FigureLook look = WardrobeBodyLook();
    FigureParts figure;
    // Besides returning the character, this fills figure, whose avatar the rig and the animator
    // below both need, so it has to run first.
    s.character = BuildWardrobeFigure(w, who->transform(), "Mesh", "Menu_", look, false, &figure);
    auto* rig = who->AddComponent<engine::HumanoidRig>();
    rig->height = look.height;
    rig->Bind(*figure.avatar);
    auto* animator = who->AddComponent<engine::Animator>();
    animator->controller = DressingAnimatorController();
    animator->avatar = figure.avatar;
    // The four effects are children of the figure, set at heights that suit the body part: hair at
    // 1.55, skin at 1.1, dress at 0.9 and shoes at 0.1.
    s.hair = Sparkles(w, who->transform(), "HairSparkles", 1.55f, {1.0f, 0.85f, 0.5f, 1});
    s.skin = Sparkles(w, who->transform(), "SkinSparkles", 1.1f, {1.0f, 0.8f, 0.7f, 1});
    s.dress = Sparkles(w, who->transform(), "DressSparkles", 0.9f, {1.0f, 0.6f, 0.75f, 1});
    s.shoes = Sparkles(w, who->transform(), "ShoesSparkles", 0.1f, {0.7f, 0.9f, 1.0f, 1});

    GameObject* camera = w.CreateObject("CustomizationCamera", r);
    camera->transform()->SetLocalPosition({1.05f, 1.2f, -4.6f});
    // The target is given in world space, hence the added kStage, while the position above is
    // local. Both use x = 1.05, so the camera looks straight along z and the figure at x = 0
    // stands to one side of the picture and not behind its middle.
    camera->transform()->LookAt(kStage + vec3(1.05f, 0.95f, 0));
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->fieldOfView = 32;
    cam->depth = 5;  // over the house's views, under the interface
    cam->nearClipPlane = 0.3f;
    cam->farClipPlane = 30;
    cam->backgroundColor = {0.99f, 0.9f, 0.84f, 1};
    // Clears bit 5 alone and leaves the rest of the mask as it was.
    cam->cullingMask &= ~(1u << 5);  // not the UI layer
    return s;
}

// An option card of a tab: its picture and name, the lock badge while locked.
PlayerCustomizationObject* Card(engine::World& w, GameObject* panel, const WardrobeTab& tab, int index, vec2 at,
                                float size) {
    // The index is not checked here; callers must keep it below the number of options in the tab.
    const WardrobeOption& o = tab.options[static_cast<std::size_t>(index)];
    GameObject* go = Node(w, "Option" + std::to_string(index), panel->transform());
    Place(go, {0, 0}, {0, 0}, at, {size, size});
    engine::Image* bg = Panel(go, palette::Sand, "ui/button");
    auto* option = go->AddComponent<PlayerCustomizationObject>();
    option->button = go->AddComponent<engine::Button>();
    option->button->targetGraphic = bg;
    option->customizationType = tab.type;
    option->unlockType = o.unlock;
    option->price = o.price;
    // The position within the tab, which is also the number used to pick the card's picture.
    option->index = index;
    option->isUnlocked = o.unlocked;
    // The click handler holds a Ref and asks it for the card on each click, so it does nothing
    // when the Ref gives null.
    engine::Ref<PlayerCustomizationObject> self(option);
    option->button->onClick.Subscribe([self] {
        if (PlayerCustomizationObject* p = self.Get()) p->OnButtonClicked();
    });
    // Colour and skin tabs show small swatches, the others larger pictures. The margins differ to
    // match: a 146 card gets a 102 picture, a 190 card one of 136.
    const bool colour = IsColorChoice(tab.type) || tab.type == PlayerCustomizationType::Skin;
    GameObject* picture = Node(w, "Picture", go->transform());
    Place(picture, {0.5f, 0}, {0.5f, 0}, {0, 8}, colour ? vec2(size - 44) : vec2(size - 54));
    option->image = Icon(picture, "ui/star");
    // Replaces the star set on the line above, which only serves to create the image.
    option->image->sprite = WardrobePicture(tab.type, index);
    GameObject* name = Node(w, "Name", go->transform());
    Place(name, {0.5f, 1}, {0.5f, 1}, {0, -6}, {size - 8, 26});
    Label(name, o.name, colour ? 15 : 17, palette::DarkBrown, TextAnchor::MiddleCenter, true);
    GameObject* locked = Node(w, "Locked", go->transform());
    Place(locked, {1, 0}, {0.5f, 0.5f}, {-18, 18}, {40, 40});
    // Kept out of raycasts so that a tap on the badge still reaches the card's button.
    Panel(locked, palette::Brown, "ui/circle")->raycastTarget = false;
    GameObject* lock = Node(w, "Icon", locked->transform());
    Fill(lock, {8, 8, 7, 9});
    Icon(lock, "ui/lock");
    option->lockedImage = locked;
    locked->SetActive(!o.unlocked);
    return option;
}

// A bouncing arrow whose tip is at `at`: pointing down (standing above it) or up (hanging below).
GameObject* Arrow(engine::World& w, engine::Transform* parent, const std::string& name, vec2 anchor, vec2 at,
                  bool up = false) {
    GameObject* go = Node(w, name, parent);
    // The pivot is the middle of the lower edge, since y grows downwards, so the arrow's tip lies
    // on the given point.
    Place(go, anchor, {0.5f, 1}, at, {50, 62});
    Icon(go, "ui/arrow_down");
    // Turning about that pivot leaves the tip in place and swings the body below it.
    if (up) go->transform()->SetLocalEulerAngles({0, 0, 180});
    auto* bounce = go->AddComponent<engine::SlideTween>();
    // Starts 12 units away on the side of the arrow's body and moves to the tip position: with
    // at.y = 6 and up set it swings between 18 and 6, with at.y = -6 and pointing down between -18
    // and -6.
    bounce->from = vec3(at.x, at.y + (up ? 12 : -12), 0);
    bounce->to = vec3(at, 0);
    bounce->duration = 0.45f;
    bounce->ease = engine::Ease::QuadInOut;
    bounce->loop = engine::LoopMode::PingPong;
    bounce->playOnEnable = true;
    // Hidden at first; because the tween plays on enable, the bounce starts when the arrow is
    // shown.
    go->SetActive(false);
    return go;
}

// Returns the text of the value, not the pill, so the caller can keep it and update the number,
// which starts at "0".
engine::Text* Counter(engine::World& w, GameObject* parent, const std::string& name, const std::string& icon, vec2 at,
                      vec2 size) {
    GameObject* pill = Node(w, name, parent->transform());
    Place(pill, {0, 0}, {0, 0}, at, size);
    Panel(pill, {0.29f, 0.18f, 0.11f, 0.75f}, "ui/pill")->raycastTarget = false;
    GameObject* iconGo = Node(w, "Icon", pill->transform());
    Place(iconGo, {0, 0.5f}, {0, 0.5f}, {-4, 0}, {44, 44});
    Icon(iconGo, icon);
    // The first inset of 44 keeps the number clear of the icon, which ends 40 units in.
    return AddLabel(w, pill, "Value", "0", 22, palette::White, TextAnchor::MiddleRight, true, {44, 16, 4, 4});
}

GameObject* BuildMenu(engine::World& w, engine::Transform* parent) {
    // The canvas carries the same state name that the template is registered under.
    const std::string mode = GameStateName(GameState::PlayerCustomizationMenu);
    GameObject* root = MakeCanvas(w, mode, 100, parent);
    auto* popUp = root->AddComponent<PopUp>();
    popUp->MenuType = GameState::PlayerCustomizationMenu;
    auto* menu = root->AddComponent<PlayerCustomizationMenu>();
    // The stage root is created without a parent, so it does not sit under the menu's canvas and
    // is not hidden along with it. The menu gets the root in its stage field for that reason.
    const Stage stage = BuildStage(w);
    menu->stage = stage.root;
    menu->_playerCustomizationManager = stage.character;
    menu->hairCustomizationEffect = stage.hair;
    menu->skinCustomizationEffect = stage.skin;
    menu->dressCustomizationEffect = stage.dress;
    menu->shoesCustomizationEffect = stage.shoes;

    GameObject* overlay = Node(w, "TutorialOverlay", root->transform());
    Fill(overlay);
    overlay->AddComponent<engine::Image>()->color = {0.12f, 0.07f, 0.04f, 0.3f};
    overlay->SetActive(false);
    menu->tutorialOverlay = overlay;

    GameObject* wallet = Node(w, "Wallet", root->transform());
    Place(wallet, {0, 0}, {0, 0}, {18, 16}, {360, 52});
    menu->coinsText = Counter(w, wallet, "Coins", "ui/coin", {0, 0}, {190, 50});
    // Starts at 206, which is 16 past the end of the 190 wide coin counter, and ends at 356 inside
    // the 360 wide wallet.
    menu->gemsText = Counter(w, wallet, "Gems", "ui/gem", {206, 0}, {150, 50});
    GameObject* title = Node(w, "Title", root->transform());
    Place(title, {0, 0}, {0, 0}, {18, 78}, {300, 50});
    Panel(title, palette::Health, "ui/pill")->raycastTarget = false;
    AddLabel(w, title, "Text", "Tavi's style", 24, palette::White, TextAnchor::MiddleCenter, true);

    GameObject* panel = Node(w, "Panel", root->transform());
    // Anchored to the top right corner, so the negative x moves it inwards.
    Place(panel, {1, 0}, {1, 0}, {-18, 84}, {716, 620});
    Panel(panel, palette::Cream, "ui/panel_framed");
    GameObject* tabs = Node(w, "Tabs", panel->transform());
    Place(tabs, {0, 0}, {0, 0}, {16, 16}, {684, 100});

    const auto& content = WardrobeTabs();
    // Loaded once before the loop and shared by the tab entries.
    const auto up = Picture("ui/button", 20, 64), pressed = Picture("ui/button_pressed", 20, 64);
    for (std::size_t t = 0; t < content.size(); ++t) {
        const WardrobeTab& tab = content[t];
        GameObject* button = Node(w, tab.name, tabs->transform());
        // A step of 114 for buttons 112 wide leaves a gap of 2. Six tabs end at 5 * 114 + 112 =
        // 682, just inside the 684 wide strip; a seventh would not fit.
        Place(button, {0, 0}, {0, 0}, {static_cast<float>(t) * 114.0f, 0}, {112, 96});
        engine::Image* face = Panel(button, palette::Orange, "ui/button");
        auto* b = button->AddComponent<engine::Button>();
        b->targetGraphic = face;
        // Copied into the handler, so each button keeps its own number. It must match the entry's
        // place in customizationPanelObjects, which holds because each turn of the loop pushes
        // exactly one entry.
        const int index = static_cast<int>(t);
        engine::Ref<PlayerCustomizationMenu> self(menu);
        b->onClick.Subscribe([self, index] {
            if (PlayerCustomizationMenu* m = self.Get()) m->OnCategorySelected(index);
        });
        GameObject* icon = Node(w, "Icon", button->transform());
        Place(icon, {0.5f, 0}, {0.5f, 0}, {0, 10}, {48, 48});
        Icon(icon, tab.icon);
        GameObject* caption = Node(w, "Caption", button->transform());
        Place(caption, {0.5f, 1}, {0.5f, 1}, {0, -8}, {110, 28});
        Label(caption, tab.caption, 14, palette::White, TextAnchor::MiddleCenter, true);

        GameObject* options = Node(w, tab.name + "Panel", panel->transform());
        Place(options, {0, 0}, {0, 0}, {16, 124}, {684, 400});
        const bool colour = IsColorChoice(tab.type) || tab.type == PlayerCustomizationType::Skin;
        const int columns = colour ? 4 : 3;
        // Sized so a full row fits the 684 wide panel: four swatches end at 6 + 4 * 146 + 3 * 29 =
        // 677, three cards at 6 + 3 * 190 + 2 * 51 = 678.
        const float size = colour ? 146.0f : 190.0f, gap = colour ? 29.0f : 51.0f;
        // May be null for a type the menu keeps no list for; the cards are still made and
        // clickable, but not added to a list.
        PlayerCustomizationMenu::Options* list = menu->OptionsOf(tab.type);
        for (int i = 0; i < static_cast<int>(tab.options.size()); ++i) {
            // Fills the grid row by row. Card 4 of a three-column tab lands in column 1 and row 1,
            // at x = 6 + 241 = 247 and y = 204.
            const vec2 at{6 + static_cast<float>(i % columns) * (size + gap),
                          static_cast<float>(i / columns) * (size + (colour ? 20.0f : 14.0f))};
            PlayerCustomizationObject* option = Card(w, options, tab, i, at, size);
            if (list) list->emplace_back(option);
        }
        // The option panels all start hidden; the entry below gives the menu the pointer it needs
        // to show one.
        options->SetActive(false);

        PlayerCustomizationMenu::CustomizationPanelObject entry;
        entry.categoryPanel = options;
        entry.categoryPanelButton = b;
        entry.categoryPanelButtonsUpSprite = up;
        entry.categoryPanelButtonsPressedSprite = pressed;
        entry.playerCustomizationType = tab.type;
        entry.colorCustomizationType = tab.colorType;
        entry.defaultUnlockedIndex = tab.defaultUnlockedIndex;
        menu->customizationPanelObjects.push_back(entry);
    }

    // The selection frames: behind the chosen card and around the chosen swatch.
    GameObject* objectFrame = Node(w, "ObjectSelection", root->transform());
    // Negative insets make the frame reach 8 units beyond its parent on each side, so a rim stays
    // visible around what it frames.
    Fill(objectFrame, {-8, -8, -8, -8});
    Panel(objectFrame, palette::Orange, "ui/panel_framed")->raycastTarget = false;
    objectFrame->SetActive(false);
    menu->objectSelection = objectFrame;
    GameObject* colourFrame = Node(w, "ColorSelection", root->transform());
    Fill(colourFrame, {-8, -8, -8, -8});
    Panel(colourFrame, palette::Teal, "ui/panel_framed")->raycastTarget = false;
    colourFrame->SetActive(false);
    menu->colorSelection = colourFrame;

    ButtonParts unlock = MakeButton(w, panel->transform(), "Unlock", "Unlock", palette::Green);
    Place(unlock.go, {0.5f, 1}, {0.5f, 1}, {0, -18}, {340, 72});
    // The three parts of the 340 wide button are kept apart by these numbers: the caption ends at
    // 150, the icon spans 178 to 222 and the price starts at 226.
    if (unlock.caption) Fill(unlock.caption->gameObject(), {18, 190, 10, 10});
    GameObject* typeIcon = Node(w, "TypeIcon", unlock.go->transform());
    Place(typeIcon, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, 0}, {44, 44});
    // The coin is a starting picture; the three sprites stored below are the choices for this
    // image.
    menu->unlockTypeImage = Icon(typeIcon, "ui/coin");
    menu->unlockPrice =
        AddLabel(w, unlock.go, "Price", "", 24, palette::White, TextAnchor::MiddleLeft, true, {226, 10, 10, 10});
    engine::Ref<PlayerCustomizationMenu> self(menu);
    unlock.button->onClick.Subscribe([self] {
        if (PlayerCustomizationMenu* m = self.Get()) m->OnUnlockButtonClick();
    });
    // Hidden until an option calls for it, and the tutorial arrow attached to it below is hidden
    // with it.
    unlock.go->SetActive(false);
    menu->unlockButton = unlock.go;
    menu->unlockWithCoinsSprite = Picture("ui/coin");
    menu->unlockWithGemsSprite = Picture("ui/gem");
    menu->unlockWithVideoSprite = Picture("ui/video");

    ButtonParts back = MakeIconButton(w, root->transform(), "BackButton", "ui/close", palette::Red);
    Place(back.go, {1, 0}, {0.5f, 0.5f}, {-48, 42}, {60, 60});
    // The back button goes to the PopUp component and not to the customisation menu, again through
    // a Ref that is tested on each click.
    engine::Ref<PopUp> popUpRef(popUp);
    back.button->onClick.Subscribe([popUpRef] {
        if (PopUp* p = popUpRef.Get()) p->BackButton();
    });

    // The tutorial's gift is a hair style; the arrows point at it, then at the unlock button.
    if (menu->hairObjects.size() > static_cast<std::size_t>(kTutorialGiftHair)) {
        // The list was filled by the tab loop above, so this block cannot move before it; the size
        // test covers a wardrobe with too few hair styles.
        PlayerCustomizationObject* gift = menu->hairObjects[kTutorialGiftHair].Get();
        menu->tutorialObjectUnlock = gift;
        // Anchored to the middle of the card's lower edge and turned upwards, so it stands below
        // the card and moves with it.
        menu->hairTutorialGlowArrow = Arrow(w, gift->transform(), "HairTutorialArrow", {0.5f, 1}, {0, 6}, true);
    }
    // Made whether or not the gift card exists. It stands above the button's top edge and points
    // down at it.
    menu->unlockTutorialGlowArrow = Arrow(w, unlock.go->transform(), "UnlockTutorialArrow", {0.5f, 0}, {0, -6});
    return root;
}
}  // namespace

// Hands over the builder function itself, not a finished menu. The key is "Popups/" plus the
// state's name, so code that asks for this popup has to form the name in the same way, after this
// call has run.
void RegisterCustomisationTemplates() {
    engine::Resources::RegisterTemplate("Popups/" + GameStateName(GameState::PlayerCustomizationMenu), BuildMenu);
}

}  // namespace game
