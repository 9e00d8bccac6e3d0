// The blackjack table's counting and its simplified dealer: a hand counts its cards with aces at
// 11 and, when that passes 21, again with every ace at 1 (all aces at once); the dealer draws
// while at 16 or less and behind the player; the settlement table says what each ending shows
// and what it gives back to the play money (the bet was taken at the deal).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/minigames/casino/Card.h"

namespace game::blackjack {

std::int32_t CountPoints(const std::vector<Card>& hand);
bool DealerDraws(std::int32_t dealerPoints, std::int32_t playerPoints);

enum class Ending { Blackjack, PlayerWinsDealerBusted, PlayerWins, Draw, DealerWinsPlayerBusted, DealerWins };
// "Blackjack !!!", "Dealer Busted\nPlayer Win !!!", ...
const char* WinnerText(Ending ending);
// What the play money gets back: twice the bet on a win of any kind, the bet on a draw.
std::int32_t Returned(Ending ending, std::int32_t bet);
// A short name for tools ("Blackjack", "PlayerWin", "Draw", "DealerWin", ...).
const char* EndingName(Ending ending);

}  // namespace game::blackjack
