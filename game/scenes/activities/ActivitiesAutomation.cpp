// What the console sees of the play loop: the current activity and job, the catalogue's lists
// and event badges, the live event cards, and a command that fires the next event at once.
#include <stdexcept>

#include "engine/automation/AutomationHooks.h"
#include "game/activities/ActivityActionManager.h"
#include "game/activities/ActivityManager.h"
#include "game/core/Seams.h"
#include "game/events/EventContainer.h"
#include "game/events/EventManager.h"
#include "game/events/EventsUIManager.h"
#include "game/jobs/JobsUIManager.h"
#include "game/scenes/activities/ActivitiesScene.h"

namespace game {
namespace {
using nlohmann::json;

// Null entries are skipped, so a position in the output can differ from the position in the
// catalogue's list.
json Names(const ActivityList& list) {
    json out = json::array();
    for (const auto& a : list)
        if (a) out.push_back(a->ActivityName);
    return out;
}

void FillState(json& state) {
    // A scene without a launcher is still a valid state to report: its keys are written as null
    // rather than left out, so the console can rely on finding them.
    ActivityActionManager* launcher = ActivityActionManager::Instance;
    const auto activity = launcher ? launcher->currentActivity() : nullptr;
    state["currentActivity"] = activity ? json(activity->ActivityName) : json(nullptr);
    state["currentActivityId"] = activity ? json(activity->Id) : json(nullptr);
    state["actionName"] = launcher ? json(launcher->ActionName) : json(nullptr);
    // An empty JobType is how "no job" is recognised; levelNo is reported just alongside a job.
    if (launcher && !launcher->currentJob().JobType.empty())
        state["currentJob"] = {{"JobType", launcher->currentJob().JobType}, {"levelNo", launcher->levelNo}};
    else state["currentJob"] = nullptr;
    // The seam is tested before it is called, so an unset one reads as not busy.
    state["busy"] = Seams::isPlayerBusy && Seams::isPlayerBusy();
    // Unlike the launcher's keys, "catalogue" and "eventBadges" are missing altogether when there
    // is no catalogue.
    if (ActivityManager* catalogue = ActivityManager::Instance) {
        state["catalogue"] = {{"Happiness", Names(catalogue->happinessActivitiesList)},
                              {"Health", Names(catalogue->healthActivitiesList)},
                              {"Family", Names(catalogue->familyActivitiesList)}};
        state["eventBadges"] = {{"Happiness", catalogue->activeHappinessEventsCount},
                                {"Health", catalogue->activeHealthEventsCount},
                                {"Family", catalogue->activeFamilyEventsCount}};
    }
    json cards = json::array();
    if (EventsUIManager* ui = EventsUIManager::Instance)
        for (std::size_t i = 0; i < ui->eventContainers.size(); ++i) {
            // Empty slots and cards still marked available are passed over, so the array holds
            // just the cards in use and its indices are not slot numbers.
            EventContainer* card = ui->eventContainers[i].Get();
            if (!card || card->isAvailable) continue;
            cards.push_back({{"card", card->gameObject()->name},
                             {"eventId", card->eventID},
                             {"eventName", card->_event.EventName},
                             {"activityId", card->activityID},
                             {"remaining", card->remainingTimeText ? card->remainingTimeText->text : ""},
                             {"happening", card->isHappening}});
        }
    state["eventCards"] = cards;
    if (JobsUIManager* jobs = JobsUIManager::Instance) state["activeJobs"] = jobs->GetActiveJobsCount();
}

// Fires one time-based event. Without an "index" in the request the manager's own next index is
// used; with one, the request wins, and a value that is not an integer is refused before anything
// fires.
json FireEventCommand(const json& request) {
    EventManager* manager = EventManager::Instance;
    if (!manager) throw std::runtime_error("there is no event manager");
    std::int32_t index = manager->GetNextTimeBasedEventIndex();
    if (auto it = request.find("index"); it != request.end()) {
        if (!it->is_number_integer()) throw std::runtime_error("\"index\" must be an integer");
        index = it->get<std::int32_t>();
    }
    manager->FireTimeBasedEvent(index);
    // The whole state is gathered again after firing, so the returned cards come from the same
    // code as the state provider; the rest of it is dropped.
    json out;
    FillState(out);
    return {{"eventCards", out["eventCards"]}};
}
}  // namespace

void RegisterActivitiesAutomation() {
    // The provider and the command are registered by name and look up their managers when they
    // run, so this can be called before a scene exists.
    engine::AutomationHooks::AddStateProvider("activities", FillState);
    engine::AutomationHooks::AddCommand("fireEvent", FireEventCommand);
}

}  // namespace game
