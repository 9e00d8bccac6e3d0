// The slot machine's screen: a red cabinet with a lit marquee, three reels behind a gold window
// (each reel a strip of the eight symbols in its own order, repeated at both ends so the window
// is never empty while it wraps), the pay line, the lever that pulls ("roll"), the stake and
// wallet with the stake buttons, and the result, not-enough-coins and no-bet panels.
#include "engine/ui/RectMask2D.h"
#include "game/minigames/casino/CasinoPictures.h"
#include "game/minigames/casino/CasinoScreens.h"
#include "game/minigames/casino/CasinoSvg.h"
#include "game/minigames/casino/CasinoUi.h"
#include "game/minigames/casino/SlotsMiniGameManager.h"
#include "game/minigames/casino/WinEffect.h"

namespace game::casino {
using namespace game::ui;
namespace {
constexpr float kReelWidth = 150, kSymbolPitch = 100, kWindowHeight = 300;

// Fast at once, a long even run, then slowing into the stop.
float ReelCurve(float t) {
    // Speed climbs from 2 to 22 over the first 8% of the run, and the next branch holds it there
    // until 55%.
    if (t < 0.08f) return 2.0f + 20.0f * (t / 0.08f);
    if (t < 0.55f) return 22.0f;
    // k goes from 0 to 1 between t = 0.55 and 0.95, and k * (2 - k) brakes hardest at the start.
    // At t = 0.75, k is 0.5 and the speed 22 - 20.5 * 0.75 = 6.6. From 0.95 on it stays at 1.5, so
    // the curve itself does not reach zero.
    const float k = std::min(1.0f, (t - 0.55f) / 0.4f);
    return 22.0f - 20.5f * k * (2.0f - k);
}

// Builds one reel as a masked window holding a track, which holds the strip of symbols. The strip
// is returned because it is the part that carries the cells: moving it moves all symbols together,
// while the mask on the reel cuts off what lies outside. The order must not be empty, as its size
// is used as a divisor below.
engine::RectTransform* BuildReel(engine::World& w, engine::Transform* window, int index,
                                 const std::vector<std::int32_t>& order) {
    // Centres the three reels on the window: index 0, 1 and 2 give x = -164, 0 and 164.
    const float x = (static_cast<float>(index) - 1.0f) * (kReelWidth + 14);
    engine::GameObject* reel = Box(w, window, "Reel" + std::to_string(index + 1), {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0},
                                   {kReelWidth, kWindowHeight});
    Panel(reel, palette::White, "ui/panel")->raycastTarget = false;
    reel->AddComponent<engine::RectMask2D>();
    engine::GameObject* track = Box(w, reel->transform(), "Track", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kReelWidth, 0});
    engine::GameObject* strip =
        Box(w, track->transform(), "Strip", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kReelWidth, 0});
    const int n = static_cast<int>(order.size());
    const auto& names = SymbolNames();
    // Two extra cells at each end repeat the far end of the order. With eight symbols j runs from
    // -2 to 9, and cell 0 sits at the strip's centre. The window is three pitches high, so a stop
    // on the first or last symbol still has a neighbour to show on both sides.
    for (int j = -2; j < n + 2; ++j) {
        // C++ keeps the sign of the dividend in a remainder, so n is added before the second one:
        // j = -2 gives -2 + 8 = 6, and j = 8 gives 0.
        const int symbol = order[static_cast<std::size_t>(((j % n) + n) % n)];
        engine::GameObject* cell = Box(w, strip->transform(), names[static_cast<std::size_t>(symbol)], {0.5f, 0.5f},
                                       {0.5f, 0.5f}, {0, kSymbolPitch * static_cast<float>(j)}, {86, 86});
        PictureOf(cell, "symbols/" + names[static_cast<std::size_t>(symbol)]);
    }
    // The shade belongs to the reel and not to the strip, so it stays in place while the symbols
    // run past.
    engine::GameObject* shade = Node(w, "Shade", reel->transform());
    Fill(shade);
    PictureOf(shade, "reelshade", false);
    return Rect(strip);
}

