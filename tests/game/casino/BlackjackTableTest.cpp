// The blackjack table in the casino menu: play money of 1000 at every opening that never touches
// the coins, gems or stats; the deal with its face-down dealer card; a bet beyond the play money
// refused; standing against the simplified dealer; a blackjack on the deal and a bust.
#include "game/minigames/casino/BlackJeckManager.h"
#include "tests/game/casino/CasinoFixture.h"

namespace {
using game::BlackJeckManager;
using game::Card;

// Plays blackjack through the casino menu's buttons and reads the results from the table's
// manager. A hand goes from the deal through hits or a stand to an ending, and the new-hand button
// has to be pressed before the next deal. Since the cards are random, tests either deal until a
// hand stays open and swap in known cards, or play many hands until the wanted ending turns up.
// Setting the play money to 1000 before a deal makes the amounts after it exact, as the default
// bet is 50.
class BlackjackTable : public casino_test::CasinoTest {
protected:
    // Returns null if the table did not appear, so callers assert on the result before using it.
    BlackJeckManager* OpenTable() {
        OpenCasino();
        Choose("Blackjack");
        world->Step(1.0f / 60);
        return world->FindObjectOfType<BlackJeckManager>();
    }
    void Button(const std::string& name) { Click(kScreen + name); }
    // Deals (new hands until one is still being played, so the test can stand or hit).
    void DealOpenHand(BlackJeckManager* table) {
        // A deal can end at once, for instance with a blackjack, and is then cleared and tried
        // again. The money is refilled for each try, so a successful return leaves 950 whatever
        // the earlier tries won or lost.
        for (int i = 0; i < 50; ++i) {
            if (table->lastEnding()) Button("SidePanel/NewHand");
            table->playerMoney = 1000;
            Button("SidePanel/DealHit");
            if (!table->lastEnding()) return;
        }
        // FAIL leaves only this helper; the calling test records the failure but runs on.
        FAIL() << "no open hand in 50 deals";
    }
    // Replaces the hands on the table (their pictures stay as dealt).
    static void Hands(BlackJeckManager* table, std::vector<Card> player, std::vector<Card> dealer) {
        // The deck is not touched, so cards drawn later still come from what the deal left. The
        // totals have to be recomputed here because assigning the card lists does not update them.
        table->playerCards = std::move(player);
        table->dealerCards = std::move(dealer);
        table->updatePlayerPoints();
        table->updateDealerPoints(true);
    }
    // Ends in a slash so that button names can be appended directly.
    const std::string kScreen = "Casino/BlackjackSubMenu/";
};

TEST_F(BlackjackTable, PlayMoneyStartsAtAThousandAndNeverTouchesTheCoins) {
    // Taken before the casino is opened, so a charge made on the way in would show up as well.
    const int coins = Coins(), gems = stats->gems(), happiness = stats->happiness;
    BlackJeckManager* table = OpenTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->playerMoney, 1000);
    EXPECT_EQ(table->textMoney->text, "$1000");
    EXPECT_EQ(table->primaryLabel->text, "DEAL");
    for (int hand = 0; hand < 5; ++hand) {
        if (table->lastEnding()) Button("SidePanel/NewHand");
        Button("SidePanel/DealHit");
        // A hand already decided by the deal has nothing left to stand on.
        if (!table->lastEnding()) Button("SidePanel/Stand");
        ASSERT_TRUE(table->lastEnding().has_value());
    }
    EXPECT_NE(table->playerMoney, 1000);
    Button("Close");
    world->Step(1.0f / 60);
    // Closing destroys the manager, so the next opening makes a new one and its balance does not
    // carry over from the hands just played.
    EXPECT_EQ(world->FindObjectOfType<BlackJeckManager>(), nullptr);
    Choose("Blackjack");
    world->Step(1.0f / 60);
    EXPECT_EQ(world->FindObjectOfType<BlackJeckManager>()->playerMoney, 1000);
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(stats->gems(), gems);
    EXPECT_EQ(stats->happiness, happiness);
    // The host was never told of a result, so no reward could reach the player by that way either.
    EXPECT_EQ(report.count, 0);
}

TEST_F(BlackjackTable, TheDealTakesTheBetAndHidesTheDealersFirstCard) {
    BlackJeckManager* table = OpenTable();
    ASSERT_NE(table, nullptr);
    DealOpenHand(table);
    EXPECT_EQ(table->playerMoney, 950);
    EXPECT_EQ(table->textBet->text, "Bet: $50");
    EXPECT_EQ(table->primaryLabel->text, "HIT");
    EXPECT_FALSE(table->betSlider->gameObject()->activeSelf());
    EXPECT_TRUE(table->secondaryButton->gameObject()->activeSelf());
    ASSERT_EQ(table->dealerCards.size(), 2u);
    // The first dealer card shows its back and the second its face.
    EXPECT_EQ(table->ShownCards(true), (std::vector<std::string>{"back", table->dealerCards[1].picture()}));
    // The label counts only the visible card, so it does not give away the hidden one.
    EXPECT_EQ(table->textDealerPoints->text, std::to_string(table->dealerCards[1].Point()));
    EXPECT_EQ(table->ShownCards(false).size(), 2u);
    // Two packs of 52 less the four cards dealt: 104 - 4 = 100.
    EXPECT_EQ(table->playingDeck.count(), 100u);
}

