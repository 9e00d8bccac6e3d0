// The casino's lobby: the choice popup that opens the menu, with Roulette, Blackjack, Slots (free)
// and the high roller's slots (25 gems, paying double). Each choice carries a stake multiplier of
// at least 1 and leads to its table's screen.
#include "game/activities/ActivityDetailPopup.h"
#include "game/activities/ActivityMenuSystem.h"
#include "game/minigames/casino/CasinoPictures.h"
#include "game/minigames/casino/CasinoScreens.h"
#include "game/minigames/casino/CasinoUi.h"

namespace game::casino {
using namespace game::ui;
namespace {
// One row of the lobby: what its button shows, what it costs and where it leads. The amount is the
// price in the currency named by unlock, 0 for a free table.
struct Choice {
    const char* name;
    const char* caption;
    const char* picture;
    const char* note;
    UnlockType unlock;
    std::int32_t amount;
    std::int32_t multiplier;
    std::int32_t stateIndex;
};
// The buttons appear from top to bottom in this order. Slots and HighRoller share state index 2
// and so lead to the same screen; only the price and the multiplier of 2 set them apart.
constexpr Choice kChoices[] = {
    {"Roulette", "ROULETTE", "chips/25", "Bet your coins on red, black or a lucky number", UnlockType::Free, 0, 1, 0},
    {"Blackjack", "BLACKJACK", "cards/spades_ace", "Beat the dealer with the table's $1000", UnlockType::Free, 0, 1, 1},
    {"Slots", "SLOTS", "symbols/seven", "Pull the lever and line up three alike", UnlockType::Free, 0, 1, 2},
    {"HighRoller", "HIGH ROLLER SLOTS", "symbols/diamond", "Every slot win paid double", UnlockType::Gems, 25, 2, 2},
};
}  // namespace

// Builds the popup's card, then one button for each row of kChoices, and registers every button
// with the popup together with its multiplier, target and price.
engine::GameObject* BuildLobby(engine::World& w, engine::Transform* parent) {
    engine::GameObject* root = Node(w, "CasinoLobby", parent);
    Fill(root);
    Solid(root, engine::Color(0.05f, 0.02f, 0.04f, 0.72f), true);
    auto* popup = root->AddComponent<ActivityDetailPopup>();
    popup->type = ActivityDetailPopup::PanelType::Normal;
    engine::GameObject* card =
        FramedPanel(w, root->transform(), "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {620, 600}, look::Velvet, 6);
    engine::GameObject* title = Box(w, card->transform(), "Title", {0.5f, 0}, {0.5f, 0}, {0, 22}, {520, 48});
    // A title of its own: the popup would show the last choice's name on coming back from a table.
    Label(title, "CASINO", 38, look::Gold, engine::TextAnchor::MiddleCenter, true);
    engine::GameObject* detail = Box(w, card->transform(), "Detail", {0.5f, 0}, {0.5f, 0}, {0, 74}, {540, 30});
    Label(detail, "Pick a table for tonight", 20, look::Cream, engine::TextAnchor::MiddleCenter);

    // Rows are 100 high and start 112 apart: 118, 230, 342 and 454. The last ends at 554 on the
    // 600-high card, so a fifth row would need a taller card.
    float y = 118;
    for (const Choice& c : kChoices) {
        const engine::Color colour = c.unlock == UnlockType::Gems ? palette::Teal : look::Felt;
        // The button's own caption stays empty because the name and the note are added below as
        // separate labels.
        ButtonParts b = MakeButton(w, card->transform(), c.name, "", colour, "", 22);
        Place(b.go, {0.5f, 0}, {0.5f, 0}, {0, y}, {540, 100});
        engine::GameObject* picture = Box(w, b.go->transform(), "Picture", {0, 0.5f}, {0, 0.5f}, {16, 0}, {64, 76});
        PictureOf(picture, c.picture);
        // The left inset of 96 clears the picture, which ends at 16 + 64 = 80.
        AddLabel(w, b.go, "Caption", c.caption, 26, palette::White, engine::TextAnchor::UpperLeft, true,
                 {96, 10, 16, 0});
        AddLabel(w, b.go, "Note", c.note, 17, look::Cream, engine::TextAnchor::LowerLeft, false, {96, 10, 0, 16});
        if (c.unlock == UnlockType::Gems) {
            engine::GameObject* price = Box(w, b.go->transform(), "Price", {1, 0}, {1, 0}, {-14, 12}, {86, 34});
            Panel(price, engine::Color(0, 0, 0, 0.35f), "ui/pill")->raycastTarget = false;
            engine::GameObject* gem = Box(w, price->transform(), "Icon", {0, 0.5f}, {0, 0.5f}, {6, 0}, {26, 26});
            Icon(gem, "ui/gem");
            AddLabel(w, price, "Value", std::to_string(c.amount), 20, palette::White, engine::TextAnchor::MiddleCenter,
                     true, {30, 4, 0, 0});
        }
        // The values are filled in by position, so their order has to follow the fields of the
        // popup's button entry.
        popup->allButtons.push_back({c.name, c.multiplier, c.stateIndex, b.button, c.unlock, c.amount});
        y += 112;
    }
    ButtonParts close = MakeIconButton(w, card->transform(), "Close", "ui/close", palette::Red);
    // Placed by its middle, 18 in from the card's top right corner, so the 56-wide button sticks
    // out 10 units on both sides.
    Place(close.go, {1, 0}, {0.5f, 0.5f}, {-18, 18}, {56, 56});
    popup->closeButton = close.button;
    return root;
}

}  // namespace game::casino
