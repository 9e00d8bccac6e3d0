/*
 * Builds a canvas with a column of event cards and hands the cards to its EventsUIManager. Each
 * card is an EventContainer that receives references to the parts it has to change: icons,
 * heading, time, bar, button and two slide tweens. The cards are left hidden with placeholder
 * contents, and no slide is started here.
 */
#include "game/events/EventCards.h"

#include <string>

#include "engine/tween/TweenComponent.h"
#include "game/events/EventContainer.h"
#include "game/events/EventsUIManager.h"
#include "game/ui/UiKit.h"

namespace game {
using namespace game::ui;

namespace {
// Under the HUD's stat panel, above its category buttons (canvas units of the 720-high layout).
constexpr glm::vec2 CardSize{280, 76};
// Each card begins 76 + 8 = 84 below the one before it: card 0 at y 350, card 1 at 434, card 2 at
// 518.
constexpr float Top = 350;
constexpr float Gap = 8;
constexpr float ShownX = 16;

EventContainer* BuildCard(engine::World& w, engine::Transform* parent, int index) {
    // The slot stays active so the card's routines keep running while the card is hidden.
    engine::GameObject* slot = Node(w, "EventCard" + std::to_string(index), parent);
    Place(slot, {0, 0}, {0, 0}, {0, Top + static_cast<float>(index) * (CardSize.y + Gap)},
          {CardSize.x + 340, CardSize.y});
    auto* card = slot->AddComponent<EventContainer>();

    engine::GameObject* body = Node(w, "Card", slot->transform());
    // Starts at x -320 and so ends at -40, wholly off the left edge. This matches the slide's
    // starting point below, so the card does not jump when it begins to move.
    Place(body, {0, 0}, {0, 0}, {-CardSize.x - 40, 0}, CardSize);
    card->cardObject = body;

    // The description tab lies behind the card and slides out to its right.
    engine::GameObject* tab = Node(w, "Description", body->transform());
    Place(tab, {0, 0}, {0, 0}, {CardSize.x - 250, 6}, {250, CardSize.y - 12});
    Panel(tab, engine::Color(1.0f, 0.93f, 0.82f, 0.97f), "ui/panel")->raycastTarget = false;
    AddLabel(w, tab, "Text", "Tap the card to find the activity.", 14, palette::DarkBrown,
             engine::TextAnchor::MiddleLeft, false, {36, 10, 6, 6});
    auto* tabSlide = tab->AddComponent<engine::SlideTween>();
    // At x 30 the tab ends at 280, level with the card's right edge, and is fully covered. At 256
    // it shows 226 of its 250 units, and the other 24 stay tucked under the card.
    tabSlide->from = {CardSize.x - 250, 6, 0};
    tabSlide->to = {CardSize.x - 24, 6, 0};
    tabSlide->duration = 0.35f;
    tabSlide->ease = engine::Ease::QuadOut;
    card->descriptionTween = tabSlide;

    engine::GameObject* face = Node(w, "Face", body->transform());
    Fill(face);
    Panel(face, palette::Cream, "ui/panel_framed");
    auto* button = face->AddComponent<engine::Button>();
    // The button sits on the face alone, so a tap on the description tab is not a tap on the card.
    card->eventButton = button;

    engine::GameObject* large = Node(w, "LargeIcon", face->transform());
    Place(large, {0, 0.5f}, {0, 0.5f}, {8, 0}, {60, 60});
    card->eventIconLarge = Icon(large, "icons/events_large/00");
    engine::GameObject* smallGroup = Node(w, "SmallIcon", face->transform());
    Place(smallGroup, {0, 0}, {0.5f, 0.5f}, {12, 12}, {26, 26});
    engine::GameObject* small = Node(w, "Icon", smallGroup->transform());
    Fill(small);
    card->eventIconSmall = Icon(small, "icons/events_small/00");

    engine::GameObject* heading = Node(w, "Heading", face->transform());
    Place(heading, {0, 0}, {0, 0}, {76, 6}, {CardSize.x - 84, 26});
    card->eventHeadingText = Label(heading, "", 17, palette::Brown, engine::TextAnchor::MiddleLeft, true);

    engine::GameObject* time = Node(w, "RemainingTime", face->transform());
    Place(time, {0, 0}, {0, 0}, {76, 31}, {CardSize.x - 84, 20});
    card->remainingTimeText = Label(time, "00:00", 15, palette::DarkBrown, engine::TextAnchor::MiddleLeft, true);

    engine::GameObject* barHolder = Node(w, "Timer", face->transform());
    Place(barHolder, {0, 0}, {0, 0}, {76, 54}, {CardSize.x - 90, 12});
    card->timeFiller = MakeBar(w, barHolder, "Bar", EventContainer::Green);
    // Stretches the bar, which is the fill's parent, over its holder; the fill itself is left for
    // the card to size.
    Fill(card->timeFiller->transform()->parent()->gameObject());

    // Moves the whole body, so the tab and the face travel together and keep their places relative
    // to each other.
    auto* slide = body->AddComponent<engine::SlideTween>();
    slide->from = {-CardSize.x - 40, 0, 0};
    slide->to = {ShownX, 0, 0};
    slide->duration = 0.45f;
    slide->ease = engine::Ease::BackOut;
    card->eventContainerTween = slide;

    // Hides just the body; the slot, which holds the EventContainer, remains active.
    body->SetActive(false);
    return card;
}
}  // namespace

EventsUIManager* BuildEventCards(engine::World& w, engine::Transform* parent) {
    engine::GameObject* canvas = MakeCanvas(w, "EventsCanvas", 20, parent);
    // Only the cards take the pointer; the rest of the canvas lets taps reach the house.
    auto* manager = canvas->AddComponent<EventsUIManager>();
    // A card's index in the manager's list is also its place in the column, with 0 at the top.
    for (int i = 0; i < EventCardCount; ++i)
        manager->eventContainers.emplace_back(BuildCard(w, canvas->transform(), i));
    return manager;
}

}  // namespace game
