/*
 * Builds the activities, jobs and events part of the game on top of a test-written database. The
 * row helpers return SQL text that a test joins and passes to StartGame, which writes the
 * database, spawns the managers, builds the panels and runs one frame. The fixture's pointers are
 * null until StartGame has run, so helpers such as Names need it first.
 */
#include "tests/support/game/PlayLoopFixture.h"

namespace playloop_test {

// Same column order as the Activities table in kSchema, but with the rewards and the video flag
// open to the test. Rows are always active with icon 0, and names must be free of single quotes.
std::string AddRow(const Row& r) {
    auto n = [](int v) { return std::to_string(v); };
    return "INSERT INTO Activities VALUES (" + n(r.id) + ", 'About " + r.name + "', '" + r.name + "', 1, " +
           n(r.video) + ", " + n(r.type) + ", " + n(r.completions) + ", " + n(r.eventId) + ", " + n(r.energy) + ", " +
           n(r.health) + ", " + n(r.happiness) + ", " + n(r.family) + ", " + n(r.member) + ", " + n(r.level) + ", " +
           n(r.priority) + ", 0, " + n(r.dependsOn) + ");\n";
}

std::string AddEvent(int id, const std::string& name, int activityId, double minutes) {
    // Always time-based, with both icons 0 and no activity it depends on.
    return "INSERT INTO Events VALUES (" + std::to_string(id) + ", 'About " + name + "', '" + name + "', 1, " +
           std::to_string(activityId) + ", 0, 0, " + std::to_string(minutes) + ", 0);\n";
}

std::string AddJob(int id, const std::string& type, int reward, int energy, int health, int happiness, int level,
                   int completions) {
    auto n = [](int v) { return std::to_string(v); };
    return "INSERT INTO Jobs VALUES (" + n(id) + ", 'About " + type + "', '" + type + "', " + n(reward) + ", " +
           n(energy) + ", " + n(health) + ", " + n(happiness) + ", " + n(level) + ", " + n(completions) + ", 0);\n";
}

void PlayLoopTest::SetUp() {
    ContentTest::SetUp();
    // A function-local static is initialised once per process, so the templates are registered for
    // the first test only. The comma expression just gives the call a value to store.
    static const bool registered = (game::RegisterActivityTemplates(), true);
    (void)registered;
    game::UserPrefs::Load();
    // Set after Load so that loaded values cannot overwrite them.
    game::UserPrefs::isTutorialFinished = true;
    game::UserPrefs::isEventsTutorialFinished = true;
}

void PlayLoopTest::StartGame(const std::string& rows) {
    // The database is written before any manager is spawned, so the content is there from the
    // start.
    CreatePackaged(rows);
    gm = Spawn<game::GameManager>("GameManager");
    Spawn<game::GAManager>("GAManager");
    Spawn<game::DatabaseManager>("DatabaseManager");
    stats = Spawn<game::PlayerStatsManager>("PlayerStatsManager");
    engine::GameObject* canvas = engine::CreateUiObject(*world, "Panels");
    canvas->AddComponent<engine::Canvas>();
    // RowOf looks rows up under the name "TaskContent", so the two must stay in step.
    taskContent = engine::CreateUiObject(*world, "TaskContent", canvas->transform());
    auto* layout = taskContent->AddComponent<engine::VerticalLayoutGroup>();
    layout->fitToChildren = true;
    jobsContent = engine::CreateUiObject(*world, "JobsContent", canvas->transform());
    jobsContent->AddComponent<engine::VerticalLayoutGroup>()->fitToChildren = true;
    game::BuildActivities(*world, taskContent->transform(), jobsContent->transform());
    // The house's choreographies need the house; here every house action ends as an unacted
    // one does, 0.5 s after its name is called.
    for (game::ActivityActions& entry : game::ActivityActionManager::Instance->allActivityActions) {
        // Captures nothing and looks the manager up when called, doing nothing if it is gone by
        // then.
        const auto unacted = [] {
            if (auto* l = game::ActivityActionManager::Instance.Get())
                l->MarkActivityComplete(game::PlayerActionController::kUnactedCompletionDelay);
        };
        // Replaces the whole list with one entry, so several handlers still end in a single
        // completion call. An empty list stays empty, so no completion is added at a stage that
        // had no handler.
        if (!entry.onActionStart.empty()) entry.onActionStart = {unacted};
        if (!entry.onReachedDestination.empty()) entry.onReachedDestination = {unacted};
    }
    world->Step(1.0f / 60);
    // Read after the first frame. These are plain pointers into the current world, so they must
    // not be used once that world is replaced.
    catalogue = game::ActivityManager::Instance;
    launcher = game::ActivityActionManager::Instance;
    events = game::EventManager::Instance;
    cards = game::EventsUIManager::Instance;
    jobs = game::JobManager::Instance;
    jobsUi = game::JobsUIManager::Instance;
    player = game::PlayerActionController::Instance;
}

}  // namespace playloop_test
