/*
 * Feeds time-based events to the cards one at a time and carries out what their start and end mean
 * for the game. EventFiringRoutine waits, then hands the saved index to FireTimeBasedEvent, which
 * needs a free card before it lists the activity, moves the index on and starts any effect tied to
 * the event's name. An event ends by one of two paths: DeactivateEvent, reached through a seam,
 * takes the card down, while EventExpired is called by a card that is already hiding itself and
 * also costs the player. Both paths finish with CallEventFunctionOnExpiry, so an effect begun at
 * firing is undone either way.
 */
#include "game/events/EventManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/activities/ActivityManager.h"
#include "game/content/DatabaseManager.h"
#include "game/core/Reach.h"
#include "game/core/Seams.h"
#include "game/events/EventContainer.h"
#include "game/events/EventsUIManager.h"
#include "game/household/FamilyAI.h"
#include "game/stats/PlayerStatsManager.h"
#include "game/stats/UserPrefs.h"

namespace game {

// The hook captures nothing and looks Instance up at each call, so it does not hold on to one
// particular manager.
void EventManager::Awake() {
    Instance = this;
    Seams::deactivateEvent = [](std::int32_t eventId) {
        if (EventManager* manager = Instance.Get()) manager->DeactivateEvent(eventId);
    };
}

void EventManager::OnDestroy() {
    // If another manager has taken the slot since, its Instance and hook must survive this one's
    // end.
    if (Instance.Get() != this) return;
    Instance = nullptr;
    Seams::deactivateEvent = nullptr;
}

void EventManager::Start() {
    // The list has to be filled before the routine starts, because EventFiringRoutine ends at once
    // on an empty one.
    FillTimeBasedEvents();
    // Until the tutorial is over the schedule waits; the tutorial's end starts it.
    if (UserPrefs::isTutorialFinished) StartEventFiringRoutine();
}

void EventManager::FillTimeBasedEvents() {
    // Cleared first, so that without a database the schedule is empty rather than stale.
    timeBasedEventsList.clear();
    if (DatabaseManager* db = Reach(DatabaseManager::Instance))
        timeBasedEventsList = db->GetAllEligibleTimeBasedEvents();
}

void EventManager::StartEventFiringRoutine() {
    // Stopping the old routine first keeps a second call from running two schedules side by side.
    StopEventFiringRoutine();
    eventFiringRoutineContainer = StartRoutine(EventFiringRoutine());
}

void EventManager::StopEventFiringRoutine() {
    if (eventFiringRoutineContainer.IsValid()) StopRoutine(eventFiringRoutineContainer);
    eventFiringRoutineContainer = engine::Routine();
}

// Waits before it fires, so the first event comes one full interval after the start. The index is
// read anew at each firing, since it may have moved or stayed in between.
engine::Routine EventManager::EventFiringRoutine() {
    if (timeBasedEventsList.empty()) co_return;
    for (;;) {
        co_await engine::WaitForSeconds(eventIterationTimeInSeconds);
        FireTimeBasedEvent(GetNextTimeBasedEventIndex());
    }
}

std::int32_t EventManager::GetNextTimeBasedEventIndex() const { return UserPrefs::nextTimeBasedEventIndex; }

void EventManager::UpdateNextTimeBasedEventIndex() {
    std::int32_t next = UserPrefs::nextTimeBasedEventIndex + 1;
    // Wraps at the end: with three events, index 2 goes to 3 and back to 0.
    if (next < 0 || next >= static_cast<std::int32_t>(timeBasedEventsList.size())) next = 0;
    UserPrefs::nextTimeBasedEventIndex = next;
    UserPrefs::Save();
}

void EventManager::FireTimeBasedEvent(std::int32_t eventIndex) {
    if (timeBasedEventsList.empty()) return;
    // A saved position from a run with a longer schedule starts this one from the top.
    if (eventIndex < 0 || eventIndex >= static_cast<std::int32_t>(timeBasedEventsList.size())) {
        // The reset is written to the save only when UpdateNextTimeBasedEventIndex next runs.
        eventIndex = 0;
        UserPrefs::nextTimeBasedEventIndex = 0;
    }
    const Events e = timeBasedEventsList[static_cast<std::size_t>(eventIndex)];
    EventsUIManager* ui = Reach(EventsUIManager::Instance);
    if (!ui) return;
    // An event still live when its turn comes round again is not shown twice (its activity would
    // be listed twice); the schedule moves on to the next one.
    for (EventContainer* card : ui->LiveCards())
        if (card->eventID == e.Id) {
            engine::Log::Info("Event " + e.EventName + " is still live; the schedule moves on");
            UpdateNextTimeBasedEventIndex();
            return;
        }
    // Everything below depends on the card: without one, no activity is listed, no effect starts
    // and the index stays.
    if (!ui->FireEvent(e)) return;
    // An ActivityId of 0 or less means the event offers no activity.
    if (e.ActivityId > 0)
        if (ActivityManager* catalogue = Reach(ActivityManager::Instance)) catalogue->AddEventActivity(e.ActivityId);
    UpdateNextTimeBasedEventIndex();
    CallEventFunction(e.EventName);
}

// Used when the event ended without running out, so nothing is taken from the player here. The
// name that ends the effect is looked up by id.
void EventManager::DeactivateEvent(std::int32_t eventId) {
    if (EventsUIManager* ui = Reach(EventsUIManager::Instance)) ui->DeactivateEvent(eventId);
    DatabaseManager* db = Reach(DatabaseManager::Instance);
    if (auto e = db ? db->GetEvent(eventId) : std::nullopt) CallEventFunctionOnExpiry(e->EventName);
}

// The card is left alone here, as it has begun to hide itself. An id the database does not know
// changes nothing.
void EventManager::EventExpired(std::int32_t eventId) {
    DatabaseManager* db = Reach(DatabaseManager::Instance);
    auto e = db ? db->GetEvent(eventId) : std::nullopt;
    if (!e) return;
    if (e->ActivityId > 0)
        if (ActivityManager* catalogue = Reach(ActivityManager::Instance))
            catalogue->RemoveActivityFromList(e->ActivityId);
    CallEventFunctionOnExpiry(e->EventName);
    if (e->ActivityId > 0) PerformActionOnExpiry(e->ActivityId);
}

// The match is exact, and CallEventFunctionOnExpiry tests the same text; a name changed in one
// place only would leave the husband sitting or never seat him.
void EventManager::CallEventFunction(const std::string& eventName) {
    if (eventName == "Make tea") MakeTea();
}

void EventManager::CallEventFunctionOnExpiry(const std::string& eventName) {
    if (eventName == "Make tea") StopMakeTea();
}

namespace {
// Searches the world at each call and returns the first match, or null when there is no world or
// no husband; callers check for that.
FamilyAI* Husband() {
    engine::World* w = engine::World::Current();
    if (!w) return nullptr;
    for (FamilyAI* member : w->FindObjectsOfType<FamilyAI>())
        if (member->familyAIType == FamilyAI::FamilyAIType::Husband) return member;
    return nullptr;
}
}  // namespace

void EventManager::MakeTea() {
    if (FamilyAI* husband = Husband()) husband->StartSittingActivty();
}

void EventManager::StopMakeTea() {
    if (FamilyAI* husband = Husband()) husband->StopSittingActivity();
}

// The activity's own reward is turned into a loss: a Happiness of 5 becomes a change of -5.
void EventManager::PerformActionOnExpiry(std::int32_t relatedActivityID) {
    DatabaseManager* db = Reach(DatabaseManager::Instance);
    auto a = db ? db->GetActivity(relatedActivityID) : std::nullopt;
    PlayerStatsManager* stats = Reach(PlayerStatsManager::Instance);
    if (!a || !stats) return;
    switch (a->ActivityType) {
        case 0: stats->IncreaseDecreaseHappiness(-a->Happiness); break;
        case 1: stats->IncreaseDecreaseHealth(-a->Health); break;
        // The family loss falls on one relationship, chosen by casting FamilyMember to the stats'
        // enum.
        case 2:
            stats->IncreaseDecreaseFamilyRelationShip(
                static_cast<PlayerStatsManager::FamilyRelationshipType>(a->FamilyMember), -a->Family);
            break;
        // Other activity types cost nothing when they run out.
        default: break;
    }
}

}  // namespace game
