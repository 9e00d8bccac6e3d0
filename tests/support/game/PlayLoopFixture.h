// A gameplay scene without the house: a small content database written for the test, the game
// state, stats and analytics managers, and the activities, jobs and events exactly as the scene
// builds them (rows in two visible panel contents). Helpers add rows and read the file back.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Ui.h"
#include "game/activities/ActivityActionManager.h"
#include "game/activities/ActivityContainer.h"
#include "game/activities/ActivityDetailPopup.h"
#include "game/activities/ActivityManager.h"
#include "game/activities/ActivityMenuSystem.h"
#include "game/analytics/GAManager.h"
#include "game/character/PlayerActionController.h"
#include "game/content/DatabaseManager.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/Seams.h"
#include "game/events/EventCards.h"
#include "game/events/EventContainer.h"
#include "game/events/EventManager.h"
#include "game/events/EventsUIManager.h"
#include "game/jobs/JobContainer.h"
#include "game/jobs/JobManager.h"
#include "game/jobs/JobsUIManager.h"
#include "game/scenes/activities/ActivitiesScene.h"
#include "game/stats/PlayerStatsManager.h"
#include "game/stats/UserPrefs.h"
#include "tests/support/game/ContentDatabaseFixture.h"

namespace playloop_test {

struct Row {
    int id;
    std::string name;
    int type = 0;
    int level = 1;
    int priority = 0;
    int eventId = 0;
    int dependsOn = 0;
    int energy = 5;
    int health = 0;
    int happiness = 0;
    int family = 0;
    int member = 0;
    int completions = 0;
    int video = 0;
};

// INSERT statements for the content database, one row each.
std::string AddRow(const Row& r);
std::string AddEvent(int id, const std::string& name, int activityId, double minutes);
std::string AddJob(int id, const std::string& type, int reward, int energy, int health, int happiness, int level,
                   int completions = 0);

class PlayLoopTest : public content_test::ContentTest {
protected:
    void SetUp() override;

    // Writes the content, builds the scene's play loop and runs its first frame.
    void StartGame(const std::string& rows);

    // The shown row of an activity (after ShowTasksPanel), or null.
    game::ActivityContainer* RowOf(const std::string& name) {
        engine::GameObject* go = world->FindPath("TaskContent/" + name);
        return go ? go->GetComponent<game::ActivityContainer>() : nullptr;
    }
    std::vector<std::string> Names(game::ActivityType type) {
        std::vector<std::string> out;
        for (const auto& a : catalogue->ListOf(type)) out.push_back(a->ActivityName);
        return out;
    }
    std::string Saved(const std::string& sql) { return content_test::Scalar(copy(), sql); }
    // The open activity-complete popup, or null.
    game::ActivityDetailPopup* OpenPopup() { return world->FindObjectOfType<game::ActivityDetailPopup>(); }

    game::GameManager* gm = nullptr;
    game::PlayerStatsManager* stats = nullptr;
    engine::GameObject* taskContent = nullptr;
    engine::GameObject* jobsContent = nullptr;
    game::ActivityManager* catalogue = nullptr;
    game::ActivityActionManager* launcher = nullptr;
    game::EventManager* events = nullptr;
    game::EventsUIManager* cards = nullptr;
    game::JobManager* jobs = nullptr;
    game::JobsUIManager* jobsUi = nullptr;
    game::PlayerActionController* player = nullptr;
};

}  // namespace playloop_test
