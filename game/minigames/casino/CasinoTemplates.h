// Registers the casino: the activity menu "ActivityMenusSystem/Casino" (the lobby, then roulette,
// blackjack or the slot machine as the lobby's choice says), the screens built so far (the lobby,
// the slot machine, the roulette board), the roulette spinner panel and the dragged chip.
#pragma once

namespace game {

void RegisterCasinoTemplates();

}  // namespace game
