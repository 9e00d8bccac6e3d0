// The activities, jobs and events as the gameplay scene holds them: the managers, the action
// tables for every activity and job of the content (as docs/content.md says each is played),
// the event cards, and the templates of rows, activity menus, their screens, the loading overlay
// and the job game. Rows go into the HUD's task and jobs panel contents.
#pragma once
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/World.h"
#include "game/activities/ActivityActions.h"

namespace game {

class ActivityActionManager;

inline constexpr glm::vec2 ActivityRowSize{600, 118};
inline constexpr glm::vec2 JobRowSize{600, 118};

// Resource paths of the templates registered here.
inline constexpr const char* ActivityRowPath = "Rows/ActivityRow";
inline constexpr const char* JobRowPath = "Rows/JobRow";
inline constexpr const char* ActivityCompleteMenuPath = "ActivityMenusSystem/ActivityComplete";
// Jobs play this two-button game until the match-3 puzzle takes their entries over.
inline constexpr const char* JobMiniGameName = "DemoMiniGame";

void RegisterActivityTemplates();

// Builds the managers and the event cards; the rows are parented to the two panel contents (a
// hidden stand-in holds them when a content is missing).
void BuildActivities(engine::World& w, engine::Transform* taskPanelContent, engine::Transform* jobsPanelContent);

// The scene's action tables. `house` gives the walk targets of the house actions.
std::vector<ActivityActions> MakeActivityActions(engine::World& w, engine::Transform* markersParent);
std::vector<JobActions> MakeJobActions();

engine::GameObject* BuildActivityRow(engine::World& w, engine::Transform* parent);
engine::GameObject* BuildJobRow(engine::World& w, engine::Transform* parent);
void RegisterActivityMenuTemplates();

// The console's view: current activity, catalogue lists and badges, live event cards.
void RegisterActivitiesAutomation();

}  // namespace game
