// The event cards on screen: an event is shown on the first free card (in array order), and
// taken down from every card that shows it when it ends. The activity rows mark the cards of the
// event they perform as happening, which holds their countdown.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/ClassSlot.h"
#include "engine/core/Component.h"
#include "game/content/Events.h"

namespace game {

class EventContainer;

class EventsUIManager : public engine::Component {
public:
    static inline engine::ClassSlot<EventsUIManager> Instance;

    std::vector<engine::Ref<EventContainer>> eventContainers;

    void Awake() override;
    void OnDestroy() override;

    // False when every card is busy.
    bool FireEvent(const Events& e);
    void DeactivateEvent(std::int32_t eventId);
    void SetHappening(std::int32_t eventId, bool happening);
    // The cards that show an event now.
    std::vector<EventContainer*> LiveCards() const;
};

}  // namespace game
