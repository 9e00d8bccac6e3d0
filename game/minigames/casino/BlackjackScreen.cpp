// The blackjack table's screen: a felt table in a wooden rail, the dealer's cards along the top
// and the player's along the bottom (fifteen places a side, fanned so the longest possible hand
// fits), each side's points, the winner in the middle, and on the right the play money, the bet
// slider and the DEAL / HIT, STAND, new-hand and reset-balance buttons. Card pictures are
// templates of their own ("Casino/Cards/<name>").
#include "engine/tween/Tween.h"
#include "game/minigames/casino/BlackJeckManager.h"
#include "game/minigames/casino/CasinoScreens.h"
#include "game/minigames/casino/CasinoSvg.h"
#include "game/minigames/casino/CasinoUi.h"
#include "game/minigames/casino/HandFan.h"
#include "game/minigames/casino/ShownWithText.h"

namespace game::casino {
using namespace game::ui;
namespace {
// The same 100 by 140 proportions as the view box CardSvg draws in, so a face is not stretched.
constexpr glm::vec2 kCard{100, 140};
// A row is 100 + 14 * 40 = 660 units wide on a felt of 868 (the 900 rail less 16 on both sides).
// At this step 20 places still fit, at 860; 21 would need 900 and hang over the edge.
constexpr int kPlaces = 15;
// Neighbours overlap by 60 units, which leaves a 40-unit strip of a covered card in view, wide
// enough for the corner index that CardSvg draws around x = 11.
constexpr float kFan = 40;

// Builds one side's row and returns its empty places from left to right, place i starting at 40 *
// i, so place 14 covers 560 to 660. A card from BuildCard put inside a place takes its size.
// HandFan gets the same step as the positions set here, and the two must agree.
std::vector<engine::Ref<engine::RectTransform>> CardPlaces(engine::World& w, engine::Transform* parent,
                                                           const std::string& name) {
    engine::GameObject* row =
        Box(w, parent, name, {0.5f, 0}, {0.5f, 0}, {0, 0}, {kCard.x + (kPlaces - 1) * kFan, kCard.y});
    row->AddComponent<HandFan>()->step = kFan;
    std::vector<engine::Ref<engine::RectTransform>> places;
    for (int i = 0; i < kPlaces; ++i) {
        engine::GameObject* place = Box(w, row->transform(), "Place" + std::to_string(i), {0, 0}, {0, 0},
                                        {kFan * static_cast<float>(i), 0}, kCard);
        places.push_back(Rect(place));
    }
    return places;
}

// Returns only the text that will hold the number. The pivot is the box's right middle, so pos
// says where its right edge sits: x = -230 puts the 190-wide box from -420 to -230 of the felt's
// middle line, just inside the felt's edge at -434.
engine::Text* SideLabel(engine::World& w, engine::Transform* parent, const std::string& name, const std::string& title,
                        glm::vec2 pos) {
    engine::GameObject* box = Box(w, parent, name, {0.5f, 0}, {1, 0.5f}, pos, {190, 50});
    AddLabel(w, box, "Title", title, 24, look::Gold, engine::TextAnchor::MiddleLeft, true, {0, 60, 0, 0});
    engine::GameObject* pill = Box(w, box->transform(), "Points", {1, 0.5f}, {1, 0.5f}, {0, 0}, {62, 46});
    engine::Image* back = Panel(pill, engine::Color(0, 0, 0, 0.45f), "ui/pill");
    back->raycastTarget = false;
    engine::Text* points = AddLabel(w, pill, "Value", "", 24, palette::White, engine::TextAnchor::MiddleCenter, true);
    auto* shown = pill->AddComponent<ShownWithText>();
    shown->text = points;
    shown->decoration = back;
    return points;
}
}  // namespace

// Makes a card that fills its parent, so the parent decides its size. The name has to be one
// CardSvg can draw, such as "spades_ace" or "back".
engine::GameObject* BuildCard(engine::World& w, engine::Transform* parent, const std::string& picture) {
    engine::GameObject* card = Node(w, picture, parent);
    Fill(card);
    PictureOf(card, "cards/" + picture, false);
    // Dealt: it lands with a small bounce.
    card->transform()->SetLocalScale({0.7f, 0.7f, 1});
    // BackOut runs a little past full size before settling at 1. Ignoring the time scale lets the
    // card finish growing while the game clock is stopped; otherwise it would stay at 0.7.
    engine::Tween::Scale(card->transform(), {1, 1, 1}, 0.2f).SetEase(engine::Ease::BackOut).SetIgnoreTimeScale();
    return card;
}

// Builds the whole table under parent and returns its root. The manager is added first and its
// references are filled in as each part is made, so they are complete only when this returns. A
// new part that the manager uses has to be assigned here too.
engine::GameObject* BuildBlackjack(engine::World& w, engine::Transform* parent) {
    engine::GameObject* root = Node(w, "Blackjack", parent);
    Fill(root);
    auto* game = root->AddComponent<BlackJeckManager>();
    game->cardPictures = CardPictureNames();
    Solid(root, look::Night, true);

    // The table: the rail, the felt, the printed lines.
    engine::GameObject* rail = Box(w, root->transform(), "Rail", {0.5f, 0.5f}, {0.5f, 0.5f}, {-150, 0}, {900, 690});
    // The rail spans x from -600 to 300 around the screen's middle and the side panel 305 to 605,
    // so widening either one makes them overlap.
    Panel(rail, look::Wood, "ui/panel")->raycastTarget = false;
    engine::GameObject* felt = Node(w, "Felt", rail->transform());
    Fill(felt, {16, 16, 16, 16});
    Panel(felt, look::Felt, "ui/panel")->raycastTarget = false;
    // On the 658-high felt the bands run from top to bottom: the dealer's cards 70 to 210, this
    // print 214 to 274, the winner 279 to 379, the bet 394 to 434, the player's cards 448 to 588.
    // A taller band needs its neighbours moved.
    engine::GameObject* print = Box(w, felt->transform(), "Print", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -85}, {700, 60});
    AddLabel(w, print, "Title", "BLACKJACK PAYS 2 TO 1", 22, engine::Color(1, 1, 1, 0.35f),
             engine::TextAnchor::UpperCenter, true);
    AddLabel(w, print, "Rule", "Dealer draws to 16 and stops level with you", 16, engine::Color(1, 1, 1, 0.3f),
             engine::TextAnchor::LowerCenter, false);

