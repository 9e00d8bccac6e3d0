// Registers the casino: the activity menu "ActivityMenusSystem/Casino" (the lobby, then roulette,
// blackjack or the slot machine as the lobby's choice says), its screens, the roulette spinner
// panel and dragged chip, and the card pictures ("Casino/Cards/<name>").
#pragma once

namespace game {

void RegisterCasinoTemplates();

}  // namespace game
