// The activity row template ("Rows/ActivityRow"): the row card with a video badge on the icon,
// the energy, health, happiness and family chips, and a green Start button.
#include "engine/core/Resources.h"
#include "game/activities/ActivityContainer.h"
#include "game/activities/ActivityTemplates.h"
#include "game/ui/ActivityUi.h"
#include "game/ui/RowCard.h"
#include "game/ui/UiKit.h"

namespace game {
using namespace game::ui;

// Builds the shared row card, adds the badge through the callback, then hands the widgets to an
// ActivityContainer, so the row carries direct references to the parts it updates.
engine::GameObject* BuildActivityRow(engine::World& w, engine::Transform* parent) {
    engine::GameObject* video = nullptr;
    // The callback captures video by reference and is the only place that sets it, so it has to
    // run before BuildRowCard returns; videoIcon below would otherwise stay null.
    const RowCard card = BuildRowCard(w, parent, "ActivityRow", "icons/activities/00", "Start", palette::Green,
                                      [&](engine::GameObject* row) {
                                          video = Node(w, "VideoBadge", row->transform());
                                          Place(video, {0, 0}, {0.5f, 0.5f}, {90, 18}, {30, 30});
                                          // The badge is decoration and is kept out of pointer hit
                                          // tests.
                                          Panel(video, palette::Teal, "ui/circle")->raycastTarget = false;
                                          engine::GameObject* videoIcon = Node(w, "Icon", video->transform());
                                          Fill(videoIcon, {6, 6, 6, 6});
                                          Icon(videoIcon, "ui/video");
                                      });
    auto* c = card.row->AddComponent<ActivityContainer>();
    c->iconImage = card.icon;
    c->videoIcon = video;
    c->headingText = card.heading;
    c->descriptionText = card.description;
    // Each call builds one chip under the card's chip strip and returns its amount text, which the
    // container keeps for filling in that figure.
    c->energyText = activityui::AmountChip(w, card.chips, "Energy", "ui/energy", palette::Energy);
    c->healthText = activityui::AmountChip(w, card.chips, "Health", "ui/health", palette::Health);
    c->happinessText = activityui::AmountChip(w, card.chips, "Happiness", "ui/happiness", palette::Happiness);
    c->familyText = activityui::AmountChip(w, card.chips, "Family", "ui/family", palette::Family);
    // The button and the lock parts come ready-made from the card; here they are only connected.
    c->startTaskButton = card.start;
    c->unlockText = card.lockText;
    c->lockedImage = card.lock;
    return card.row;
}

}  // namespace game
