// Registers the casino: the activity menu "ActivityMenusSystem/Casino" (the lobby, then roulette,
// blackjack or the slot machine as the lobby's choice says), its screens, the roulette spinner
// panel and dragged chip, the card pictures ("Casino/Cards/<name>"), and the casino's part of the
// automation state.
#pragma once

namespace game {

void RegisterCasinoTemplates();

}  // namespace game