    engine::GameObject* dealer =
        Box(w, felt->transform(), "Dealer", {0.5f, 0}, {0.5f, 0}, {0, 70}, {kCard.x + (kPlaces - 1) * kFan, kCard.y});
    game->dealerCardPosition = CardPlaces(w, dealer->transform(), "DealerCards");
    game->textDealerPoints = SideLabel(w, felt->transform(), "DealerPoints", "DEALER", {-230, 40});
    engine::GameObject* player =
        Box(w, felt->transform(), "Player", {0.5f, 1}, {0.5f, 1}, {0, -70}, {kCard.x + (kPlaces - 1) * kFan, kCard.y});
    game->playerCardPosition = CardPlaces(w, player->transform(), "PlayerCards");
    // Measured from the felt's top like the dealer's label: a 50-high box centred on 618 starts at
    // 593, just below the player's cards, which end at 588.
    game->textPlayerPoints = SideLabel(w, felt->transform(), "PlayerPoints", "YOU", {-230, 618});

    engine::GameObject* winner = Box(w, felt->transform(), "Winner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {620, 100});
    game->textWinner = Label(winner, "", 38, look::Gold, engine::TextAnchor::MiddleCenter, true);
    engine::GameObject* bet = Box(w, felt->transform(), "BetOnTable", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 85}, {300, 40});
    game->textBet = Label(bet, "", 24, palette::White, engine::TextAnchor::MiddleCenter, true);