// A message over the whole machine, closed by its OK button.
engine::GameObject* MessagePanel(engine::World& w, engine::Transform* parent, const std::string& name,
                                 const std::string& title, const std::string& text) {
    engine::GameObject* panel = Node(w, name, parent);
    Fill(panel);
    Solid(panel, engine::Color(0, 0, 0, 0.55f), true);
    engine::GameObject* card =
        FramedPanel(w, panel->transform(), "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {440, 250}, look::Velvet, 5);
    AddLabel(w, card, "Title", title, 30, look::Gold, engine::TextAnchor::UpperCenter, true, {20, 20, 24, 0});
    AddLabel(w, card, "Text", text, 22, palette::White, engine::TextAnchor::MiddleCenter, true, {24, 24, 60, 70});
    ButtonParts ok = MakeButton(w, card->transform(), "OK", "OK", palette::Green, "", 22);
    Place(ok.go, {0.5f, 1}, {0.5f, 1}, {0, -22}, {180, 56});
    // The handler keeps a Ref and checks it on each press, so a press after the panel is gone does
    // nothing. OK only hides the panel, which can therefore be shown again.
    engine::Ref<engine::GameObject> ref(panel);
    ok.button->onClick.Subscribe([ref] {
        if (engine::GameObject* p = ref.Get()) p->SetActive(false);
    });
    // Built hidden; the game switches it on through the pointer BuildSlots stores.
    panel->SetActive(false);
    return panel;
}

// The result of a pull, over the stake controls (held still meanwhile) so the reels stay in view.
engine::GameObject* ResultPanel(engine::World& w, engine::Transform* machine, engine::Text** text) {
    // The label is handed back through the text argument because its words change with each pull,
    // unlike those of MessagePanel. Its right margin of 200 leaves room for the Continue button,
    // which takes 170 plus an inset of 24.
    engine::GameObject* panel =
        FramedPanel(w, machine, "ResultPanel", {0.5f, 1}, {0.5f, 1}, {0, -14}, {612, 158}, look::Night, 5);
    *text =
        AddLabel(w, panel, "Text", "", 26, palette::White, engine::TextAnchor::MiddleCenter, true, {20, 200, 10, 10});
    ButtonParts ok = MakeButton(w, panel->transform(), "Continue", "Continue", palette::Green, "", 22);
    Place(ok.go, {1, 0.5f}, {1, 0.5f}, {-24, 0}, {170, 62});
    engine::Ref<engine::GameObject> ref(panel);
    ok.button->onClick.Subscribe([ref] {
        if (engine::GameObject* p = ref.Get()) p->SetActive(false);
    });
    panel->SetActive(false);
    return panel;
}
}  // namespace

