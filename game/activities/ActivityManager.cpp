/*
 * Keeps one list of available activities per category and shows one of them at a time in a shared
 * pool of rows. The lists are filled from the content database; completing an activity saves its
 * new count, lists the activities that depend on it, sorts again and retires it if it belongs to
 * an event. Changes are made to the lists first, and open panels are then told to refresh. Rows
 * are reused between categories, so a row's activity is only known from what it was last given.
 */
#include "game/activities/ActivityManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/activities/ActivityContainer.h"
#include "game/content/DatabaseManager.h"
#include "game/core/Reach.h"
#include "game/core/Seams.h"

namespace game {
namespace {
// Returns a fresh copy, a different object from the one in a list, so activities are matched by Id
// and not by pointer. Null when the database or the row is absent.
ActivityRef Fetch(std::int32_t id) {
    DatabaseManager* db = Reach(DatabaseManager::Instance);
    if (!db) return nullptr;
    auto row = db->GetActivity(id);
    return row ? std::make_shared<Activities>(*row) : nullptr;
}

// Separates the three real categories from values such as All. ListOf answers such values with the
// happiness list, so code that must not touch that list by accident checks here first.
bool IsCategory(ActivityType t) {
    const auto v = static_cast<std::int32_t>(t);
    return v >= 0 && v <= 2;
}
}  // namespace

void ActivityManager::Awake() { Instance = this; }

// Clears the shared pointer only if it still points here, so a manager that has since taken over
// stays registered.
void ActivityManager::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

// Skips the fill if it was already run, because filling clears the lists and would drop event
// activities added since.
void ActivityManager::Start() {
    CreateTaskObjectsList();
    if (!filled_) FillUpdateAllActivitiesList();
}

void ActivityManager::CreateTaskObjectsList() {
    // The pool starts empty and grows as panels need rows.
    std::erase_if(activityObjects, [](const engine::Ref<ActivityContainer>& r) { return !r; });
}

void ActivityManager::FillUpdateAllActivitiesList() {
    FillUpdateHappinessActivitiesList();
    FillUpdateHealthActivitiesList();
    FillUpdateFamilyActivitiesList();
    filled_ = true;
}
void ActivityManager::FillUpdateHappinessActivitiesList() { FillActivityData(ActivityType::Happiness); }
void ActivityManager::FillUpdateHealthActivitiesList() { FillActivityData(ActivityType::Health); }
void ActivityManager::FillUpdateFamilyActivitiesList() { FillActivityData(ActivityType::Family); }

// Rebuilds the list from nothing, so references handed out earlier no longer belong to it. Without
// a database the list is left empty.
void ActivityManager::FillActivityData(ActivityType activityType) {
    ActivityList& list = ListOf(activityType);
    list.clear();
    DatabaseManager* db = Reach(DatabaseManager::Instance);
    if (!db) {
        engine::Log::Error("ActivityManager: no content database to fill the " + ActivityTypeName(activityType) +
                           " activities from");
        return;
    }
    for (const Activities& a : db->GetAllEligibleActivities(activityType))
        list.push_back(std::make_shared<Activities>(a));
}

ActivityList& ActivityManager::ListOf(ActivityType activityType) {
    switch (activityType) {
        case ActivityType::Family: return familyActivitiesList;
        case ActivityType::Health: return healthActivitiesList;
        default: return happinessActivitiesList;
    }
}
const ActivityList& ActivityManager::ListOf(ActivityType activityType) const {
    return const_cast<ActivityManager*>(this)->ListOf(activityType);
}

// Row i shows list entry i. Missing rows are created, dead ones are replaced in their slot, and
// spare ones are hidden for later use: with 5 rows and 3 activities, rows 0 to 2 are filled and 3
// and 4 hidden. A type that is no category leaves the rows alone and can only reset the scroll
// position.
void ActivityManager::ShowTasksPanel(ActivityType activityType, bool resetPosition) {
    if (IsCategory(activityType)) {
        const ActivityList& list = ListOf(activityType);
        const std::size_t n = list.size();
        for (std::size_t i = 0; i < n; ++i) {
            ActivityContainer* row = nullptr;
            if (i < activityObjects.size()) row = activityObjects[i].Get();
            if (!row) {
                engine::GameObject* go = engine::Instantiate(rowTemplate, activityContentPanel.Get());
                row = go ? go->GetComponent<ActivityContainer>() : nullptr;
                if (!row) {
                    engine::Log::Error("ActivityManager: the row template makes no activity row");
                    break;
                }
                if (i < activityObjects.size()) activityObjects[i] = row;
                else activityObjects.emplace_back(row);
            }
            row->SetActivityData(static_cast<std::int32_t>(i), list[i]);
            row->gameObject()->SetActive(true);
        }
        for (std::size_t i = n; i < activityObjects.size(); ++i)
            if (ActivityContainer* row = activityObjects[i].Get()) row->gameObject()->SetActive(false);
    }
    if (resetPosition) ResetActivityContainerPosition();
}

// Puts the content back to the top position. The scroll view is looked for two levels above the
// content, and its velocity is zeroed so that leftover movement does not carry the list away
// again.
void ActivityManager::ResetActivityContainerPosition() {
    engine::Transform* content = activityContentPanel.Get();
    if (!content) return;
    if (auto* rect = dynamic_cast<engine::RectTransform*>(content)) rect->anchoredPosition.y = 0;
    glm::vec3 p = content->localPosition();
    content->SetLocalPosition(glm::vec3(p.x, 0.0f, p.z));
    engine::Transform* parent = content->parent();
    engine::Transform* grand = parent ? parent->parent() : nullptr;
    if (grand)
        if (auto* scroll = grand->gameObject()->GetComponent<engine::ScrollRect>()) scroll->velocity = glm::vec2(0.0f);
}

// Counts and saves the completion, then updates the lists. An event's activity is removed last, as
// the steps before it still work on the listed row; the held reference keeps it valid after
// removal.
void ActivityManager::ActivityCompleted(ActivityType activityType, std::int32_t activityId) {
    if (!IsCategory(activityType)) return;
    const std::int32_t index = GetActivityIndex(activityType, activityId);
    if (index < 0) return;  // withdrawn meanwhile: the rewards are paid, nothing else to keep
    // Hold the completed row itself: the sort below reorders the list.
    ActivityRef done = ListOf(activityType)[static_cast<std::size_t>(index)];
    done->CompletionCount += 1;
    if (DatabaseManager* db = Reach(DatabaseManager::Instance)) db->UpdateActivity(*done);
    AddAllDependentActivities(done->Id);
    // Sorts all three lists because a dependent activity goes into its own category, which may
    // differ from the completed one's.
    SortList(ActivityType::All);
    if (done->EventId > 0) {
        Seams::DeactivateEvent(done->EventId);
        RemoveActivityFromList(done->Id);
    }
}

void ActivityManager::AddAllDependentActivities(std::int32_t activityId) {
    DatabaseManager* db = Reach(DatabaseManager::Instance);
    if (!db) return;
    for (const Activities& a : db->GetAllDependentActivities(activityId)) {
        // A prerequisite done again must not list its dependents twice.
        const ActivityList& list = ListOf(static_cast<ActivityType>(a.ActivityType));
        const bool listed =
            std::any_of(list.begin(), list.end(), [&](const ActivityRef& r) { return r && r->Id == a.Id; });
        if (!listed) AddActivityToList(std::make_shared<Activities>(a));
    }
}

void ActivityManager::AddActivityToList(const ActivityRef& activity) {
    ListOf(static_cast<ActivityType>(activity->ActivityType)).push_back(activity);
}

// Puts event activities first, higher EventId before lower, then lower RequiredLevel, then lower
// Priority. Written as event/level/priority, 0/2/5, 3/9/1 and 0/2/1 become 3/9/1, 0/2/1, 0/2/5.
// The stable sort keeps full ties in their listed order. Entries must not be null, as the
// comparison reads them directly.
void ActivityManager::SortList(ActivityType activityType) {
    auto sortOne = [](ActivityList& list) {
        ActivityList sorted = list;
        std::stable_sort(sorted.begin(), sorted.end(), [](const ActivityRef& a, const ActivityRef& b) {
            if (a->EventId != b->EventId) return a->EventId > b->EventId;
            if (a->RequiredLevel != b->RequiredLevel) return a->RequiredLevel < b->RequiredLevel;
            return a->Priority < b->Priority;
        });
        list = std::move(sorted);
    };
    switch (activityType) {
        case ActivityType::All:
            sortOne(happinessActivitiesList);
            sortOne(healthActivitiesList);
            sortOne(familyActivitiesList);
            break;
        case ActivityType::Happiness:
        case ActivityType::Health:
        case ActivityType::Family: sortOne(ListOf(activityType)); break;
        default: break;
    }
    Seams::UpdateOpenedPanels();
}

// The new activity goes to the end of its list, and the sort then moves it to its place and
// refreshes the open panels. An unknown id changes nothing.
void ActivityManager::AddEventActivity(std::int32_t activityId) {
    ActivityRef activity = Fetch(activityId);
    if (!activity) return;
    const auto type = static_cast<ActivityType>(activity->ActivityType);
    AddActivityToList(activity);
    IncreaseDecreaseEventActivityCount(type, 1);
    SortList(type);
}

// Looks the activity up in the database first, because the id alone does not tell which category
// list holds it.
void ActivityManager::RemoveActivityFromList(std::int32_t activityID) {
    ActivityRef activity = Fetch(activityID);
    if (!activity) return;
    const auto type = static_cast<ActivityType>(activity->ActivityType);
    RemoveActivityFromList(type, activityID);
    Seams::UpdateOpenedPanels();
    if (activity->EventId > 0) IncreaseDecreaseEventActivityCount(type, -1);
}

void ActivityManager::RemoveActivityFromList(ActivityType activityType, std::int32_t activityID) {
    if (!IsCategory(activityType)) return;
    RemoveActivityFromList(ListOf(activityType), activityID);
}

void ActivityManager::RemoveActivityFromList(ActivityList& list, std::int32_t activityId) {
    auto it = std::find_if(list.begin(), list.end(), [&](const ActivityRef& r) { return r && r->Id == activityId; });
    if (it != list.end()) list.erase(it);
}

// The count is held between 0 and 100 before it is passed on, so lowering 0 gives 0 and raising
// 100 gives 100. Other types have no counter and are ignored.
void ActivityManager::IncreaseDecreaseEventActivityCount(ActivityType activityType, std::int32_t delta) {
    std::int32_t* count = nullptr;
    switch (activityType) {
        case ActivityType::Happiness: count = &activeHappinessEventsCount; break;
        case ActivityType::Health: count = &activeHealthEventsCount; break;
        case ActivityType::Family: count = &activeFamilyEventsCount; break;
        default: return;
    }
    *count = std::clamp(*count + delta, 0, 100);
    Seams::ModifyActiveEventsCount(activityType, *count);
}

std::int32_t ActivityManager::EventCount(ActivityType activityType) const {
    switch (activityType) {
        case ActivityType::Happiness: return activeHappinessEventsCount;
        case ActivityType::Health: return activeHealthEventsCount;
        case ActivityType::Family: return activeFamilyEventsCount;
        default: return 0;
    }
}

// Moves the selection frame onto the activity's row. The row is looked up after the task button
// call, since the pooled rows hold whichever list was shown last. The result is true only if that
// call returned true and the frame was already active on this same row.
bool ActivityManager::HighlightEvent(std::int32_t activityID) {
    ActivityRef activity = Fetch(activityID);
    if (!activity) return false;
    const char* name = activity->ActivityType == 0 ? "Happiness" : activity->ActivityType == 1 ? "Health" : "Family";
    const bool wasOpen = Seams::OnTaskButtonClick(name, false);
    ResetActivityContainerPosition();
    ActivityContainer* row = GetActivityContainer(activityID);
    if (!row) return false;
    engine::GameObject* frame = selectionObject.Get();
    if (!frame) return false;
    engine::Tween::Cancel(frame->transform());
    // Must be read before the frame is activated and moved below, or it would be true every time.
    const bool alreadyFramed = frame->activeSelf() && frame->transform()->parent() == row->transform();
    frame->SetActive(true);
    frame->transform()->SetParent(row->transform(), false);
    frame->transform()->SetLocalPosition(glm::vec3(0.0f));
    if (auto* rect = dynamic_cast<engine::RectTransform*>(frame->transform())) rect->anchoredPosition = glm::vec2(0.0f);
    frame->transform()->SetAsLastSibling();
    return wasOpen && alreadyFramed;
}

// Falls back to the first row when no row holds the activity, so a non-null result does not prove
// a match; callers that need one must compare the Id.
ActivityContainer* ActivityManager::GetActivityContainer(std::int32_t activityId) const {
    for (const auto& ref : activityObjects)
        if (ActivityContainer* row = ref.Get())
            if (row->activity && row->activity->Id == activityId) return row;
    return activityObjects.empty() ? nullptr : activityObjects.front().Get();
}

ActivityRef ActivityManager::GetActivity(ActivityType activityType, std::int32_t index) const {
    const ActivityList& list = ListOf(activityType);
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

// The index holds only until the list is next sorted or changed; -1 means not listed.
std::int32_t ActivityManager::GetActivityIndex(ActivityType activityType, std::int32_t activityId) const {
    const ActivityList& list = ListOf(activityType);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->Id == activityId) return static_cast<std::int32_t>(i);
    return -1;
}

}  // namespace game