TEST_F(BlackjackTable, ABetBeyondThePlayMoneyDealsNothing) {
    BlackJeckManager* table = OpenTable();
    ASSERT_NE(table, nullptr);
    // Less than the default bet of 50, so the deal is refused and the slider's upper end shrinks
    // to what is left.
    table->playerMoney = 30;
    Button("SidePanel/DealHit");
    EXPECT_FALSE(table->isPlaying);
    EXPECT_EQ(table->playerMoney, 30);
    EXPECT_FLOAT_EQ(table->betSlider->maxValue(), 30);
    EXPECT_EQ(table->currentBet, 30);  // the slider followed its new end
    // All in, lost: nothing deals until the balance is reset.
    table->playerMoney = 1000;
    // The refused deal left the slider ending at 30, so the end is raised before the value.
    table->betSlider->SetMaxValue(1000);
    table->betSlider->SetValue(1000);
    Button("SidePanel/DealHit");
    EXPECT_EQ(table->playerMoney, 0);
    if (!table->lastEnding()) {
        // Player 12 against dealer 19: the dealer is ahead and draws nothing, so standing loses
        // for certain.
        Hands(table, {Card("hearts_10"), Card("spades_2")}, {Card("diamonds_10"), Card("clubs_9")});
        Button("SidePanel/Stand");
    }
    if (table->playerMoney == 0) {
        Button("SidePanel/NewHand");
        Button("SidePanel/DealHit");
        EXPECT_FALSE(table->isPlaying);
        Button("SidePanel/ResetBalance");
        EXPECT_EQ(table->playerMoney, 1000);
    }
}

TEST_F(BlackjackTable, StandingAgainstTheDealer) {
    struct Case {
        std::vector<Card> player, dealer;
        // Null where the result depends on the cards the dealer draws; moneyBack is then not read.
        const char* winner;
        int moneyBack;  // on top of the 950 left after the deal
        bool dealerDraws;
    };
    // In order: 15 against 15 is a draw without drawing; a dealer on 13 already beats 12; a dealer
    // on 17 must stand and loses to 19; a dealer on 16 is behind 20 and draws.
    const std::vector<Case> cases = {
        {{Card("hearts_10"), Card("spades_5")}, {Card("diamonds_10"), Card("clubs_5")}, "Draw", 50, false},
        {{Card("hearts_10"), Card("spades_2")}, {Card("diamonds_10"), Card("clubs_3")}, "Dealer Win !!!", 0, false},
        {{Card("hearts_10"), Card("spades_9")}, {Card("diamonds_10"), Card("clubs_7")}, "Player Win !!!", 100, false},
        {{Card("hearts_10"), Card("spades_queen")}, {Card("diamonds_10"), Card("clubs_6")}, nullptr, -1, true},
    };
    for (const Case& c : cases) {
        // The first case opens the table and later ones reuse it, with DealOpenHand clearing the
        // finished hand.
        BlackJeckManager* table = world->FindObjectOfType<BlackJeckManager>();
        if (!table) table = OpenTable();
        ASSERT_NE(table, nullptr);
        DealOpenHand(table);
        Hands(table, c.player, c.dealer);
        Button("SidePanel/Stand");
        ASSERT_TRUE(table->lastEnding().has_value());
        EXPECT_EQ(table->dealerCards.size() > 2, c.dealerDraws) << table->textWinner->text;
        // Once the hand is over the first dealer card is shown by its own picture instead of the
        // back.
        EXPECT_EQ(table->ShownCards(true).front(), table->dealerCards.front().picture());
        if (c.winner) {
            EXPECT_EQ(table->textWinner->text, c.winner);
            EXPECT_EQ(table->playerMoney, 950 + c.moneyBack);
        } else {
            // Player 20, dealer 16: the dealer draws to 17 or more, to 20, or past 21.
            const int dealer = table->actualDealerPoints;
            // Even an ace moves the dealer off 16: 10 + 6 + 11 = 27 passes 21, so the ace counts 1
            // and the total is 17.
            EXPECT_TRUE(dealer >= 17) << dealer;
            const char* expected = dealer > 21    ? "Dealer Busted\nPlayer Win !!!"
                                   : dealer > 20  ? "Dealer Win !!!"
                                   : dealer == 20 ? "Draw"
                                                  : "Player Win !!!";
            EXPECT_EQ(table->textWinner->text, expected) << dealer;
        }
        EXPECT_TRUE(table->resetButton->gameObject()->activeSelf());
        EXPECT_FALSE(table->primaryButton->gameObject()->activeSelf());
    }
}

TEST_F(BlackjackTable, ABlackjackOnTheDealPaysAtOnceAndABustLoses) {
    BlackJeckManager* table = OpenTable();
    ASSERT_NE(table, nullptr);
    bool blackjack = false, bust = false;
    // Stops as soon as both endings have been seen; 400 hands bound the search.
    for (int hand = 0; hand < 400 && !(blackjack && bust); ++hand) {
        if (table->lastEnding()) Button("SidePanel/NewHand");
        table->playerMoney = 1000;
        Button("SidePanel/DealHit");
        if (table->playerCards.size() == 2 && table->playerPoints == 21) {
            EXPECT_EQ(table->textWinner->text, "Blackjack !!!");
            // 1000 less the bet of 50, plus 100 returned.
            EXPECT_EQ(table->playerMoney, 1050);
            blackjack = true;
            // The blackjack has already ended the hand, so there is nothing to hit.
            continue;
        }
        while (!table->lastEnding()) Button("SidePanel/DealHit");  // hit until it ends
        // A hand that ended without passing 21 counts towards neither ending.
        if (table->playerPoints > 21) {
            EXPECT_EQ(table->textWinner->text, "Player Busted\nDealer Win !!!");
            EXPECT_EQ(table->playerMoney, 950);
            bust = true;
        }
    }
    // Without these two checks the test would pass even if neither ending had ever come up.
    EXPECT_TRUE(blackjack);
    EXPECT_TRUE(bust);
}

}  // namespace
