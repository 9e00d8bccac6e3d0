// The job row template ("Rows/JobRow"): the row card with the reward per star and the costs as
// chips, and an orange Work button.
#include "engine/core/Resources.h"
#include "game/jobs/JobContainer.h"
#include "game/jobs/JobTemplates.h"
#include "game/ui/ActivityUi.h"
#include "game/ui/RowCard.h"
#include "game/ui/UiKit.h"

namespace game {
using namespace game::ui;

engine::GameObject* BuildJobRow(engine::World& w, engine::Transform* parent) {
    const RowCard card = BuildRowCard(w, parent, "JobRow", "icons/jobs/00", "Work", palette::Orange);
    auto* c = card.row->AddComponent<JobContainer>();
    c->iconImage = card.icon;
    c->headingText = card.heading;
    c->descriptionText = card.description;
    c->rewardText = activityui::AmountChip(w, card.chips, "Reward", "ui/coin", palette::Orange, 80);
    c->energyText = activityui::AmountChip(w, card.chips, "Energy", "ui/energy", palette::Energy, 56);
    c->healthText = activityui::AmountChip(w, card.chips, "Health", "ui/health", palette::Health, 56);
    c->happinessText = activityui::AmountChip(w, card.chips, "Happiness", "ui/happiness", palette::Happiness, 56);
    c->startButton = card.start;
    c->unlockText = card.lockText;
    c->lockedImage = card.lock;
    return card.row;
}

}  // namespace game
