// The catalogue of the activities the player can see: one ordered list per category, filled
// from the content database before the first frame and changed afterwards only by completions
// (dependents unlocked, event activities retired) and by events (their activities added and
// withdrawn). It builds the rows of the task panel the HUD opens from a pool of row widgets
// that is only ever grown, and counts the live event activities of each category (0..100).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ClassSlot.h"
#include "engine/core/Component.h"
#include "engine/core/Resources.h"
#include "game/content/Activities.h"
#include "game/core/ActivityType.h"

namespace game {

class ActivityContainer;
using ActivityRef = std::shared_ptr<Activities>;
using ActivityList = std::vector<ActivityRef>;

class ActivityManager : public engine::Component {
public:
    using ActivityType = game::ActivityType;

    static inline engine::ClassSlot<ActivityManager> Instance;

    const engine::Template* rowTemplate = nullptr;
    engine::Ref<engine::GameObject> selectionObject;
    std::vector<engine::Ref<ActivityContainer>> activityObjects;
    // The rows' parent; its parent's parent carries the scroll view.
    engine::Ref<engine::Transform> activityContentPanel;

    ActivityList happinessActivitiesList;
    ActivityList healthActivitiesList;
    ActivityList familyActivitiesList;

    std::int32_t activeHappinessEventsCount = 0;
    std::int32_t activeHealthEventsCount = 0;
    std::int32_t activeFamilyEventsCount = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void CreateTaskObjectsList();
    void FillUpdateAllActivitiesList();
    void FillUpdateHappinessActivitiesList();
    void FillUpdateHealthActivitiesList();
    void FillUpdateFamilyActivitiesList();

    void ShowTasksPanel(ActivityType activityType, bool resetPosition);
    void ActivityCompleted(ActivityType activityType, std::int32_t activityId);
    void AddEventActivity(std::int32_t activityId);
    void RemoveActivityFromList(std::int32_t activityID);
    bool HighlightEvent(std::int32_t activityID);
    ActivityContainer* GetActivityContainer(std::int32_t activityId) const;
    ActivityRef GetActivity(ActivityType activityType, std::int32_t index) const;
    // -1 when the list does not hold the id.
    std::int32_t GetActivityIndex(ActivityType activityType, std::int32_t activityId) const;

    void SortList(ActivityType activityType);
    void IncreaseDecreaseEventActivityCount(ActivityType activityType, std::int32_t delta);
    std::int32_t EventCount(ActivityType activityType) const;
    // The list of a category (Family for 2, Health for 1, Happiness otherwise).
    ActivityList& ListOf(ActivityType activityType);
    const ActivityList& ListOf(ActivityType activityType) const;

private:
    void FillActivityData(ActivityType activityType);
    void AddAllDependentActivities(std::int32_t activityId);
    void AddActivityToList(const ActivityRef& activity);
    void RemoveActivityFromList(ActivityType activityType, std::int32_t activityID);
    static void RemoveActivityFromList(ActivityList& list, std::int32_t activityId);
    void ResetActivityContainerPosition();
    bool filled_ = false;
};

}  // namespace game
