// The furniture panel's template ("Popups/FURNITUREUIMANAGER", the mode's popup) and the ring that
// fills under a long-pressing finger. The panel: the piece's name at the top, accept and exit at
// the top right, and along the bottom a shelf of option rows (picture, name, lock, the unlock
// button with its price) with the selection frame; in the tutorial a light overlay and two
// pointers. Object names are listed in docs/automation.md.
#pragma once
#include "engine/core/World.h"
#include "engine/ui/Image.h"

namespace game {

// The most options a piece may have (the panel has a row for each).
constexpr int kFurniturePanelRows = 6;

void RegisterFurnitureTemplates();

// The ring (its own canvas "FurnitureLoading", hidden) and its radial filler, returned.
engine::Image* BuildFurnitureRing(engine::World& w);

}  // namespace game
