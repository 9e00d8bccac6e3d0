// The blackjack table's cards and counting: every card picture's value from its name's last
// character, two packs of 52, the deck never drawing its last card while others remain, the
// counting of aces, the simplified dealer and the settlement table.
#include <gtest/gtest.h>

#include <map>

#include "engine/core/Random.h"
#include "game/minigames/casino/BlackjackRules.h"
#include "game/minigames/casino/CasinoSvg.h"
#include "game/minigames/casino/Deck.h"

namespace {
using game::Card;
using namespace game::blackjack;

// Checks the card, deck and scoring rules directly, without a world or a menu. Hands are built
// from picture names, because a card gets its points from its name, and are then fed to the
// counting function. The dealer and settlement rules need only point totals or an ending, so they
// are checked as tables of cases. The random generator matters to the deck test alone, which seeds
// it anew for each round.
std::vector<Card> Hand(std::initializer_list<const char*> names) {
    std::vector<Card> out;
    for (const char* n : names) out.emplace_back(n);
    return out;
}
}  // namespace

TEST(BlackjackRules, EveryCardPictureNamesItsValue) {
    const auto& names = game::casino::CardPictureNames();
    ASSERT_EQ(names.size(), 52u);
    std::map<int, int> byValue;
    for (const std::string& name : names) {
        // The rank is what follows the underscore, so "hearts_10" gives "10". A rank that is
        // neither a face, an ace nor a number makes stoi throw, which fails the test.
        const std::string rank = name.substr(name.find('_') + 1);
        const int expected = rank == "ace"                                           ? 11
                             : (rank == "king" || rank == "queen" || rank == "jack") ? 10
                                                                                     : std::stoi(rank);
        EXPECT_EQ(Card(name).Point(), expected) << name;
        ++byValue[expected];
    }
    // Four suits of 2..9, sixteen tens (10, J, Q, K), four aces.
    for (int v = 2; v <= 9; ++v) EXPECT_EQ(byValue[v], 4) << v;
    // The groups add up to the whole pack: 8 values of 4 cards, 16 tens and 4 aces make 52.
    EXPECT_EQ(byValue[10], 16);
    EXPECT_EQ(byValue[11], 4);
    // A card without a name is worth nothing rather than being an error.
    EXPECT_EQ(Card("").Point(), 0);
}

TEST(BlackjackRules, TwoPacksAndTheLastCardDrawnLast) {
    const game::Deck two(game::casino::CardPictureNames(), 2);
    EXPECT_EQ(two.count(), 104u);
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        // Seeding before the deck is built makes a failing round repeatable from the seed printed
        // with it.
        engine::Random::Seed(seed);
        game::Deck deck({"a_2", "b_3", "c_4", "d_5"}, 1);
        // With a plain uniform draw d_5 would survive three draws only one time in four, so sixty
        // rounds in a row cannot pass by luck.
        for (int i = 0; i < 3; ++i) ASSERT_NE(deck.DrawRandomCard()->picture(), "d_5") << seed;
        EXPECT_EQ(deck.DrawRandomCard()->picture(), "d_5");
        // An empty deck answers with an empty optional, so callers have to test the result before
        // using it.
        EXPECT_FALSE(deck.DrawRandomCard().has_value());
    }
}

TEST(BlackjackRules, AcesCountElevenUntilTheHandPassesTwentyOne) {
    struct Case {
        std::vector<Card> hand;
        int points;
    };
    // The aces drop to 1 together, not one by one: two aces make 22 at eleven each and so count 2,
    // not 12. Likewise 11 + 11 + 9 = 31 becomes 11. Without an ace a hand over 21 stays as it is.
    for (const Case& c : std::vector<Case>{{Hand({"h_ace", "h_king"}), 21},
                                           {Hand({"h_ace", "s_ace"}), 2},
                                           {Hand({"h_ace", "s_ace", "c_9"}), 11},
                                           {Hand({"h_ace", "c_5", "c_7"}), 13},
                                           {Hand({"h_ace", "c_5"}), 16},
                                           {Hand({"h_10", "c_queen", "d_2"}), 22},
                                           {Hand({}), 0}}) {
        std::string names;
        for (const Card& card : c.hand) names += card.picture() + " ";
        EXPECT_EQ(CountPoints(c.hand), c.points) << names;
    }
}

TEST(BlackjackRules, DealerDrawsAtSixteenOrLessWhileBehind) {
    struct Case {
        int dealer, player;
        bool draws;
    };
    // Both conditions must hold, 16 or less and strictly behind: 16 against 20 draws, while 16
    // against 16 and 17 against 20 stand.
    for (const Case& c : std::vector<Case>{
             {15, 15, false}, {13, 12, false}, {16, 20, true}, {12, 13, true}, {17, 20, false}, {16, 16, false}}) {
        EXPECT_EQ(DealerDraws(c.dealer, c.player), c.draws) << c.dealer << " vs " << c.player;
    }
}

TEST(BlackjackRules, SettlementTable) {
    struct Case {
        Ending ending;
        const char* text;
        int returned;
    };
    for (const Case& c : std::vector<Case>{{Ending::Blackjack, "Blackjack !!!", 100},
                                           {Ending::PlayerWinsDealerBusted, "Dealer Busted\nPlayer Win !!!", 100},
                                           {Ending::PlayerWins, "Player Win !!!", 100},
                                           {Ending::Draw, "Draw", 50},
                                           {Ending::DealerWinsPlayerBusted, "Player Busted\nDealer Win !!!", 0},
                                           {Ending::DealerWins, "Dealer Win !!!", 0}}) {
        EXPECT_STREQ(WinnerText(c.ending), c.text);
        // The stake of 50 was already taken at the deal, so 100 is the stake plus an equal win, 50
        // hands the stake back and 0 loses it. A blackjack pays no more than an ordinary win.
        EXPECT_EQ(Returned(c.ending, 50), c.returned) << c.text;
    }
}