// Builds the whole screen under the parent and returns its root. The manager component is added
// before the parts, so each part the game has to change later can be stored in the manager's
// fields as it is made. Panels that belong to a moment of play start switched off.
engine::GameObject* BuildSlots(engine::World& w, engine::Transform* parent) {
    engine::GameObject* root = Node(w, "Slots", parent);
    Fill(root);
    auto* game = root->AddComponent<SlotsMiniGameManager>();
    // One handler shared by the stake buttons, the lever and the close button; the manager tells
    // them apart by the text it receives. Each copy carries its own Ref, and a press does nothing
    // once the manager is gone.
    const auto onSpecial = [ref = engine::Ref<SlotsMiniGameManager>(game)](const std::string& text) {
        if (SlotsMiniGameManager* g = ref.Get()) g->OnSpecialButtonsClicked(text);
    };
    Solid(root, look::Night, true);
    engine::GameObject* glow = Box(w, root->transform(), "Glow", {0.5f, 0.5f}, {0.5f, 0.5f}, {-40, 0}, {900, 700});
    Panel(glow, engine::Color(0.55f, 0.1f, 0.2f, 0.35f), "ui/circle")->raycastTarget = false;

    // The cabinet.
    engine::GameObject* machine = FramedPanel(w, root->transform(), "Machine", {0.5f, 0.5f}, {0.5f, 0.5f}, {-50, 8},
                                              {640, 640}, engine::Color(0.72f, 0.1f, 0.12f, 1), 6);
    engine::GameObject* marquee =
        FramedPanel(w, machine->transform(), "Marquee", {0.5f, 0}, {0.5f, 0}, {0, 16}, {520, 70}, look::Night, 4);
    AddLabel(w, marquee, "Title", "LUCKY SLOTS", 36, look::Gold, engine::TextAnchor::MiddleCenter, true);
    // Nine bulbs, 62 apart and centred: x runs from -4 * 62 = -248 to 248. White and gold
    // alternate, with white at both ends.
    for (int i = 0; i < 9; ++i) {
        engine::GameObject* bulb = Box(w, machine->transform(), "Light", {0.5f, 0}, {0.5f, 0.5f},
                                       {(static_cast<float>(i) - 4.0f) * 62.0f, 100}, {12, 12});
        Panel(bulb, i % 2 ? look::Gold : palette::White, "ui/circle")->raycastTarget = false;
    }
    engine::GameObject* badge = Box(w, machine->transform(), "HighRoller", {0, 0}, {0, 1}, {24, 4}, {180, 34});
    Panel(badge, palette::Teal, "ui/pill")->raycastTarget = false;
    AddLabel(w, badge, "Text", "HIGH ROLLER x2", 16, palette::White, engine::TextAnchor::MiddleCenter, true);
    game->multiplierBadge = badge;

    // Three reels of 150, two gaps of 14 and 30 for the border make a width of 508, which leaves
    // 15 on each side of the reels.
    engine::GameObject* window = FramedPanel(w, machine->transform(), "Window", {0.5f, 0}, {0.5f, 0}, {0, 126},
                                             {3 * kReelWidth + 2 * 14 + 30, kWindowHeight + 30}, look::Night, 5);
    // Each list holds every index from 0 to 7 exactly once, so any symbol can be found on any
    // reel. The numbers index SymbolNames(), and differentItemsCount has to match the length of
    // the lists; change them together.
    game->slots1Indeces = {0, 1, 2, 3, 4, 5, 6, 7};
    game->slots2Indeces = {3, 6, 1, 4, 7, 2, 5, 0};
    game->slots3Indeces = {5, 2, 7, 0, 3, 6, 1, 4};
    game->differentItemsCount = 8;
    // One time per reel, each half a unit longer than the one before it.
    game->rotationTime = {2.0f, 2.5f, 3.0f};
    game->offset = 0;
    game->curve = ReelCurve;
    // Strips are added from left to right, so slots[i] is the reel built from the i-th order list.
    // Stopping on a symbol depends on that pairing.
    for (int i = 0; i < 3; ++i)
        game->slots.push_back(BuildReel(w, window->transform(), i,
                                        i == 0   ? game->slots1Indeces
                                        : i == 1 ? game->slots2Indeces
                                                 : game->slots3Indeces));
    engine::GameObject* payline =
        Box(w, window->transform(), "PayLine", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {3 * kReelWidth + 2 * 14 + 10, 4});
    Solid(payline, engine::Color(0.9f, 0.2f, 0.2f, 0.75f));
    // Slightly larger than the marquee and at nearly the same spot (540 by 78 against 520 by 70),
    // so while shown it covers the title.
    engine::GameObject* congratulation =
        Box(w, machine->transform(), "Congratulation", {0.5f, 0}, {0.5f, 0}, {0, 12}, {540, 78});
    Panel(congratulation, look::Gold, "ui/pill")->raycastTarget = false;
    AddLabel(w, congratulation, "Text", "WINNER!", 40, look::Velvet, engine::TextAnchor::MiddleCenter, true);
    congratulation->SetActive(false);
    game->congratulation = congratulation;

    // Stake, wallet and the buttons that change the stake.
    engine::GameObject* controls = Box(w, machine->transform(), "Controls", {0.5f, 1}, {0.5f, 1}, {0, -18}, {600, 150});
    game->walletText =
        ValuePill(w, controls->transform(), "Wallet", "COINS", "ui/coin", {0, 0}, {0, 0}, {0, 0}, {200, 58});
    game->betText =
        ValuePill(w, controls->transform(), "Stake", "STAKE", "ui/coin", {0, 0}, {0, 0}, {210, 0}, {180, 58});
    engine::GameObject* bets = Box(w, controls->transform(), "Bets", {1, 0}, {1, 0}, {0, 0}, {200, 58});
    // The button's object is named "0" or "1" and is itself passed to OnButtonPressed, so the name
    // is what marks which bet it stands for. Two buttons of 96 with a gap of 8 fill the 200 of
    // their box.
    for (int i = 0; i < 2; ++i) {
        ButtonParts b = MakeButton(w, bets->transform(), std::to_string(i), "", palette::Orange, "", 22);
        Place(b.go, {0, 0}, {0, 0}, {static_cast<float>(i) * 104.0f, 0}, {96, 58});
        // The label shows the bet's value, written at start.
        AddLabel(w, b.go, "Caption", "", 22, palette::White, engine::TextAnchor::MiddleCenter, true);
        engine::GameObject* go = b.go;
        b.button->onClick.Subscribe([ref = engine::Ref<SlotsMiniGameManager>(game), go] {
            if (SlotsMiniGameManager* g = ref.Get()) g->OnButtonPressed(go);
        });
        game->betButtons.push_back(b.button);
    }
    // The order here is also the order of game->stakeButtons: subtract, add, max, reset.
    const struct {
        const char* name;
        const char* caption;
        engine::Color color;
    } stakeButtons[] = {{"subtract", "-1", palette::Brown},
                        {"add", "+1", palette::Brown},
                        {"max", "MAX", palette::Teal},
                        {"reset", "RESET", palette::Red}};
    float x = 0;
    for (const auto& s : stakeButtons) {
        // Captions starting with a sign get the narrow width. With gaps of 10 the row comes to 90
        // + 90 + 195 + 195 + 30 = 600, the full width of the controls, so a new button or wider
        // caption needs new widths.
        const float width = s.caption[0] == '-' || s.caption[0] == '+' ? 90.0f : 195.0f;
        ButtonParts b = TextButton(w, controls->transform(), s.name, s.caption, s.color, {0, 1}, {0, 1}, {x, 0},
                                   {width, 58}, onSpecial);
        game->stakeButtons.push_back(b.button);
        x += width + 10;
    }

    // The lever at the cabinet's side pulls the reels.
    engine::GameObject* leverHolder =
        Box(w, root->transform(), "LeverHolder", {0.5f, 0.5f}, {0.5f, 0.5f}, {320, -20}, {90, 260});
    // The pivot is at the bottom centre, so turning or scaling this rect works from the lever's
    // foot.
    engine::GameObject* leverGo = Box(w, leverHolder->transform(), "roll", {0.5f, 1}, {0.5f, 1}, {0, 0}, {80, 240});
    engine::Image* leverImage = PictureOf(leverGo, "lever");
    // This button is put together by hand from a picture, so the picture has to be made to take
    // the pointer and be set as the button's target graphic.
    leverImage->raycastTarget = true;
    auto* leverButton = leverGo->AddComponent<engine::Button>();
    leverButton->targetGraphic = leverImage;
    leverButton->onClick.Subscribe([onSpecial] { onSpecial("roll"); });
    game->lever = Rect(leverGo);
    engine::GameObject* pull = Box(w, leverHolder->transform(), "Hint", {0.5f, 1}, {0.5f, 0}, {0, 4}, {140, 30});
    Label(pull, "PULL!", 22, look::Gold, engine::TextAnchor::MiddleCenter, true);

    ButtonParts close = MakeIconButton(w, root->transform(), "close", "ui/close", palette::Red);
    Place(close.go, {1, 0}, {1, 0}, {-18, 18}, {60, 60});
    close.button->onClick.Subscribe([onSpecial] { onSpecial("close"); });

    // ResultPanel fills this in while it builds, so it can only be stored after the call.
    engine::Text* result = nullptr;
    game->resultPanel = ResultPanel(w, machine->transform(), &result);
    game->resultText = result;
    // The two message panels hang from the root and cover the lever and the close button too,
    // while the result panel sits inside the machine.
    game->notEnoughCoinsPanel = MessagePanel(w, root->transform(), "NotEnoughCoinsPanel", "NOT ENOUGH COINS",
                                             "Your coins do not cover that stake.");
    game->noBetPlacedPanel =
        MessagePanel(w, root->transform(), "NoBetPlacedPanel", "NO STAKE", "Place a stake before you pull the lever.");

    // Added last, so it comes after all the other children of the root. It stays off until a win;
    // switching it on restarts the shower through WinEffect::OnEnable.
    engine::GameObject* effect = Node(w, "WinEffect", root->transform());
    Fill(effect);
    effect->AddComponent<WinEffect>();
    effect->SetActive(false);
    game->winEffect = effect;
    return root;
}

}  // namespace game::casino
