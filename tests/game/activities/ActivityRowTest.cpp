// The activity row: how it shows an activity, when it refuses to start, how a result becomes
// amounts (its own amounts where the detail gives 0, stats scaled and rounded down) and what it
// pays.
#include <gtest/gtest.h>

#include "tests/support/game/PlayLoopFixture.h"

namespace {
using game::ActivityType;
using game::GameState;
using playloop_test::AddRow;
using playloop_test::Row;

// Checks one row widget from display to payment: what it shows of an activity, the conditions it
// tests before starting, and how it turns a result string and a multiplier into amounts. GetDetail
// only works the amounts out, while OnActivityCompletion also rounds them, pays them into the
// player's stats and saves the count. StartActivity tests the busy flag and the energy before it
// spends anything and passes the activity to the launcher. The tests reach a row through Show,
// because a widget holds an activity only while its category is on the panel.
class ActivityRowTest : public playloop_test::PlayLoopTest {
protected:
    // Returns null when the category has no row of that name, so a test should check the result
    // before using it.
    game::ActivityContainer* Show(ActivityType type, const std::string& name) {
        catalogue->ShowTasksPanel(type, true);
        return RowOf(name);
    }
};

// A stat that is missing, 0 or not a number in the detail falls back to the activity's own amount,
// then health, happiness and family are multiplied. With 0.5, health 0 becomes 4 x 0.5 = 2 and
// happiness 7 becomes 3.5. Coins and XP have no fallback and are not scaled, so 25 and 30 stay
// whole. A negative value such as Family:-2 counts as given.
TEST_F(ActivityRowTest, DetailBecomesAmounts) {
    // Activity with health 4, happiness 2, family 3.
    StartGame(AddRow({1, "Tidy up the house", 2, 1, 0, 0, 0, 5, 4, 2, 3}));
    game::ActivityContainer* row = Show(ActivityType::Family, "Tidy up the house");
    ASSERT_NE(row, nullptr);
    struct Case {
        std::string detail;
        float multiplier;
        float health, happiness, family, coins, xp;
    };
    const Case cases[] = {
        {"Health:0;Happiness:7;Family:0;Coins:25;XP:30", 1.0f, 4, 7, 3, 25, 30},
        {"Health:0;Happiness:7;Family:0;Coins:25;XP:30", 0.5f, 2, 3.5f, 1.5f, 25, 30},
        {"", 1.0f, 4, 2, 3, 0, 0},
        {"Bogus:9;Health:x;Family:-2", 1.0f, 4, 2, -2, 0, 0},
        {"Health:6", -0.5f, -3, -1, -1.5f, 0, 0},
    };
    for (const Case& c : cases) {
        // Everything starts at -1, so coins or XP left unwritten would fail, as each case expects
        // 0 or more for them.
        float coins = -1, family = -1, health = -1, happiness = -1, xp = -1;
        // The outputs are ordered coins, family, health, happiness, XP, unlike the fields of Case.
        // All are floats, so swapping two would compile without complaint.
        row->GetDetail(c.detail, c.multiplier, coins, family, health, happiness, xp);
        EXPECT_FLOAT_EQ(health, c.health) << c.detail << " x" << c.multiplier;
        EXPECT_FLOAT_EQ(happiness, c.happiness) << c.detail;
        EXPECT_FLOAT_EQ(family, c.family) << c.detail;
        EXPECT_FLOAT_EQ(coins, c.coins) << c.detail;
        EXPECT_FLOAT_EQ(xp, c.xp) << c.detail;
    }
}

// Each stat is rounded down after scaling by 0.5: health 5 gives 2.5 and pays 2, happiness 7 gives
// 3.5 and pays 3, and family 3 gives 1.5 and pays 1. Member 1 sends the family amount to the son.
TEST_F(ActivityRowTest, PaysRoundedDownAmountsToTheNamedRelation) {
    StartGame(AddRow({1, "Tidy up the house", 2, 1, 0, 0, 0, 5, 5, 2, 3, /*member*/ 1}));
    stats->IncreaseDecreaseHealth(-20);
    stats->IncreaseDecreaseHappiness(-20);
    stats->IncreaseDecreaseFamilyRelationShip(game::PlayerStatsManager::FamilyRelationshipType::Son, -10);
    const int health = stats->health, happiness = stats->happiness, son = stats->sonRelation();
    const int coins = stats->coins(), xp = stats->xp();
    game::ActivityContainer* row = Show(ActivityType::Family, "Tidy up the house");

    row->OnActivityCompletion(0.5f, "Health:0;Happiness:7;Family:0;Coins:25;XP:30");
    EXPECT_EQ(stats->health, health + 2);
    EXPECT_EQ(stats->happiness, happiness + 3);
    EXPECT_EQ(stats->sonRelation(), son + 1);
    EXPECT_EQ(stats->coins(), coins + 25);
    EXPECT_EQ(stats->xp(), xp + 30);

    // A negative multiplier takes stats away, rounding away from zero: 5 x -0.5 = -2.5 -> -3.
    row->OnActivityCompletion(-0.5f, "");
    // The first completion's 2 is still included, so the health ends 1 below where it began.
    EXPECT_EQ(stats->health, health + 2 - 3);
    // Both calls are counted, so a completion that takes stats away still counts as one.
    EXPECT_EQ(Saved("SELECT CompletionCount FROM Activities WHERE Id = 1"), "2");
}

// An amount of 0 is not written as a zero: the whole entry is hidden by switching off the text's
// parent, which is why the checks look there. Cost is shown with a minus and rewards with a plus.
// A row above the player's level is still listed, but its button is off and it names the level it
// needs.
TEST_F(ActivityRowTest, ShowsCostRewardsColourLockAndBadge) {
    StartGame(AddRow({1, "Read a novel", 0, 1, 0, 0, 0, 3, 0, 4, 0, 0, 0, /*video*/ 1}) +
              AddRow({2, "Casino", 0, 3, 10, 0, 0, 0, 0, 5, 0}));
    catalogue->ShowTasksPanel(ActivityType::Happiness, true);
    game::ActivityContainer* open = RowOf("Read a novel");
    game::ActivityContainer* locked = RowOf("Casino");
    ASSERT_TRUE(open && locked);
    EXPECT_EQ(open->headingText->color, engine::Color(1.0f, 124 / 255.0f, 0, 1));
    EXPECT_EQ(open->energyText->text, "-3");
    EXPECT_EQ(open->happinessText->text, "+4");
    EXPECT_FALSE(open->healthText->transform()->parent()->gameObject()->activeSelf());
    EXPECT_FALSE(open->familyText->transform()->parent()->gameObject()->activeSelf());
    EXPECT_TRUE(open->videoIcon->activeSelf());
    EXPECT_TRUE(open->startTaskButton->interactable);
    EXPECT_FALSE(open->lockedImage->activeSelf());

    EXPECT_FALSE(locked->energyText->transform()->parent()->gameObject()->activeSelf());  // costs nothing
    EXPECT_FALSE(locked->videoIcon->activeSelf());
    EXPECT_FALSE(locked->startTaskButton->interactable);
    EXPECT_TRUE(locked->lockedImage->activeSelf());
    EXPECT_EQ(locked->unlockText->text, "Requires Level 3 to unlock");
}

// The busy check comes first and spends nothing. Next comes the energy check, which sends a player
// who cannot pay to IMPROVEENERGY, again without spending. Only a start that passes both takes the
// cost.
TEST_F(ActivityRowTest, StartIsRefusedWhileBusyAndSendsShortEnergyToTheOffer) {
    StartGame(AddRow({1, "Tidy up the house", 2, 1, 0, 0, 0, 5, 0, 1, 4}));
    game::ActivityContainer* row = Show(ActivityType::Family, "Tidy up the house");

    player->SetPlayerBusy(true);
    const int energy = stats->energy();
    row->StartActivity();
    EXPECT_EQ(stats->energy(), energy);
    EXPECT_TRUE(log.Contains("Player Is Busy"));
    player->SetPlayerBusy(false);

    // Brings the energy to exactly 4 whatever it was, one short of the cost of 5; from 50, for
    // example, the change is -46.
    stats->IncreaseDecreaseEnergy(-(stats->energy() - 4));
    row->StartActivity();
    EXPECT_EQ(gm->currentState, GameState::IMPROVEENERGY);
    EXPECT_EQ(stats->energy(), 4);

    // Exactly enough is enough, and leaves nothing.
    stats->IncreaseDecreaseEnergy(1);
    // The state is still IMPROVEENERGY from the refused start, and the row starts all the same, so
    // only the busy flag and the energy decide here.
    row->StartActivity();
    EXPECT_EQ(stats->energy(), 0);
    EXPECT_EQ(launcher->currentActivityId, 1);
    EXPECT_TRUE(log.Contains("FB:Family:Tidyupthehouse:Start"));
    EXPECT_TRUE(log.Contains("Activity 0 Started!"));
}

}  // namespace
