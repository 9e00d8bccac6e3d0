/*
 * Spreads calls about an event over the cards. FireEvent fills a free card, while the other
 * methods look only at cards whose isAvailable is false.
 */
#include "game/events/EventsUIManager.h"

#include "game/core/Seams.h"
#include "game/events/EventContainer.h"

namespace game {

void EventsUIManager::Awake() {
    Instance = this;
    Seams::setEventHappening = [](std::int32_t eventId, bool happening) {
        if (EventsUIManager* ui = Instance.Get()) ui->SetHappening(eventId, happening);
    };
}

void EventsUIManager::OnDestroy() {
    // A newer manager's Instance and hook are left in place.
    if (Instance.Get() != this) return;
    Instance = nullptr;
    Seams::setEventHappening = nullptr;
}

// Empty references are skipped, and the search stops at the first free card so that an event is
// shown once.
bool EventsUIManager::FireEvent(const Events& e) {
    for (const auto& ref : eventContainers)
        if (EventContainer* card = ref.Get(); card && card->isAvailable) {
            card->FireEvent(e);
            return true;
        }
    return false;
}

void EventsUIManager::DeactivateEvent(std::int32_t eventId) {
    // A freed card keeps its old eventID, so the id alone is not enough to match.
    for (const auto& ref : eventContainers)
        if (EventContainer* card = ref.Get(); card && !card->isAvailable && card->eventID == eventId) {
            // Must come before the hiding starts, which then logs "Completed".
            card->isExpired = false;
            card->DeactivateEventContainer();
        }
}

void EventsUIManager::SetHappening(std::int32_t eventId, bool happening) {
    for (const auto& ref : eventContainers)
        if (EventContainer* card = ref.Get(); card && !card->isAvailable && card->eventID == eventId)
            card->isHappening = happening;
}

// A card still sliding away counts as live.
std::vector<EventContainer*> EventsUIManager::LiveCards() const {
    std::vector<EventContainer*> out;
    for (const auto& ref : eventContainers)
        if (EventContainer* card = ref.Get(); card && !card->isAvailable) out.push_back(card);
    return out;
}

}  // namespace game
