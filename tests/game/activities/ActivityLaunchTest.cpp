// The launcher: matching an activity to its action entry, the delayed completion, the
// activity-complete menu and what it pays, cancellation, the rate-us rule, and jobs.
#include <gtest/gtest.h>

#include "tests/support/game/PlayLoopFixture.h"

namespace {
using game::ActivityType;
using game::GameState;
using playloop_test::AddEvent;
using playloop_test::AddJob;
using playloop_test::AddRow;
using playloop_test::Row;

// Drives the launcher through the real start button and checks what an activity or job leaves
// behind: energy, stats, saved counts, the busy flag, the popup and the game state. Start puts a
// row's category on the panel and presses its button, which spends the energy and hands the
// activity to the launcher. A house action then finishes after a delay and opens the complete
// popup, and Collect closes that popup to pay the reward. Tests that need no popup call the
// launcher's completion methods themselves, where the last argument of OnActionComplete decides
// between paying and cancelling.
class ActivityLaunchTest : public playloop_test::PlayLoopTest {
protected:
    // Starts an activity from its row, as a tap on its start button does.
    game::ActivityContainer* Start(ActivityType type, const std::string& name) {
        // The panel must show the category first, because RowOf finds a row among the widgets the
        // panel has just filled.
        catalogue->ShowTasksPanel(type, true);
        game::ActivityContainer* row = RowOf(name);
        // An ASSERT macro can only be used in a function returning void. This one returns the row,
        // so it uses EXPECT and guards the press against null by hand.
        EXPECT_NE(row, nullptr) << name;
        if (row) row->startTaskButton->Press();
        return row;
    }
    // Closes the open activity-complete popup as its Collect button does.
    void Collect() {
        game::ActivityDetailPopup* popup = OpenPopup();
        // A failed ASSERT leaves only this helper, not the calling test, so the caller's later
        // checks still run without a popup having been closed.
        ASSERT_NE(popup, nullptr);
        popup->closeButton->Press();
        // One frame is stepped after the press, so work the close leaves for the next frame is
        // done before the caller looks at the stats.
        world->Step(1.0f / 60);
    }
};

// Follows one house activity from the button to the saved count. Energy goes at the start, while
// happiness, family and XP arrive only after Collect. The family amount goes in full to both
// grandparents, 4 each, not split between them.
TEST_F(ActivityLaunchTest, HouseActivityRoadPaysAndCountsIt) {
    // "Tidy up the house": Energy 5, Happiness 1, Family 4 to the grandparents.
    StartGame(AddRow({1, "Tidy up the house", 2, 1, 10, 0, 0, 5, 0, 1, 4, 2}));
    // The stats are lowered before the starting values are read, so that an upper limit on a stat
    // could not swallow part of the reward.
    stats->IncreaseDecreaseHappiness(-10);
    stats->IncreaseDecreaseFamilyRelationShip(game::PlayerStatsManager::FamilyRelationshipType::GrandpaGrandma, -5);
    const int energy = stats->energy(), happiness = stats->happiness, grandpa = stats->grandpaRelation(),
              grandma = stats->grandmaRelation(), coins = stats->coins(), xp = stats->xp();

    Start(ActivityType::Family, "Tidy up the house");
    EXPECT_EQ(stats->energy(), energy - 5);
    EXPECT_TRUE(game::IsPlayerBusy());
    // 0.4 s is short of the 0.5 s delay and the following 0.2 s carries the total to 0.6 s, so the
    // popup must appear between the two checks.
    Play(0.4);
    EXPECT_EQ(OpenPopup(), nullptr);  // the unacted action completes after 0.5 s
    Play(0.2);
    game::ActivityDetailPopup* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    // The XP is drawn from 25 to 35, so the test reads the drawn value while the popup is open and
    // later compares the payment with it.
    const int drawn = popup->completionData()->XP;
    EXPECT_GE(drawn, 25);
    EXPECT_LT(drawn, 36);

    Collect();
    EXPECT_FALSE(game::IsPlayerBusy());
    EXPECT_EQ(stats->happiness, happiness + 1);
    EXPECT_EQ(stats->grandpaRelation(), grandpa + 4);
    EXPECT_EQ(stats->grandmaRelation(), grandma + 4);
    EXPECT_EQ(stats->coins(), coins);
    // Gaining a level takes 100 off the XP shown, so the total is rebuilt from the level, which
    // must be 1 at the start. For example, 80 XP plus a draw of 30 gives level 2 with 10 XP, and
    // 10 + 100 equals 80 + 30.
    EXPECT_EQ(stats->xp() + 100 * (stats->level() - 1), xp + drawn);
    EXPECT_EQ(Saved("SELECT CompletionCount FROM Activities WHERE Id = 1"), "1");
    EXPECT_FALSE(log.Contains("Activity Cancelled"));  // the popup reports once
    Play(0.1);
    EXPECT_EQ(OpenPopup(), nullptr);
    EXPECT_EQ(gm->currentState, GameState::GAMEPLAY);
}

// Names are matched without regard to case, so the upper-case row still finds its entry. An
// activity with no entry logs an error and leaves the player free, but the row has already taken
// its energy by the time the launcher looks for the entry.
TEST_F(ActivityLaunchTest, EntryIsFoundWhateverTheLetterCase) {
    StartGame(AddRow({1, "TIDY UP THE HOUSE", 2}) + AddRow({2, "Sweep the moon", 2, 1, 5}));
    Start(ActivityType::Family, "TIDY UP THE HOUSE");
    EXPECT_TRUE(game::IsPlayerBusy());
    Play(0.6);
    Collect();

    const int energy = stats->energy();
    Start(ActivityType::Family, "Sweep the moon");
    EXPECT_TRUE(log.Contains("Activity Not Found : Sweep the moon", engine::LogLevel::Error));
    EXPECT_EQ(stats->energy(), energy - 5);  // spent all the same
    EXPECT_FALSE(game::IsPlayerBusy());
}

// A new schedule replaces the pending one. The start is due at 0.5 s, but the next call moves that
// to 1.0 s, so nothing shows at 0.7 s. The last call moves it to 1.2 s, and the popup is there at
// 1.3 s. The final 2 s show that neither replaced schedule fires later.
TEST_F(ActivityLaunchTest, OnlyTheLastCompletionScheduleCounts) {
    StartGame(AddRow({1, "Tidy up the house", 2}));
    Start(ActivityType::Family, "Tidy up the house");
    launcher->MarkActivityComplete(1.0f);
    Play(0.7);
    EXPECT_EQ(OpenPopup(), nullptr);
    launcher->MarkActivityComplete(0.5f);
    Play(0.6);
    EXPECT_EQ(world->FindObjectsOfType<game::ActivityDetailPopup>().size(), 1u);
    Play(2);
    EXPECT_EQ(world->FindObjectsOfType<game::ActivityDetailPopup>().size(), 1u);
}

TEST_F(ActivityLaunchTest, WithoutACompleteMenuTheBaseStatsArePaidAndNoCoinsOrXp) {
    StartGame(AddRow({1, "Tidy up the house", 2, 1, 0, 0, 0, 5, 2, 3, 4, 0}));
    // No resource has this path, so the completion cannot open a popup and pays the row's own
    // amounts at once: health 2 and happiness 3. Coins and XP come from the popup's result and so
    // stay unchanged.
    launcher->activityCompletePath = "ActivityMenusSystem/Missing";
    stats->IncreaseDecreaseHealth(-10);
    stats->IncreaseDecreaseHappiness(-10);
    const int health = stats->health, happiness = stats->happiness, coins = stats->coins(), xp = stats->xp();
    Start(ActivityType::Family, "Tidy up the house");
    Play(0.6);
    EXPECT_EQ(stats->health, health + 2);
    EXPECT_EQ(stats->happiness, happiness + 3);
    EXPECT_EQ(stats->coins(), coins);
    EXPECT_EQ(stats->xp(), xp);
    EXPECT_FALSE(game::IsPlayerBusy());
}

TEST_F(ActivityLaunchTest, CancelledEventActivityPaysNothingAndFreesTheCountdown) {
    StartGame(AddRow({1, "Serve the tea", 2, 1, 0, 1, 0, 3, 0, 1, 4}) + AddEvent(1, "Make tea", 1, 3));
    // The event has to fire before the start, since an event activity is not listed until then and
    // its row could not be found.
    events->FireTimeBasedEvent(0);
    game::EventContainer* card = cards->LiveCards().at(0);
    Start(ActivityType::Family, "Serve the tea");
    EXPECT_TRUE(card->isHappening);
    const int happiness = stats->happiness;
    // With true as the last argument the completion is a cancellation: it pays nothing, leaves the
    // saved count at 0 and clears the card's isHappening flag, which the start had set.
    launcher->OnActionComplete(1, "", true);
    EXPECT_FALSE(card->isHappening);
    EXPECT_EQ(stats->happiness, happiness);
    EXPECT_TRUE(log.Contains("Activity Cancelled: Serve the tea"));
    EXPECT_EQ(Saved("SELECT CompletionCount FROM Activities WHERE Id = 1"), "0");
}

// The menu's resource does not exist, so no game will ever report back to end the activity. The
// launcher therefore has to cancel it on the spot, or the player would stay busy and could start
// nothing else.
TEST_F(ActivityLaunchTest, MenuActivityWithoutItsGameIsCancelledRatherThanLeftBusy) {
    StartGame(AddRow({1, "Meditate", 1, 1, 0, 0, 0, 4, 5, 2}));
    Start(ActivityType::Health, "Meditate");
    EXPECT_TRUE(log.Contains("MiniGame Not Found : ActivityMenusSystem/Meditation", engine::LogLevel::Error));
    EXPECT_FALSE(game::IsPlayerBusy());
}

TEST_F(ActivityLaunchTest, RateUsComesAtEveryFourthCountedCompletionButNeverForTheCasino) {
    StartGame(AddRow({1, "Tidy up the house", 2}) + AddRow({2, "Casino", 0}));
    game::UserPrefs::showRateUs = true;
    // Starts and completes one activity with no time played in between, so the delayed completion
    // never fires and each call counts once. It returns whether the rate-us state was entered.
    auto complete = [&](int id, const char* name, ActivityType type) {
        Start(type, name);
        (void)id;
        launcher->OnActionComplete(1, "", false);
        return gm->currentState == GameState::ENJOYING;
    };
    std::vector<bool> asked;
    for (int i = 0; i < 8; ++i) {
        asked.push_back(complete(1, "Tidy up the house", ActivityType::Family));
        // The state must go back to GAMEPLAY after a request, or the next call would find ENJOYING
        // still set and report a request that never came.
        if (gm->currentState == GameState::ENJOYING) gm->SetGameState(GameState::GAMEPLAY);
    }
    EXPECT_EQ(asked, (std::vector<bool>{false, false, false, true, false, false, false, true}));
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(complete(2, "Casino", ActivityType::Happiness));
    // The count is 0 after the eighth completion and six Casino runs, so those runs leave nothing
    // behind that would bring the next request early.
    EXPECT_EQ(launcher->feedBackCount, 0);

    // Before the tutorial is over nothing is counted.
    game::UserPrefs::isTutorialFinished = false;
    // Six completions go past the fourth, where a counted run would have asked.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(complete(1, "Tidy up the house", ActivityType::Family));
}

TEST_F(ActivityLaunchTest, JobLevelAndRewardFollowItsCompletionsAndStars) {
    StartGame(AddJob(1, "Baker", 50, 5, 1, 0, 1, 3));
    // A local copy, so changing its JobType below leaves the job in the list as it was.
    game::Jobs baker = jobs->jobsList.at(0);
    launcher->CheckCurrentJob(baker, nullptr, nullptr);
    // Three completions are already recorded, so the job is played at level 3 + 1 = 4.
    EXPECT_EQ(launcher->levelNo, 4);
    EXPECT_EQ(gm->currentState, GameState::MATCH3GAME);
    EXPECT_TRUE(log.Contains("JobStarted : BakerlevelNo4"));

    const int coins = stats->coins();
    // The stars are set by hand in place of a played game. The reward is the job's pay times the
    // stars, 50 x 3 = 150, for the job chosen by CheckCurrentJob, which therefore has to run
    // first.
    launcher->jobStars = 3;
    launcher->AddJobReward();
    EXPECT_EQ(stats->coins(), coins + 150);

    baker.JobType = "Astronaut";
    launcher->CheckCurrentJob(baker, nullptr, nullptr);
    EXPECT_TRUE(log.Contains("Job not Found : Astronaut", engine::LogLevel::Error));
}

}  // namespace
