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
#include "tests/game/content/ContentFixture.h"

namespace playloop_test {

// Builds a small running game scene from SQL text, so that a test states just the rows it needs.
// AddRow, AddEvent and AddJob each return one INSERT statement, and the statements can be joined
// with + into the single string StartGame takes. StartGame writes that content, spawns the
// managers, builds the activities, runs one frame and then fills the pointers at the end of the
// class. Those pointers are null before it, so RowOf and Names may be called only afterwards.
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

// Values go in by position, and the table's order is not the struct's: video, type and completions
// come before the event, and level and priority near the end. A new field must be placed by the
// table's column order. Names are pasted between single quotes as they are, so they must not
// contain an apostrophe.
inline std::string AddRow(const Row& r) {
    auto n = [](int v) { return std::to_string(v); };
    return "INSERT INTO Activities VALUES (" + n(r.id) + ", 'About " + r.name + "', '" + r.name + "', 1, " +
           n(r.video) + ", " + n(r.type) + ", " + n(r.completions) + ", " + n(r.eventId) + ", " + n(r.energy) + ", " +
           n(r.health) + ", " + n(r.happiness) + ", " + n(r.family) + ", " + n(r.member) + ", " + n(r.level) + ", " +
           n(r.priority) + ", 0, " + n(r.dependsOn) + ");\n";
}

// std::to_string writes the minutes with six decimals, so 1.5 becomes 1.500000 and fractions of a
// minute survive.
inline std::string AddEvent(int id, const std::string& name, int activityId, double minutes) {
    return "INSERT INTO Events VALUES (" + std::to_string(id) + ", 'About " + name + "', '" + name + "', 1, " +
           std::to_string(activityId) + ", 0, 0, " + std::to_string(minutes) + ", 0);\n";
}

inline std::string AddJob(int id, const std::string& type, int reward, int energy, int health, int happiness, int level,
                          int completions = 0) {
    auto n = [](int v) { return std::to_string(v); };
    return "INSERT INTO Jobs VALUES (" + n(id) + ", 'About " + type + "', '" + type + "', " + n(reward) + ", " +
           n(energy) + ", " + n(health) + ", " + n(happiness) + ", " + n(level) + ", " + n(completions) + ", 0);\n";
}

class PlayLoopTest : public content_test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // A function-local static is initialized once per process, so the templates are registered
        // by the first test's SetUp and not again by later ones. The comma expression only
        // supplies a value for it.
        static const bool registered = (game::RegisterActivityTemplates(), true);
        (void)registered;
        // Loading comes before the two flags, so that loaded values cannot replace them and no
        // tutorial steps into the test.
        game::UserPrefs::Load();
        game::UserPrefs::isTutorialFinished = true;
        game::UserPrefs::isEventsTutorialFinished = true;
    }

    // Writes the content, builds the scene's play loop and runs its first frame.
    void StartGame(const std::string& rows) {
        // The content is written before the DatabaseManager is spawned, so that the file is there
        // when the manager starts.
        CreatePackaged(rows);
        gm = Spawn<game::GameManager>("GameManager");
        Spawn<game::GAManager>("GAManager");
        Spawn<game::DatabaseManager>("DatabaseManager");
        stats = Spawn<game::PlayerStatsManager>("PlayerStatsManager");
        engine::GameObject* canvas = engine::CreateUiObject(*world, "Panels");
        canvas->AddComponent<engine::Canvas>();
        // RowOf builds its path from this object's name, so both have to change together.
        taskContent = engine::CreateUiObject(*world, "TaskContent", canvas->transform());
        auto* layout = taskContent->AddComponent<engine::VerticalLayoutGroup>();
        layout->fitToChildren = true;
        jobsContent = engine::CreateUiObject(*world, "JobsContent", canvas->transform());
        jobsContent->AddComponent<engine::VerticalLayoutGroup>()->fitToChildren = true;
        game::BuildActivities(*world, taskContent->transform(), jobsContent->transform());
        // The house's choreographies need the house; here every house action ends as an unacted
        // one does, 0.5 s after its name is called.
        for (game::ActivityActions& entry : game::ActivityActionManager::Instance->allActivityActions) {
            // The launcher is looked up when the action runs, not captured here, so a call that
            // comes after it is gone does nothing.
            const auto unacted = [] {
                if (auto* l = game::ActivityActionManager::Instance.Get())
                    l->MarkActivityComplete(game::PlayerActionController::kUnactedCompletionDelay);
            };
            // Only lists that had calls are replaced, each by a single call. An empty list stays
            // empty, so an entry does not complete at a stage where it had nothing to do.
            if (!entry.onActionStart.empty()) entry.onActionStart = {unacted};
            if (!entry.onReachedDestination.empty()) entry.onReachedDestination = {unacted};
        }
        world->Step(1.0f / 60);
        // Plain pointers to the scene's objects, taken after the first frame. They do not notice
        // when an object is destroyed.
        catalogue = game::ActivityManager::Instance;
        launcher = game::ActivityActionManager::Instance;
        events = game::EventManager::Instance;
        cards = game::EventsUIManager::Instance;
        jobs = game::JobManager::Instance;
        jobsUi = game::JobsUIManager::Instance;
        player = game::PlayerActionController::Instance;
    }

    // The shown row of an activity (after ShowTasksPanel), or null.
    game::ActivityContainer* RowOf(const std::string& name) {
        // Row objects carry the activity's name. The result is null when the panel does not show
        // that activity, and several tests use it unchecked.
        engine::GameObject* go = world->FindPath("TaskContent/" + name);
        return go ? go->GetComponent<game::ActivityContainer>() : nullptr;
    }
    std::vector<std::string> Names(game::ActivityType type) {
        std::vector<std::string> out;
        // Keeps the order of the catalogue's list, so a test can check sorting as well as content.
        for (const auto& a : catalogue->ListOf(type)) out.push_back(a->ActivityName);
        return out;
    }
    // Asks the database file and not the managers in memory, so it shows what has really been
    // written.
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
