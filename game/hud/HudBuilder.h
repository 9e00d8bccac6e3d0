// The gameplay scene's HUD, fade, menu navigation and sub-menu (dialog) list, laid out for a
// landscape screen: the canvas is 720 units tall and at least 1280 wide, its parts pinned to the
// corners and edges so that wider windows only spread them apart. Stable object names for the
// automation console are listed in docs/automation.md.
#pragma once
#include "engine/core/World.h"

namespace game {

class HUDManager;

// Registers the templates of the HUD's screens: every dialog and the loading screen
// ("Popups/..."), and the gameplay menu's holder ("Menus/Gameplay"); adds the HUD's part of the
// automation console's state.
void RegisterHudTemplates();

// Builds everything above into the world (inside the scene builder's build scope) and returns the
// HUD, whose taskPanelContent and jobsPanelContent take the activity and job rows.
HUDManager* BuildHud(engine::World& w);

// The sub-menu entries: one per mode with a dialog, plus the modes whose template another part of
// the game has registered under "Popups/" followed by the mode's name.
void AddSubMenuEntries(class SubMenuManager& manager);

}  // namespace game
