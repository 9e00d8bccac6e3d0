// The activities, jobs and events as the gameplay scene holds them: the managers, the action
// tables for every activity and job of the content (as docs/content.md says each is played),
// the event cards, and the templates of rows, activity menus, their screens and the loading
// overlay, and the job game (the match-3 puzzle, game/scenes/match3). Rows go into the HUD's task
// and jobs panel contents.
#pragma once
#include <vector>

#include "engine/core/World.h"
#include "game/activities/ActivityActions.h"
#include "game/activities/ActivityTemplates.h"
#include "game/jobs/JobTemplates.h"

namespace game {

class ActivityActionManager;

// The activity menu templates: the completion menu, the lottery, the library, the board game and
// the loading overlay.
void RegisterActivityMenuTemplates();

void RegisterActivityTemplates();

// Builds the managers and the event cards; the rows are parented to the two panel contents (a
// hidden stand-in holds them when a content is missing).
void BuildActivities(engine::World& w, engine::Transform* taskPanelContent, engine::Transform* jobsPanelContent);

// The scene's action tables. `house` gives the walk targets of the house actions.
std::vector<ActivityActions> MakeActivityActions(engine::World& w, engine::Transform* markersParent);
std::vector<JobActions> MakeJobActions();

// The console's view: current activity, catalogue lists and badges, live event cards.
void RegisterActivitiesAutomation();

}  // namespace game
