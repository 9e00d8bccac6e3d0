// The dialog templates, registered by resource path "Popups/" followed by their mode's name:
// SETTINGS, PAUSED, IMPROVEENERGY, LevelUp, ENJOYING, RATEUS, NO_ADS_AVAILABLE, and the loading
// screen (LOADING). Each dialog's root is named after its mode and its buttons after their
// ButtonClickAction ("SETTINGS/Sound", "IMPROVEENERGY/improveEnergy/ImproveEnergyCoins"); the
// cross that stands for the back key is "BackButton".
#pragma once
#include "engine/core/World.h"
#include "game/core/GameState.h"

namespace game {

void RegisterDialogTemplates();

// Builds one dialog (for tests and tools); null for a mode without a dialog.
engine::GameObject* BuildDialog(engine::World& w, engine::Transform* parent, GameState mode);

}  // namespace game
