// The slot machine in the casino menu: the stake buttons moving coins between the balance and the
// stake, the pull decided by one draw before the reels move, the reels stopping on the drawn
// symbols, every pull reported through the host and paid exactly (coins: minus the stake, plus
// the win), the high roller's double pay, and a stake that cannot change while a pull runs.
#include "game/minigames/casino/SlotsMiniGameManager.h"
#include "tests/game/casino/CasinoFixture.h"

namespace {
using game::SlotsMiniGameManager;
using game::WinType;

class SlotsMachine : public casino_test::CasinoTest {
protected:
    SlotsMiniGameManager* OpenSlots(const std::string& choice = "Slots") {
        OpenCasino();
        Choose(choice);
        world->Step(1.0f / 60);
        return world->FindObjectOfType<SlotsMiniGameManager>();
    }
    void Button(const std::string& name) { Click(kScreen + name); }
    void SetCoins(int coins) { stats->IncreaseDecreaseCoins(coins - stats->coins()); }
    bool Shown(const std::string& name) {
        engine::GameObject* go = Find(kScreen + name);
        return go && go->activeInHierarchy();
    }
    // Pulls and plays until the machine takes stakes again.
    void PullToTheEnd(SlotsMiniGameManager* slots) {
        Button("LeverHolder/roll");
        for (int i = 0; i < 60 * 10 && (slots->isSpinning || !slots->betButtons[0]->interactable); ++i)
            world->Step(1.0f / 60);
    }
    const std::string kScreen = "Casino/SlotsSubMenu/";
};

TEST_F(SlotsMachine, StakeButtonsMoveCoinsBetweenTheBalanceAndTheStake) {
    SlotsMiniGameManager* slots = OpenSlots();
    ASSERT_NE(slots, nullptr);
    const int start = Coins();
    EXPECT_EQ(Find(kScreen + "Machine/Controls/Bets/0")->GetComponentInChildren<engine::Text>()->text, "50");
    Button("Machine/Controls/Bets/1");
    Button("Machine/Controls/add");
    Button("Machine/Controls/add");
    Button("Machine/Controls/subtract");
    EXPECT_EQ(slots->currentBetCoins, 101);
    EXPECT_EQ(Coins(), start - 101);
    EXPECT_EQ(slots->betText->text, "101");
    EXPECT_EQ(slots->walletText->text, std::to_string(start - 101));
    Button("Machine/Controls/reset");
    EXPECT_EQ(slots->currentBetCoins, 0);
    EXPECT_EQ(Coins(), start);

    SetCoins(730);
    Button("Machine/Controls/max");
    EXPECT_EQ(slots->currentBetCoins, 730);
    EXPECT_EQ(Coins(), 0);
    // Beyond the balance: the panel, and nothing moves.
    Button("Machine/Controls/Bets/0");
    EXPECT_TRUE(Shown("NotEnoughCoinsPanel"));
    EXPECT_EQ(slots->currentBetCoins, 730);
    Button("Machine/Controls/add");
    EXPECT_EQ(Coins(), 0);
    Button("Machine/Controls/reset");
    Button("NotEnoughCoinsPanel/Card/OK");
    EXPECT_FALSE(Shown("NotEnoughCoinsPanel"));
    Button("Machine/Controls/subtract");
    EXPECT_TRUE(Shown("NotEnoughCoinsPanel"));
    // No stake, no pull.
    Button("LeverHolder/roll");
    EXPECT_TRUE(Shown("NoBetPlacedPanel"));
    EXPECT_FALSE(slots->isSpinning);
    EXPECT_EQ(report.count, 0);
}

TEST_F(SlotsMachine, EveryPullIsDrawnFirstStopsOnTheDrawAndIsPaidExactly) {
    SlotsMiniGameManager* slots = OpenSlots();
    ASSERT_NE(slots, nullptr);
    std::map<WinType, int> seen;
    for (int pull = 1; pull <= 24; ++pull) {
        const int before = Coins();
        Button("Machine/Controls/Bets/" + std::to_string(pull % 2));
        const int stake = slots->currentBetCoins;
        Button("LeverHolder/roll");
        // Decided at once, before the reels have moved far.
        ASSERT_TRUE(slots->isSpinning);
        const auto draw = slots->lastDraw();
        PullToTheEnd(slots);
        ++seen[draw.type];
        const int win = game::slots::WinCoins(draw.type, stake, 1);
        EXPECT_EQ(Coins(), before - stake + win) << pull;
        EXPECT_EQ(slots->ShownSymbols(), draw.symbols) << pull;
        for (std::size_t reel = 0; reel < 3; ++reel)
            EXPECT_FLOAT_EQ(slots->ReelPosition(reel), slots->TargetPosition(reel, draw.symbols[reel]) + slots->offset);
        ASSERT_EQ(report.count, pull);
        EXPECT_FALSE(report.canceled);
        EXPECT_FLOAT_EQ(report.ratio, game::slots::WinRatio(draw.type));
        EXPECT_NE(report.detail.find("Coins:" + std::to_string(win) + ";"), std::string::npos) << report.detail;
        EXPECT_TRUE(Shown("Machine/ResultPanel"));
        EXPECT_EQ(slots->resultText->text, draw.type == WinType::Loss ? std::string("You Lost!")
                                                                      : "Jackpot!\nYou Won <color=#FFB700>" +
                                                                            std::to_string(win) + " Coins</color>");
        EXPECT_EQ(Shown("Machine/Congratulation"), draw.type != WinType::Loss);
        EXPECT_EQ(slots->currentBetCoins, 0);
    }
    // Every kind of outcome came up at least once over these pulls.
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(SlotsMachine, TheHighRollerPaysGemsToWinDouble) {
    const int gems = stats->gems();
    SlotsMiniGameManager* slots = OpenSlots("HighRoller");
    ASSERT_NE(slots, nullptr);
    EXPECT_EQ(stats->gems(), gems - 25);
    EXPECT_EQ(slots->rewardMultiplier(), 2);
    EXPECT_TRUE(Shown("Machine/HighRoller"));
    for (int pull = 0; pull < 6; ++pull) {
        const int before = Coins();
        Button("Machine/Controls/Bets/1");
        PullToTheEnd(slots);
        EXPECT_EQ(Coins(), before - 100 + game::slots::WinCoins(slots->lastDraw().type, 100, 2));
    }
    EXPECT_EQ(stats->gems(), gems - 25);
}

TEST_F(SlotsMachine, TheStakeHoldsStillWhileAPullRunsAndCloseGivesBackWhatIsStaked) {
    SlotsMiniGameManager* slots = OpenSlots();
    ASSERT_NE(slots, nullptr);
    const int start = Coins();
    Button("Machine/Controls/Bets/1");
    Button("LeverHolder/roll");
    Play(0.5);
    ASSERT_TRUE(slots->isSpinning);
    for (const char* name : {"Machine/Controls/reset", "Machine/Controls/add", "Machine/Controls/max"}) {
        EXPECT_FALSE(Find(kScreen + name)->GetComponent<engine::Button>()->interactable) << name;
        slots->OnSpecialButtonsClicked(std::string(name).substr(std::string("Machine/Controls/").size()));
    }
    slots->OnButtonPressed(Find(kScreen + "Machine/Controls/Bets/0"));
    EXPECT_EQ(slots->currentBetCoins, 100);
    EXPECT_EQ(Coins(), start - 100);
    // Leaving in the middle of a pull: the stake comes back and nothing is reported.
    Button("close");
    world->Step(1.0f / 60);
    EXPECT_EQ(Coins(), start);
    EXPECT_EQ(world->FindObjectOfType<SlotsMiniGameManager>(), nullptr);
    EXPECT_NE(Find("Casino/CasinoLobbySubMenu"), nullptr);
    Play(4);
    EXPECT_EQ(report.count, 0);
}

TEST_F(SlotsMachine, ResetAfterAPullGivesBackTheNewStakeOnly) {
    SlotsMiniGameManager* slots = OpenSlots();
    ASSERT_NE(slots, nullptr);
    Button("Machine/Controls/Bets/1");
    PullToTheEnd(slots);
    const int after = Coins();
    Button("Machine/Controls/Bets/0");
    EXPECT_EQ(Coins(), after - 50);
    Button("Machine/Controls/reset");
    EXPECT_EQ(Coins(), after);
    // The lobby, then out: the pulls reported already are all that is paid.
    Button("close");
    world->Step(1.0f / 60);
    Click("Casino/CasinoLobbySubMenu/Card/Close");
    world->Step(1.0f / 60);
    EXPECT_EQ(world->FindObjectOfType<game::ActivityMenuSystem>(), nullptr);
    EXPECT_EQ(report.count, 1);
    EXPECT_EQ(Coins(), after);
}

}  // namespace