    // The player's side panel.
    engine::GameObject* side = FramedPanel(w, root->transform(), "SidePanel", {0.5f, 0.5f}, {0.5f, 0.5f}, {455, 0},
                                           {300, 540}, look::Velvet, 5);
    engine::GameObject* money = Box(w, side->transform(), "Money", {0.5f, 0}, {0.5f, 0}, {0, 20}, {250, 70});
    Panel(money, engine::Color(0, 0, 0, 0.45f), "ui/pill")->raycastTarget = false;
    AddLabel(w, money, "Caption", "TABLE CHIPS", 13, look::Gold, engine::TextAnchor::UpperCenter, true, {0, 0, 6, 0});
    game->textMoney =
        AddLabel(w, money, "Value", "$1000", 30, palette::White, engine::TextAnchor::LowerCenter, true, {0, 0, 0, 6});
    engine::GameObject* place = Box(w, side->transform(), "PlaceYourBet", {0.5f, 0}, {0.5f, 0}, {0, 104}, {260, 30});
    game->textPlaceYourBet = Label(place, "Place your bet", 20, look::Gold, engine::TextAnchor::MiddleCenter, true);
    engine::GameObject* selecting =
        Box(w, side->transform(), "SelectingBet", {0.5f, 0}, {0.5f, 0}, {0, 134}, {260, 44});
    game->textSelectingBet = Label(selecting, "$50", 34, palette::White, engine::TextAnchor::MiddleCenter, true);

    engine::GameObject* sliderGo = Box(w, side->transform(), "BetSlider", {0.5f, 0}, {0.5f, 0}, {0, 190}, {240, 36});
    Panel(sliderGo, engine::Color(0, 0, 0, 0.45f), "ui/pill")->raycastTarget = true;
    auto* slider = sliderGo->AddComponent<engine::Slider>();
    engine::GameObject* fillArea = Node(w, "FillArea", sliderGo->transform());
    Fill(fillArea, {6, 6, 6, 6});
    engine::GameObject* fill = Node(w, "Fill", fillArea->transform());
    Rect(fill)->sizeDelta = {0, 0};  // the slider sets its anchors: it spans them exactly
    Panel(fill, look::Gold, "ui/pill")->raycastTarget = false;
    engine::GameObject* handleArea = Node(w, "HandleArea", sliderGo->transform());
    // The handle's middle travels inside this area, 18 in from both ends, so the 40-wide handle
    // reaches 2 units past the track at either end.
    Fill(handleArea, {18, 18, 0, 0});
    engine::GameObject* handle = Node(w, "Handle", handleArea->transform());
    Rect(handle)->sizeDelta = {40, 12};  // 40 wide, the track's height and a little more
    PictureOf(handle, "chips/100");
    slider->fillRect = Rect(fill);
    slider->handleRect = Rect(handle);
    // The Image that Panel put on the track above; the panel has to be made before this lookup.
    slider->targetGraphic = sliderGo->GetComponent<engine::Image>();
    game->betSlider = slider;

    ButtonParts primary = MakeButton(w, side->transform(), "DealHit", "DEAL", palette::Green, "", 28);
    Place(primary.go, {0.5f, 0}, {0.5f, 0}, {0, 250}, {240, 72});
    game->primaryButton = primary.button;
    game->primaryLabel = primary.caption;
    ButtonParts stand = MakeButton(w, side->transform(), "Stand", "STAND", palette::Orange, "", 28);
    Place(stand.go, {0.5f, 0}, {0.5f, 0}, {0, 336}, {240, 72});
    game->secondaryButton = stand.button;
    ButtonParts again = MakeButton(w, side->transform(), "NewHand", "NEW HAND", palette::Green, "", 26);
    // NEW HAND occupies the same rectangle as DEAL, y 250 to 322, so only one of the two can be
    // showing at a time.
    Place(again.go, {0.5f, 0}, {0.5f, 0}, {0, 250}, {240, 72});
    game->resetButton = again.button;
    ButtonParts balance = MakeButton(w, side->transform(), "ResetBalance", "RESET TO $1000", palette::Teal, "", 20);
    Place(balance.go, {0.5f, 1}, {0.5f, 1}, {0, -24}, {240, 60});
    game->resetBalanceButton = balance.button;

    ButtonParts close = MakeIconButton(w, root->transform(), "Close", "ui/close", palette::Red);
    Place(close.go, {1, 0}, {1, 0}, {-18, 18}, {60, 60});
    game->closeButton = close.button;
    return root;
}

}  // namespace game::casino
