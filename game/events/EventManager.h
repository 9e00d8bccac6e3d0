// The event schedule: every eventIterationTimeInSeconds (180 s) the next time-based event, from
// the saved position, goes onto a free card and its activity is listed at the top of its
// category. Completing that activity ends the event; letting it run out withdraws the activity
// and takes its amount from the player. "Make tea" sits the husband down while it is live. With
// every card busy the schedule does not move, so the same event is offered at the next firing.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ClassSlot.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/content/Events.h"

namespace game {

class EventManager : public engine::Component {
public:
    static inline engine::ClassSlot<EventManager> Instance;

    std::vector<Events> timeBasedEventsList;
    float eventIterationTimeInSeconds = 180.0f;
    engine::Routine eventFiringRoutineContainer;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void FillTimeBasedEvents();
    void StartEventFiringRoutine();
    void StopEventFiringRoutine();
    void FireTimeBasedEvent(std::int32_t eventIndex);
    std::int32_t GetNextTimeBasedEventIndex() const;
    void UpdateNextTimeBasedEventIndex();
    void DeactivateEvent(std::int32_t eventId);
    void EventExpired(std::int32_t eventId);
    void CallEventFunction(const std::string& eventName);
    void CallEventFunctionOnExpiry(const std::string& eventName);
    void MakeTea();
    void StopMakeTea();
    void PerformActionOnExpiry(std::int32_t relatedActivityID);

private:
    engine::Routine EventFiringRoutine();
};

}  // namespace game
