#include "game/events/EventCards.h"

#include <string>

#include "engine/tween/TweenComponent.h"
#include "game/events/EventContainer.h"
#include "game/events/EventsUIManager.h"
#include "game/hud/UiKit.h"

namespace game {
using namespace game::ui;

namespace {
constexpr glm::vec2 CardSize{300, 92};
constexpr float Top = 150;
constexpr float Gap = 12;
constexpr float ShownX = 16;

EventContainer* BuildCard(engine::World& w, engine::Transform* parent, int index) {
    // The slot stays active so the card's routines keep running while the card is hidden.
    engine::GameObject* slot = Node(w, "EventCard" + std::to_string(index), parent);
    Place(slot, {0, 0}, {0, 0}, {0, Top + static_cast<float>(index) * (CardSize.y + Gap)}, {CardSize.x + 340, CardSize.y});
    auto* card = slot->AddComponent<EventContainer>();

    engine::GameObject* body = Node(w, "Card", slot->transform());
    Place(body, {0, 0}, {0, 0}, {-CardSize.x - 40, 0}, CardSize);
    card->cardObject = body;

    // The description tab lies behind the card and slides out to its right.
    engine::GameObject* tab = Node(w, "Description", body->transform());
    Place(tab, {0, 0}, {0, 0}, {CardSize.x - 250, 8}, {250, CardSize.y - 16});
    Panel(tab, engine::Color(1.0f, 0.93f, 0.82f, 0.97f), "ui/panel")->raycastTarget = false;
    AddLabel(w, tab, "Text", "Tap the card to find the activity.", 14, palette::DarkBrown,
             engine::TextAnchor::MiddleLeft, false, {36, 10, 6, 6});
    auto* tabSlide = tab->AddComponent<engine::SlideTween>();
    tabSlide->from = {CardSize.x - 250, 8, 0};
    tabSlide->to = {CardSize.x - 24, 8, 0};
    tabSlide->duration = 0.35f;
    tabSlide->ease = engine::Ease::QuadOut;
    card->descriptionTween = tabSlide;

    engine::GameObject* face = Node(w, "Face", body->transform());
    Fill(face);
    Panel(face, palette::Cream, "ui/panel_framed");
    auto* button = face->AddComponent<engine::Button>();
    card->eventButton = button;

    engine::GameObject* large = Node(w, "LargeIcon", face->transform());
    Place(large, {0, 0.5f}, {0, 0.5f}, {10, 0}, {70, 70});
    card->eventIconLarge = Icon(large, "icons/events_large/00");
    engine::GameObject* smallGroup = Node(w, "SmallIcon", face->transform());
    Place(smallGroup, {0, 0}, {0.5f, 0.5f}, {16, 16}, {30, 30});
    engine::GameObject* small = Node(w, "Icon", smallGroup->transform());
    Fill(small);
    card->eventIconSmall = Icon(small, "icons/events_small/00");

    engine::GameObject* heading = Node(w, "Heading", face->transform());
    Place(heading, {0, 0}, {0, 0}, {90, 10}, {CardSize.x - 100, 28});
    card->eventHeadingText = Label(heading, "", 18, palette::Brown, engine::TextAnchor::MiddleLeft, true);

    engine::GameObject* time = Node(w, "RemainingTime", face->transform());
    Place(time, {0, 0}, {0, 0}, {90, 38}, {CardSize.x - 100, 22});
    card->remainingTimeText = Label(time, "00:00", 16, palette::DarkBrown, engine::TextAnchor::MiddleLeft, true);

    engine::GameObject* barHolder = Node(w, "Timer", face->transform());
    Place(barHolder, {0, 0}, {0, 0}, {90, 64}, {CardSize.x - 106, 14});
    card->timeFiller = MakeBar(w, barHolder, "Bar", EventContainer::Green);
    Fill(card->timeFiller->transform()->parent()->gameObject());

    auto* slide = body->AddComponent<engine::SlideTween>();
    slide->from = {-CardSize.x - 40, 0, 0};
    slide->to = {ShownX, 0, 0};
    slide->duration = 0.45f;
    slide->ease = engine::Ease::BackOut;
    card->eventContainerTween = slide;

    body->SetActive(false);
    return card;
}
}  // namespace

EventsUIManager* BuildEventCards(engine::World& w, engine::Transform* parent) {
    engine::GameObject* canvas = MakeCanvas(w, "EventsCanvas", 20, parent);
    // Only the cards take the pointer; the rest of the canvas lets taps reach the house.
    auto* manager = canvas->AddComponent<EventsUIManager>();
    for (int i = 0; i < EventCardCount; ++i) manager->eventContainers.emplace_back(BuildCard(w, canvas->transform(), i));
    return manager;
}

}  // namespace game
