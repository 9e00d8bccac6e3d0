// Registers the casino: the activity menu "ActivityMenusSystem/Casino" (the lobby, then roulette,
// blackjack or the slot machine as the lobby's choice says) and the screens built so far (the
// lobby and the slot machine).
#pragma once

namespace game {

void RegisterCasinoTemplates();

}  // namespace game
