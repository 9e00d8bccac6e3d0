// The job row template ("Rows/JobRow"): the job's icon, name and description, its costs and its
// reward per star, and the start button (covered by the lock message below the job's level).
#include "engine/core/Resources.h"
#include "game/activities/ActivitiesScene.h"
#include "game/activities/ActivityUi.h"
#include "game/hud/UiKit.h"
#include "game/jobs/JobContainer.h"

namespace game {
using namespace game::ui;
using activityui::Band;
using activityui::BandBottom;

engine::GameObject* BuildJobRow(engine::World& w, engine::Transform* parent) {
    engine::GameObject* row = Node(w, "JobRow", parent);
    Rect(row)->sizeDelta = JobRowSize;
    Panel(row, palette::Cream, "ui/panel");
    // The container keeps pointers to the widgets built below. The texts start empty here, so a
    // row shows no job until its data is set.
    auto* c = row->AddComponent<JobContainer>();

    engine::GameObject* iconBox = Node(w, "Icon", row->transform());
    // The icon takes up 12 to 96 units from the left edge, which is why the heading, description
    // and amounts all start at 108, leaving a gap of 12.
    Place(iconBox, {0, 0.5f}, {0, 0.5f}, {12, 0}, {84, 84});
    c->iconImage = Icon(iconBox, "icons/jobs/00");

    engine::GameObject* heading = Node(w, "Heading", row->transform());
    Band(heading, 108, 8, 146, 30);
    c->headingText = Label(heading, "", 22, palette::Brown, engine::TextAnchor::MiddleLeft, true);
    // A long job name shrinks from size 22 down to 14 at the least, instead of needing a taller
    // band.
    c->headingText->bestFit = true;
    c->headingText->resizeTextMinSize = 14;
    c->headingText->resizeTextMaxSize = 22;

    engine::GameObject* description = Node(w, "Description", row->transform());
    // The band begins at 38 because the heading above it starts at 8 and is 30 high.
    Band(description, 108, 38, 146, 40);
    c->descriptionText = Label(description, "", 14, palette::DarkBrown, engine::TextAnchor::UpperLeft);

    engine::GameObject* chips = Node(w, "Amounts", row->transform());
    BandBottom(chips, 108, 8, 146, 32);
    auto* layout = chips->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 6;
    layout->childAlignment = engine::TextAnchor::MiddleLeft;
    c->rewardText = activityui::AmountChip(w, chips->transform(), "Reward", "ui/coin", palette::Orange, 80);
    c->energyText = activityui::AmountChip(w, chips->transform(), "Energy", "ui/energy", palette::Energy, 56);
    c->healthText = activityui::AmountChip(w, chips->transform(), "Health", "ui/health", palette::Health, 56);
    c->happinessText = activityui::AmountChip(w, chips->transform(), "Happiness", "ui/happiness", palette::Happiness, 56);

    ButtonParts start = MakeButton(w, row->transform(), "Start", "Work", palette::Orange, "", 22);
    // The button covers 14 to 138 units from the right edge; the texts stop at 146, so 8 units
    // stay free between them.
    Place(start.go, {1, 0.5f}, {1, 0.5f}, {-14, 0}, {124, 56});
    c->startButton = start.button;

    engine::GameObject* lock = Node(w, "Lock", row->transform());
    // The lock spans 8 to 148 units from the right edge and is 96 high, so it covers the whole
    // button (14 to 138, 56 high). Keep it larger than the button when either one is resized.
    Place(lock, {1, 0.5f}, {1, 0.5f}, {-8, 0}, {140, 96});
    Panel(lock, engine::Color(0.36f, 0.27f, 0.22f, 0.92f), "ui/panel");
    c->unlockText = AddLabel(w, lock, "Message", "", 15, palette::White, engine::TextAnchor::MiddleCenter, true,
                             {8, 8, 6, 6});
    // A new row starts without the lock; lockedImage is the handle through which it can be shown
    // later.
    lock->SetActive(false);
    c->lockedImage = lock;
    return row;
}

}  // namespace game
