/*
 * Builds the dialogs in code: one function per mode makes the canvas, texts and buttons and
 * returns the root. Frame lays out the parts the dialogs share and puts a PopUp on the root; the
 * builder then adds its own controls and stores in the PopUp those that must change later. Action
 * buttons carry just a ButtonClickAction in a PopupButton, so what a press does is decided in
 * PopUp::OnButtonPress. The kDialogs table ties modes to builders and serves both the resource
 * registration and BuildDialog. The loading screen stands apart, with a Loading component in place
 * of a PopUp.
 */
#include "game/dialogs/DialogTemplates.h"

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/ui/Ui.h"
#include "game/core/Reach.h"
#include "game/dialogs/GraphicsQualityButton.h"
#include "game/dialogs/PopUp.h"
#include "game/dialogs/PopupButton.h"
#include "game/intro/Loading.h"
#include "game/stats/PlayerStatsManager.h"
#include "game/ui/UiKit.h"

namespace game {
namespace {
using namespace game::ui;
using engine::GameObject;
using engine::TextAnchor;
using glm::vec2;

// Used as both anchor and pivot, so an offset runs from the middle of the parent to the middle of
// the child. Negative y is up: a title at -size.y / 2 sits on the panel's top edge.
constexpr vec2 Center{0.5f, 0.5f};

// What Frame hands back to a builder: the root to hang controls on and the PopUp to wire them to.
// Both pointers are borrowed; the world made the objects.
struct Dialog {
    GameObject* root = nullptr;
    PopUp* popUp = nullptr;
};

// The frame every dialog shares: a dimmed backdrop that takes every touch, a rounded panel with
// a coloured title strip, and the cross in the panel's corner.
Dialog Frame(engine::World& w, engine::Transform* parent, GameState mode, vec2 size, const std::string& title,
             engine::Color titleColor, bool cross = true) {
    Dialog d;
    d.root = MakeCanvas(w, GameStateName(mode), 100, parent);
    d.popUp = d.root->AddComponent<PopUp>();
    // PopUp::Start, Update and BackButton all choose by this mode, so it has to be set before the
    // dialog's first frame.
    d.popUp->MenuType = mode;
    GameObject* backdrop = Node(w, "Backdrop", d.root->transform());
    Fill(backdrop);
    backdrop->AddComponent<engine::Image>()->color = palette::Backdrop;
    // The panel is a sibling of the controls, not their parent. Controls hang on the root, which
    // keeps paths short ("SETTINGS/Sound") and makes their offsets relative to the screen centre,
    // where the panel is centred too.
    GameObject* panel = Node(w, "Panel", d.root->transform());
    Place(panel, Center, Center, {0, 0}, size);
    Panel(panel, palette::Cream, "ui/panel_framed");
    GameObject* strip = Node(w, "Title", d.root->transform());
    // For the 560 by 520 settings panel the strip is 440 wide and centred at y -260, half above
    // the panel. Its right end at x 220 stays clear of the cross, which begins at 266 - 27 = 239.
    Place(strip, Center, Center, {0, -size.y / 2}, {size.x - 120, 58});
    Panel(strip, titleColor, "ui/pill")->raycastTarget = false;
    AddLabel(w, strip, "Text", title, 26, palette::White, TextAnchor::MiddleCenter, true);
    if (cross) {
        ButtonParts x = MakeIconButton(w, d.root->transform(), "BackButton", "ui/close", palette::Red);
        Place(x.go, Center, Center, {size.x / 2 - 14, -size.y / 2 + 14}, {54, 54});
        PopUp* popUp = d.popUp;
        // The listener keeps a Ref instead of the raw pointer, so a click that finds the dialog
        // gone does nothing. It calls BackButton, not a close action, so that the cross and the
        // back key behave alike, onBack included.
        engine::Ref<PopUp> ref(popUp);
        x.button->onClick.Subscribe([ref] {
            if (PopUp* p = ref.Get()) p->BackButton();
        });
    }
    return d;
}

engine::Text* Message(engine::World& w, GameObject* parent, const std::string& name, const std::string& text, vec2 pos,
                      vec2 size, int fontSize = 22) {
    GameObject* go = Node(w, name, parent->transform());
    Place(go, Center, Center, pos, size);
    return Label(go, text, fontSize, palette::DarkBrown, TextAnchor::MiddleCenter);
}

// The object takes its name from the action, so two buttons with the same action under one parent
// would share a path.
ButtonParts Action(engine::World& w, GameObject* parent, ButtonClickAction action, const std::string& caption,
                   engine::Color color, vec2 pos, vec2 size, const std::string& icon = "") {
    ButtonParts b = MakeButton(w, parent->transform(), ButtonClickActionName(action), caption, color, icon, 22);
    Place(b.go, Center, Center, pos, size);
    // No click listener is added here: PopupButton replaces the button's listeners when enabled,
    // so one subscribed at this point would be lost.
    b.go->AddComponent<PopupButton>()->_buttonState = action;
    return b;
}

// A sound or music toggle: a square button with its picture above its name.
GameObject* Toggle(engine::World& w, GameObject* parent, ButtonClickAction action, const std::string& caption,
                   const std::string& icon, engine::Color color, vec2 pos) {
    GameObject* go = Node(w, ButtonClickActionName(action), parent->transform());
    Place(go, Center, Center, pos, {150, 130});
    engine::Image* bg = Panel(go, color, "ui/button");
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = bg;
    // PopUp::SetPicture looks for a child with exactly this name. Under another name it would fall
    // back to the toggle's own image and swap the background instead of the picture.
    GameObject* iconGo = Node(w, "Icon", go->transform());
    Place(iconGo, {0.5f, 0}, {0.5f, 0}, {0, 12}, {64, 64});
    Icon(iconGo, icon);
    GameObject* captionGo = Node(w, "Caption", go->transform());
    Place(captionGo, {0.5f, 1}, {0.5f, 1}, {0, -12}, {140, 30});
    Label(captionGo, caption, 20, palette::White, TextAnchor::MiddleCenter, true);
    go->AddComponent<PopupButton>()->_buttonState = action;
    return go;
}

// Both toggles are built showing their "on" picture. The PopUp gets the objects and all four
// pictures, and its Start then picks the right ones from the saved preferences.
void Toggles(engine::World& w, Dialog& d, float y) {
    d.popUp->Sound = Toggle(w, d.root, ButtonClickAction::Sound, "Sound", "ui/sound_on", palette::Orange, {-90, y});
    d.popUp->Music = Toggle(w, d.root, ButtonClickAction::Music, "Music", "ui/music_on", palette::Teal, {90, y});
    d.popUp->SoundEnable = Picture("ui/sound_on");
    d.popUp->SoundDisable = Picture("ui/sound_off");
    d.popUp->MusicEnable = Picture("ui/music_on");
    d.popUp->MusicDisable = Picture("ui/music_off");
}

// The rows run down the 520-high panel, whose edges are at y -260 and 260: toggles from -165 to
// -35, graphics from 5 to 67, policy from 85 to 147, version from 175 to 205. A new row needs a
// taller panel or closer rows.
GameObject* Settings(engine::World& w, engine::Transform* parent) {
    Dialog d = Frame(w, parent, GameState::SETTINGS, {560, 520}, "Settings", palette::Brown);
    Toggles(w, d, -100);
    // This button has no PopupButton, because GraphicsQualityButton handles its click itself. The
    // "High" caption is a starting text that the component's Show replaces with the current
    // quality.
    ButtonParts graphics =
        MakeButton(w, d.root->transform(), "Graphics", GraphicsQualityButton::CaptionFor(false), palette::Teal, "", 22);
    Place(graphics.go, Center, Center, {0, 36}, {320, 62});
    auto* quality = graphics.go->AddComponent<GraphicsQualityButton>();
    quality->button = graphics.button;
    quality->caption = graphics.caption;
    Action(w, d.root, ButtonClickAction::Policy, "Privacy policy", palette::Brown, {0, 116}, {320, 62});
    d.popUp->versionText =
        Message(w, d.root, "Version", "Version " + engine::Application::version(), {0, 190}, {400, 30}, 18);
    return d.root;
}

// Resume sends the same Close action as the cross and the back key, so all three leave the pause
// by PopUp::_Close.
GameObject* Paused(engine::World& w, engine::Transform* parent) {
    Dialog d = Frame(w, parent, GameState::PAUSED, {540, 420}, "Paused", palette::Orange);
    Toggles(w, d, -50);
    Action(w, d.root, ButtonClickAction::Close, "Resume", palette::Green, {0, 100}, {280, 66});
    return d.root;
}

// One offer of the energy dialog: its picture, what it gives and its price.
engine::Text* Offer(engine::World& w, GameObject* parent, ButtonClickAction action, const std::string& icon,
                    const std::string& gives, const std::string& price, engine::Color color, float x) {
    GameObject* go = Node(w, ButtonClickActionName(action), parent->transform());
    Place(go, Center, Center, {x, 30}, {170, 176});
    engine::Image* bg = Panel(go, color, "ui/button");
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = bg;
    GameObject* iconGo = Node(w, "Icon", go->transform());
    Place(iconGo, {0.5f, 0}, {0.5f, 0}, {0, 12}, {64, 64});
    Icon(iconGo, icon);
    GameObject* givesGo = Node(w, "Gives", go->transform());
    Place(givesGo, {0.5f, 0}, {0.5f, 0}, {0, 82}, {160, 34});
    Label(givesGo, gives, 24, palette::White, TextAnchor::MiddleCenter, true);
    GameObject* priceGo = Node(w, "Price", go->transform());
    Place(priceGo, {0.5f, 1}, {0.5f, 1}, {0, -14}, {150, 34});
    Panel(priceGo, {0, 0, 0, 0.22f}, "ui/pill")->raycastTarget = false;
    engine::Text* priceText = AddLabel(w, priceGo, "Value", price, 20, palette::White, TextAnchor::MiddleCenter, true);
    // The whole tile is the button; its price pill is no raycast target, so a tap on the price
    // still counts as a tap on the offer.
    go->AddComponent<PopupButton>()->_buttonState = action;
    return priceText;
}

// Holds two alternative contents in one frame, each under a node that fills the root: the three
// offers, and a notice that energy is full. PopUp::Start activates one and hides the other by
// comparing the player's energy with the maximum.
GameObject* ImproveEnergy(engine::World& w, engine::Transform* parent) {
    Dialog d = Frame(w, parent, GameState::IMPROVEENERGY, {660, 440}, "More energy", palette::Energy);
    GameObject* offer = Node(w, "improveEnergy", d.root->transform());
    Fill(offer);
    Message(w, offer, "Text", "Refill your energy and keep going!", {0, -132}, {560, 40});
    // The percentages are plain captions. The amounts really given (20, 70 and 100) stand in
    // PopUp, in RewardUser and OnImproveEnergyPressed, and must be changed together with these.
    // The returned price text is dropped here because "Watch" never changes.
    Offer(w, offer, ButtonClickAction::ImproveEnergyVideo, "ui/video", "+20%", "Watch", palette::Teal, -190);
    // The "0" is a placeholder; PopUp::Start writes the real price from Constants through this
    // reference. Tiles are 170 wide and 190 apart, which leaves 20 between them.
    d.popUp->coinsTextForEnergy =
        Offer(w, offer, ButtonClickAction::ImproveEnergyCoins, "ui/coin", "+70%", "0", palette::Orange, 0);
    d.popUp->gemsTextForEnergy =
        Offer(w, offer, ButtonClickAction::ImproveEnergyGems, "ui/gem", "+100%", "0", palette::Xp, 190);
    d.popUp->improveEnergy = offer;

    GameObject* full = Node(w, "dontImproveEnergy", d.root->transform());
    Fill(full);
    GameObject* bolt = Node(w, "Icon", full->transform());
    Place(bolt, Center, Center, {0, -50}, {110, 110});
    Icon(bolt, "ui/energy");
    Message(w, full, "Text", "Your energy is already full!", {0, 44}, {560, 40}, 24);
    Action(w, full, ButtonClickAction::Close, "OK", palette::Green, {0, 130}, {220, 62});
    // Hidden from the start, so that the two contents do not overlap before PopUp::Start chooses.
    full->SetActive(false);
    d.popUp->dontImproveEnergy = full;
    return d.root;
}

// Made without a cross: the dialog leaves by its button, the back key or the three-second timer
// set in PopUp::Start.
GameObject* LevelUp(engine::World& w, engine::Transform* parent) {
    Dialog d = Frame(w, parent, GameState::LevelUp, {520, 380}, "Level up!", palette::Xp, false);
    GameObject* star = Node(w, "Icon", d.root->transform());
    Place(star, Center, Center, {0, -50}, {120, 120});
    Icon(star, "ui/star");
    PlayerStatsManager* stats = Reach(PlayerStatsManager::Instance);
    // The level is read once, while building. With no stats manager to reach, the string stays
    // empty and the text falls back to a sentence without a number.
    const std::string level = stats ? std::to_string(stats->level()) : "";
    Message(w, d.root, "Text", level.empty() ? "You reached a new level!" : "You reached level " + level + "!", {0, 40},
            {440, 40}, 26);
    Action(w, d.root, ButtonClickAction::Close, "Great!", palette::Green, {0, 122}, {220, 62});
    return d.root;
}

// First of the two rating questions. "Yes!" moves the game on to RATEUS, while "Not really", the
// cross and the back key return it to GAMEPLAY.
GameObject* Enjoying(engine::World& w, engine::Transform* parent) {
    Dialog d = Frame(w, parent, GameState::ENJOYING, {580, 360}, "Enjoying Hearthwick?", palette::Orange);
    Message(w, d.root, "Text", "Are you having a good time with Tavi and her family?", {0, -30}, {480, 80}, 24);
    Action(w, d.root, ButtonClickAction::Enjoying, "Yes!", palette::Green, {-120, 100}, {210, 66});
    Action(w, d.root, ButtonClickAction::EnjoyingClose, "Not really", palette::Brown, {120, 100}, {210, 66});
    return d.root;
}

GameObject* RateUs(engine::World& w, engine::Transform* parent) {
    Dialog d = Frame(w, parent, GameState::RATEUS, {580, 400}, "Rate us", palette::Green);
    Message(w, d.root, "Text", "Would you rate us in the store? It helps us a lot!", {0, -72}, {480, 70}, 24);
    for (int i = 0; i < 5; ++i) {
        GameObject* star = Node(w, "Star" + std::to_string(i + 1), d.root->transform());
        // Counting from the middle star puts the five at x -124, -62, 0, 62 and 124, with 8
        // between neighbours. They get no button, so they are decoration and not a way to choose a
        // score.
        Place(star, Center, Center, {static_cast<float>(i - 2) * 62.0f, 16}, {54, 54});
        Icon(star, "ui/star");
    }
    Action(w, d.root, ButtonClickAction::ReviewConfirm, "Rate now", palette::Green, {-120, 122}, {210, 66});
    Action(w, d.root, ButtonClickAction::ReviewLater, "Later", palette::Brown, {120, 122}, {210, 66});
    return d.root;
}

GameObject* NoAds(engine::World& w, engine::Transform* parent) {
    Dialog d = Frame(w, parent, GameState::NO_ADS_AVAILABLE, {540, 340}, "No video", palette::Teal);
    Message(w, d.root, "Text", "There is no video to watch right now. Please try again later.", {0, -20}, {460, 90},
            24);
    Action(w, d.root, ButtonClickAction::Close, "OK", palette::Green, {0, 100}, {220, 62});
    return d.root;
}

// Does not use Frame: this screen has no cross, no buttons and no PopUp, and an opaque colour
// covers what lies behind it.
GameObject* LoadingScreen(engine::World& w, engine::Transform* parent) {
    GameObject* root = MakeCanvas(w, "LOADING", 900, parent);
    root->AddComponent<engine::Image>()->color = {0.42f, 0.26f, 0.16f, 1.0f};
    GameObject* house = Node(w, "Icon", root->transform());
    Place(house, Center, Center, {0, -110}, {150, 150});
    Icon(house, "ui/family");
    GameObject* title = Node(w, "Title", root->transform());
    Place(title, Center, Center, {0, 10}, {700, 70});
    Label(title, "Hearthwick", 54, palette::Cream, TextAnchor::MiddleCenter, true);
    engine::Image* fill = MakeBar(w, root, "LoadingBar", palette::Orange);
    // MakeBar returns the fill, not the bar, so the bar is placed through the fill's parent.
    // Placing the fill itself would move it out of its track.
    Place(fill->transform()->parent()->gameObject(), Center, Center, {0, 100}, {560, 32});
    GameObject* label = Node(w, "Text", root->transform());
    Place(label, Center, Center, {0, 148}, {560, 34});
    Label(label, "Loading...", 22, palette::Cream, TextAnchor::MiddleCenter);
    auto* loading = root->AddComponent<Loading>();
    // The Loading component gets the fill image as its only link to the screen's parts; the
    // "Loading..." text stays fixed.
    loading->loadingFill = fill;
    return root;
}

using Builder = GameObject* (*)(engine::World&, engine::Transform*);
// Pairs a mode with its builder. All builders share the Builder signature, which is also what the
// resource templates are registered with.
struct Entry {
    GameState mode;
    Builder build;
};
// The single list of dialogs: a builder missing from it can be neither loaded by path nor built by
// mode. Modes should stay unique, since BuildDialog stops at the first match.
constexpr Entry kDialogs[] = {
    {GameState::SETTINGS, Settings},           {GameState::PAUSED, Paused},
    {GameState::IMPROVEENERGY, ImproveEnergy}, {GameState::LevelUp, LevelUp},
    {GameState::ENJOYING, Enjoying},           {GameState::RATEUS, RateUs},
    {GameState::NO_ADS_AVAILABLE, NoAds},      {GameState::LOADING, LoadingScreen},
};
}  // namespace

// Calls the builder directly, so it works without RegisterDialogTemplates having run.
engine::GameObject* BuildDialog(engine::World& w, engine::Transform* parent, GameState mode) {
    for (const Entry& e : kDialogs)
        if (e.mode == mode) return e.build(w, parent);
    return nullptr;
}

// Must run before a dialog is asked for by path. The PAUSED row, for example, becomes
// "Popups/PAUSED" and builds with Paused.
void RegisterDialogTemplates() {
    for (const Entry& e : kDialogs) engine::Resources::RegisterTemplate("Popups/" + GameStateName(e.mode), e.build);
}

}  // namespace game
