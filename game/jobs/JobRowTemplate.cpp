// The job row template ("Rows/JobRow"): the job's icon, name and description, its costs and its
// reward per star, and the start button (covered by the lock message below the job's level).
#include "engine/core/Resources.h"
#include "game/activities/ActivitiesScene.h"
#include "game/activities/ActivityUi.h"
#include "game/hud/UiKit.h"
#include "game/jobs/JobContainer.h"

namespace game {
using namespace game::ui;

engine::GameObject* BuildJobRow(engine::World& w, engine::Transform* parent) {
    engine::GameObject* row = Node(w, "JobRow", parent);
    Rect(row)->sizeDelta = JobRowSize;
    Panel(row, palette::Cream, "ui/panel");
    auto* c = row->AddComponent<JobContainer>();

    engine::GameObject* iconBox = Node(w, "Icon", row->transform());
    Place(iconBox, {0, 0.5f}, {0, 0.5f}, {12, 0}, {84, 84});
    c->iconImage = Icon(iconBox, "icons/jobs/00");

    const float textWidth = JobRowSize.x - 108 - 150;
    engine::GameObject* heading = Node(w, "Heading", row->transform());
    Place(heading, {0, 0}, {0, 0}, {108, 8}, {textWidth, 30});
    c->headingText = Label(heading, "", 22, palette::Brown, engine::TextAnchor::MiddleLeft, true);

    engine::GameObject* description = Node(w, "Description", row->transform());
    Place(description, {0, 0}, {0, 0}, {108, 38}, {textWidth, 40});
    c->descriptionText = Label(description, "", 14, palette::DarkBrown, engine::TextAnchor::UpperLeft);

    engine::GameObject* chips = Node(w, "Amounts", row->transform());
    Place(chips, {0, 1}, {0, 1}, {108, -8}, {textWidth, 32});
    auto* layout = chips->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 6;
    layout->childAlignment = engine::TextAnchor::MiddleLeft;
    c->rewardText = activityui::AmountChip(w, chips->transform(), "Reward", "ui/coin", palette::Orange, 96);
    c->energyText = activityui::AmountChip(w, chips->transform(), "Energy", "ui/energy", palette::Energy);
    c->healthText = activityui::AmountChip(w, chips->transform(), "Health", "ui/health", palette::Health);
    c->happinessText = activityui::AmountChip(w, chips->transform(), "Happiness", "ui/happiness", palette::Happiness);

    ButtonParts start = MakeButton(w, row->transform(), "Start", "Work", palette::Orange, "", 22);
    Place(start.go, {1, 0.5f}, {1, 0.5f}, {-14, 0}, {124, 56});
    c->startButton = start.button;

    engine::GameObject* lock = Node(w, "Lock", row->transform());
    Place(lock, {1, 0.5f}, {1, 0.5f}, {-8, 0}, {140, 96});
    Panel(lock, engine::Color(0.36f, 0.27f, 0.22f, 0.92f), "ui/panel");
    c->unlockText = AddLabel(w, lock, "Message", "", 15, palette::White, engine::TextAnchor::MiddleCenter, true,
                             {8, 8, 6, 6});
    lock->SetActive(false);
    c->lockedImage = lock;
    return row;
}

}  // namespace game
