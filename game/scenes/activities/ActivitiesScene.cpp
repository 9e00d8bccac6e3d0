/*
 * Puts the activity, job and event managers into a world and registers the templates they need.
 * Registration has to come first, because the builder loads the two row templates by path while it
 * wires the managers. The builder then hands the catalogue and the jobs list their row template
 * and the panel their rows go into, and gives the launcher its action tables. The objects it
 * creates itself hang under one "Activities" root, apart from the highlight frame, which lives in
 * the task panel. A missing panel is replaced by a hidden holder, so the wiring stays the same.
 */
#include "game/scenes/activities/ActivitiesScene.h"

#include "engine/core/Resources.h"
#include "game/activities/ActivityActionManager.h"
#include "game/activities/ActivityManager.h"
#include "game/character/PlayerActionController.h"
#include "game/events/EventCards.h"
#include "game/events/EventManager.h"
#include "game/jobs/JobManager.h"
#include "game/jobs/JobsUIManager.h"
#include "game/scenes/match3/Match3Screen.h"
#include "game/ui/UiKit.h"

namespace game {
using namespace game::ui;

// The menus and the match-3 game are opened by path later on, so they are registered together with
// the rows.
void RegisterActivityTemplates() {
    engine::Resources::RegisterTemplate(ActivityRowPath, BuildActivityRow);
    engine::Resources::RegisterTemplate(JobRowPath, BuildJobRow);
    RegisterActivityMenuTemplates();
    RegisterMatch3Templates();  // the game every job opens
    RegisterActivitiesAutomation();
}

namespace {
// Rows need a parent even in a scene without the HUD's panels: a hidden holder keeps them.
engine::Transform* ContentOrStandIn(engine::World& w, engine::Transform* content, engine::GameObject* root,
                                    const char* name) {
    // A given panel is returned untouched. The replacement is a canvas switched off at once, so
    // rows can be created under it without being drawn.
    if (content) return content;
    engine::GameObject* holder = MakeCanvas(w, name, 0, root->transform());
    holder->SetActive(false);
    return holder->transform();
}
}  // namespace

void BuildActivities(engine::World& w, engine::Transform* taskPanelContent, engine::Transform* jobsPanelContent) {
    // Everything comes alive together, wired, as a loaded scene does.
    engine::BuildScope scope(w);
    engine::GameObject* root = w.CreateObject("Activities");
    engine::Transform* tasks = ContentOrStandIn(w, taskPanelContent, root, "TaskRowsStandIn");
    engine::Transform* jobs = ContentOrStandIn(w, jobsPanelContent, root, "JobRowsStandIn");

    auto* catalogue = w.CreateObject("ActivityManager", root->transform())->AddComponent<ActivityManager>();
    catalogue->rowTemplate = engine::Resources::Load(ActivityRowPath);
    catalogue->activityContentPanel = tasks;
    // The highlight: four orange edges around the row it is moved onto, drawn over its content.
    engine::GameObject* frame = Node(w, "SelectionFrame", tasks);
    // The negative margins push the frame 3 units beyond the row on the four sides.
    Fill(frame, {-3, -3, -3, -3});
    // The anchors stretch a strip along one side, where its size is 0, and the other size gives it
    // a thickness of 5. The y axis runs downwards, so "Top" is anchored at y 0. The pivot lies on
    // the same side as the anchors, which makes the strip grow inwards.
    const struct {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, size;
    } edges[] = {{"Top", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}},
                 {"Bottom", {0, 1}, {1, 1}, {0.5f, 1}, {0, 5}},
                 {"Left", {0, 0}, {0, 1}, {0, 0.5f}, {5, 0}},
                 {"Right", {1, 0}, {1, 1}, {1, 0.5f}, {5, 0}}};
    for (const auto& e : edges) {
        engine::GameObject* edge = Node(w, e.name, frame->transform());
        engine::RectTransform* rt = Rect(edge);
        rt->SetAnchors(e.anchorMin, e.anchorMax);
        rt->pivot = e.pivot;
        rt->anchoredPosition = {0, 0};
        rt->sizeDelta = e.size;
        auto* image = edge->AddComponent<engine::Image>();
        image->color = palette::Orange;
        // The strips lie over the row's content, so they must let clicks through to it.
        image->raycastTarget = false;
    }
    frame->SetActive(false);
    catalogue->selectionObject = frame;

    engine::GameObject* markers = w.CreateObject("ActivityMarkers", root->transform());
    auto* launcher = w.CreateObject("ActivityActionManager", root->transform())->AddComponent<ActivityActionManager>();
    // The markers the house actions walk to are created under this object while the table is
    // built.
    launcher->allActivityActions = MakeActivityActions(w, markers->transform());
    launcher->allJobs = MakeJobActions();
    launcher->activityCompletePath = ActivityCompleteMenuPath;

    w.CreateObject("JobManager", root->transform())->AddComponent<JobManager>();
    auto* jobsUi = w.CreateObject("JobsUIManager", root->transform())->AddComponent<JobsUIManager>();
    jobsUi->rowTemplate = engine::Resources::Load(JobRowPath);
    jobsUi->contentPanel = jobs;

    w.CreateObject("EventManager", root->transform())->AddComponent<EventManager>();
    BuildEventCards(w, nullptr);

    // The mother's action dispatcher rides on her when the house has her; until then on its own.
    if (!w.FindObjectOfType<PlayerActionController>(true))
        w.CreateObject("PlayerActions", root->transform())->AddComponent<PlayerActionController>();
}

}  // namespace game
