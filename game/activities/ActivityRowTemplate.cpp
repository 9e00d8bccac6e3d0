// The activity row template ("Rows/ActivityRow"): a cream card with the icon on the left, the
// name and description, the cost and reward chips underneath, and the start button (covered by
// the lock message while the level is too low) on the right.
#include "game/activities/ActivitiesScene.h"

#include "engine/core/Resources.h"
#include "game/activities/ActivityContainer.h"
#include "game/activities/ActivityUi.h"
#include "game/hud/UiKit.h"

namespace game {
using namespace game::ui;
using activityui::Band;
using activityui::BandBottom;

// Lays the row out in three columns: the icon from 12 to 96 units off the left edge, the texts and
// chips from 108 off the left to 146 off the right, and the button at the right. Only the middle
// column stretches with the row. The heading, description and lock message start empty.
engine::GameObject* BuildActivityRow(engine::World& w, engine::Transform* parent) {
    engine::GameObject* row = Node(w, "ActivityRow", parent);
    Rect(row)->sizeDelta = ActivityRowSize;
    Panel(row, palette::Cream, "ui/panel");
    // Attached before the children exist, because each block below stores its widget in one of its
    // fields; those fields are still unset at this point.
    auto* c = row->AddComponent<ActivityContainer>();

    engine::GameObject* iconBox = Node(w, "Icon", row->transform());
    Place(iconBox, {0, 0.5f}, {0, 0.5f}, {12, 0}, {84, 84});
    c->iconImage = Icon(iconBox, "icons/activities/00");

    engine::GameObject* video = Node(w, "VideoBadge", row->transform());
    // Centred on (90, 18) from the row's corner, the 30-unit badge spans 75 to 105 across and so
    // overlaps the icon's right edge at 96.
    Place(video, {0, 0}, {0.5f, 0.5f}, {90, 18}, {30, 30});
    Panel(video, palette::Teal, "ui/circle")->raycastTarget = false;
    engine::GameObject* videoIcon = Node(w, "Icon", video->transform());
    Fill(videoIcon, {6, 6, 6, 6});
    Icon(videoIcon, "ui/video");
    // Holds the whole badge rather than the inner glyph, so switching it off hides circle and
    // glyph together.
    c->videoIcon = video;

    engine::GameObject* heading = Node(w, "Heading", row->transform());
    Band(heading, 108, 8, 146, 30);
    c->headingText = Label(heading, "", 22, palette::Brown, engine::TextAnchor::MiddleLeft, true);
    // A long heading shrinks from 22 down to 14 to fit its band; the maximum matches the label's
    // own size.
    c->headingText->bestFit = true;
    c->headingText->resizeTextMinSize = 14;
    c->headingText->resizeTextMaxSize = 22;

    engine::GameObject* description = Node(w, "Description", row->transform());
    // Starts where the heading band ends (8 + 30) and runs to 78. The chips reach 40 up from the
    // bottom, so a row lower than 118 would make the two overlap.
    Band(description, 108, 38, 146, 40);
    c->descriptionText = Label(description, "", 14, palette::DarkBrown, engine::TextAnchor::UpperLeft);

    engine::GameObject* chips = Node(w, "Amounts", row->transform());
    BandBottom(chips, 108, 8, 146, 32);
    // The group places the chips, which is why they get no position of their own. At the default
    // width four chips need 4 * 62 + 3 * 6 = 266 units, hence a row at least 520 wide between the
    // side columns.
    auto* layout = chips->AddComponent<engine::HorizontalLayoutGroup>();
    layout->spacing = 6;
    layout->childAlignment = engine::TextAnchor::MiddleLeft;
    c->energyText = activityui::AmountChip(w, chips->transform(), "Energy", "ui/energy", palette::Energy);
    c->healthText = activityui::AmountChip(w, chips->transform(), "Health", "ui/health", palette::Health);
    c->happinessText = activityui::AmountChip(w, chips->transform(), "Happiness", "ui/happiness", palette::Happiness);
    c->familyText = activityui::AmountChip(w, chips->transform(), "Family", "ui/family", palette::Family);

    ButtonParts start = MakeButton(w, row->transform(), "Start", "Start", palette::Green, "", 22);
    // Takes up 14 to 138 units from the right edge, which leaves 8 clear of the text bands.
    Place(start.go, {1, 0.5f}, {1, 0.5f}, {-14, 0}, {124, 56});
    c->startTaskButton = start.button;

    engine::GameObject* lock = Node(w, "Lock", row->transform());
    // Larger than the button on every side (8 to 148 from the right, 96 high against 56), so the
    // button is hidden completely while this is shown.
    Place(lock, {1, 0.5f}, {1, 0.5f}, {-8, 0}, {140, 96});
    Panel(lock, engine::Color(0.36f, 0.27f, 0.22f, 0.92f), "ui/panel");
    c->unlockText = AddLabel(w, lock, "Message", "", 15, palette::White, engine::TextAnchor::MiddleCenter, true,
                             {8, 8, 6, 6});
    // Hidden at first: a new row shows its start button until lockedImage is activated.
    lock->SetActive(false);
    c->lockedImage = lock;
    return row;
}

}  // namespace game
