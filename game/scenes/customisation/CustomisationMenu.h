// The customisation menu's template ("Popups/PlayerCustomizationMenu", the popup of its mode): a
// dressing room of its own far from the house (a stage with Tavi's figure in her wardrobe, a
// camera showing her on the left of the screen and sparkles for each kind of change), and the
// panel on the right with the six tabs, the option cards of each tab, the selection frames, the
// unlock button, the wallet and the cross that leaves. The stage goes with the menu. Object names
// are listed in docs/automation.md.
#pragma once

namespace game {

void RegisterCustomisationTemplates();

}  // namespace game
