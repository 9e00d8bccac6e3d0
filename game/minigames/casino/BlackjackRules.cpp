/*
 * Holds the table's rules as functions without state: counting a hand, the dealer's choice to
 * draw, and the text, payout and name of each ending.
 */
#include "game/minigames/casino/BlackjackRules.h"

namespace game::blackjack {

// Aces switch together, not one by one. With an ace's Point() at 11, ace, nine and five make 25
// high, so 15 is returned; two aces and a nine make 31 high, so 11.
std::int32_t CountPoints(const std::vector<Card>& hand) {
    std::int32_t withAcesHigh = 0, withAcesLow = 0;
    for (const Card& card : hand) {
        withAcesHigh += card.Point();
        withAcesLow += card.IsAce() ? 1 : card.Point();
    }
    return withAcesHigh > 21 ? withAcesLow : withAcesHigh;
}

// Both conditions must hold: at 14 against 13 the dealer stands, already ahead, and at 17 against
// 20 he stands too.
bool DealerDraws(std::int32_t dealerPoints, std::int32_t playerPoints) {
    return dealerPoints <= 16 && dealerPoints < playerPoints;
}

const char* WinnerText(Ending ending) {
    switch (ending) {
        case Ending::Blackjack: return "Blackjack !!!";
        case Ending::PlayerWinsDealerBusted: return "Dealer Busted\nPlayer Win !!!";
        case Ending::PlayerWins: return "Player Win !!!";
        case Ending::Draw: return "Draw";
        case Ending::DealerWinsPlayerBusted: return "Player Busted\nDealer Win !!!";
        case Ending::DealerWins: return "Dealer Win !!!";
    }
    return "";
}

// The amount includes the stake taken at the deal, so 2 * bet is a net gain of one bet.
std::int32_t Returned(Ending ending, std::int32_t bet) {
    switch (ending) {
        case Ending::Blackjack:
        case Ending::PlayerWinsDealerBusted:
        case Ending::PlayerWins: return 2 * bet;
        case Ending::Draw: return bet;
        case Ending::DealerWinsPlayerBusted:
        case Ending::DealerWins: return 0;
    }
    return 0;
}

const char* EndingName(Ending ending) {
    switch (ending) {
        case Ending::Blackjack: return "Blackjack";
        case Ending::PlayerWinsDealerBusted: return "DealerBusted";
        case Ending::PlayerWins: return "PlayerWin";
        case Ending::Draw: return "Draw";
        case Ending::DealerWinsPlayerBusted: return "PlayerBusted";
        case Ending::DealerWins: return "DealerWin";
    }
    return "";
}

}  // namespace game::blackjack
