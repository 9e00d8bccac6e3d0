// Jobs: the rows and their locks, the badge that counts rows a player can start, costs taken at
// the start, success and failure through the job's match-3 level, and the paying overlay.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "tests/game/minigames/Match3Driver.h"
#include "tests/support/game/PlayLoopFixture.h"

namespace {
using game::GameState;
using playloop_test::AddJob;

// Each test begins in GAMEPLAY with the same three rows, and the amounts asserted below come from
// the AddJob calls in SetUp. WinLevel and LoseLevel expect an open level whose goals popup is
// already showing, so a test must first start a job and play out the loading overlay.
class JobsTest : public playloop_test::PlayLoopTest {
protected:
    void SetUp() override {
        PlayLoopTest::SetUp();
        // Baker: reward 60, energy 5, health 1; Florist: energy 0, level 2; Chef: level 8.
        engine::Screen::SetSize(1280, 720);
        StartGame(AddJob(1, "Baker", 60, 5, 1, 0, 1) + AddJob(2, "Florist", 80, 0, 0, 1, 2) +
                  AddJob(3, "Chef", 420, 12, 2, 3, 8));
        gm->SetGameState(GameState::GAMEPLAY);
    }
    game::JobContainer* RowOf(const std::string& type) { return jobsUi->FindRow(type); }
    game::GameScene* Game() { return match3_driver::Scene(); }
    // From the open level's goals popup to its win (or its loss) and the end control's press.
    void WinLevel() {
        // A failed ASSERT here returns from this helper only; the calling test carries on with its
        // own checks.
        ASSERT_TRUE(match3_driver::Press(*world, "LevelGoalsPopup/Card/Play"));
        match3_driver::MeetGoals(*Game());
        // MeetGoals only writes the counters. The win is noticed when CheckEndGame compares them
        // with the goals, so the two calls must stay in this order.
        Game()->CheckEndGame();
        Play(10);
        ASSERT_TRUE(match3_driver::Press(*world, "WinPopup/Card/Collect"));
    }
    void LoseLevel() {
        ASSERT_TRUE(match3_driver::Press(*world, "LevelGoalsPopup/Card/Play"));
        // With no other popup up, the pause press opens the settings popup that holds Quit. The
        // goals popup must be closed first, because the pause button does nothing while it is
        // showing.
        Game()->OnPauseButtonPressed();
        ASSERT_TRUE(match3_driver::Press(*world, "InGameSettingsPopup/Card/Quit"));
    }
};

TEST_F(JobsTest, RowsAreListedByLevelWithLocksAndCosts) {
    ASSERT_EQ(jobsUi->jobContainers.size(), 3u);
    game::JobContainer* baker = RowOf("Baker");
    game::JobContainer* florist = RowOf("Florist");
    game::JobContainer* chef = RowOf("Chef");
    ASSERT_TRUE(baker && florist && chef);
    EXPECT_EQ(baker->gameObject()->name, "Baker");
    EXPECT_EQ(baker->energyText->text, "-5");
    EXPECT_EQ(baker->rewardText->text, "+60");
    // The parent is checked rather than the text, because an entry with nothing to show is
    // switched off as a whole. Baker hides its happiness entry and Florist, with energy 0, its
    // energy entry.
    EXPECT_FALSE(baker->happinessText->transform()->parent()->gameObject()->activeSelf());
    EXPECT_FALSE(florist->energyText->transform()->parent()->gameObject()->activeSelf());
    EXPECT_TRUE(florist->rewardText->transform()->parent()->gameObject()->activeSelf());
    EXPECT_TRUE(chef->lockedImage->activeSelf());
    EXPECT_FALSE(chef->startButton->interactable);
    EXPECT_EQ(chef->unlockText->text, "Requires Level 8 to unlock");
    // Level 1: Baker only.
    EXPECT_EQ(jobsUi->GetActiveJobsCount(), 1);
}

TEST_F(JobsTest, SuccessPaysStarsTimesRewardCountsAndRestsTheRow) {
    const int energy = stats->energy(), health = stats->health, coins = stats->coins();
    RowOf("Baker")->startButton->Press();
    EXPECT_EQ(stats->energy(), energy - 5);
    EXPECT_EQ(stats->health, health - 1);
    EXPECT_EQ(gm->currentState, GameState::MATCH3GAME);
    game::GameScene* game = Game();
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->gameObject()->activeSelf());  // behind the loading overlay
    // 2.1 s is enough for the puzzle to become active. The further 0.2 s brings the wait to 2.3 s,
    // the time the other tests allow before they press Play in the goals popup.
    Play(2.1);
    EXPECT_TRUE(game->gameObject()->activeSelf());
    Play(0.2);

    WinLevel();
    // The stars are read before the next Play call, since the puzzle closes during it and the
    // pointer must not be used after that.
    const int stars = game->earnedStars;
    EXPECT_GE(stars, 1);
    EXPECT_TRUE(log.Contains("Job 1 Completed!"));
    EXPECT_TRUE(log.Contains("JobComplete : 1"));
    EXPECT_EQ(Saved("SELECT CompletionCount FROM Jobs WHERE Id = 1"), "1");
    EXPECT_FALSE(RowOf("Baker")->gameObject()->activeSelf());
    EXPECT_EQ(jobsUi->GetActiveJobsCount(), 0);
    Play(2.3);  // the paying overlay closes, and the puzzle with it
    EXPECT_EQ(gm->currentState, GameState::GAMEPLAY);
    // Starting took energy and health but no coins, so the whole difference is pay: 2 stars at
    // reward 60 would add 120.
    EXPECT_EQ(stats->coins(), coins + stars * 60);
    Play(3);
    EXPECT_TRUE(RowOf("Baker")->gameObject()->activeSelf());
    EXPECT_EQ(jobsUi->GetActiveJobsCount(), 1);
}

TEST_F(JobsTest, LevelNumberFollowsTheCompletions) {
    for (int i = 0; i < 3; ++i) {
        // OnStartClicked calls the row's handler directly, without going through the button.
        RowOf("Baker")->OnStartClicked();
        Play(2.3);
        WinLevel();
        Play(2.5);
    }
    RowOf("Baker")->OnStartClicked();
    // The level is one more than the completions, so three wins make the fourth start ask for
    // level 4.
    EXPECT_EQ(launcher->levelNo, 4);
}

TEST_F(JobsTest, FailureKeepsTheCountAndTheCostsAndPaysNothing) {
    const int energy = stats->energy(), coins = stats->coins();
    RowOf("Baker")->startButton->Press();
    Play(2.3);
    LoseLevel();
    Play(2.5);
    EXPECT_TRUE(log.Contains("Job 1 Failed!"));
    EXPECT_EQ(Saved("SELECT CompletionCount FROM Jobs WHERE Id = 1"), "0");
    EXPECT_EQ(stats->energy(), energy - 5);
    EXPECT_EQ(stats->coins(), coins);
    // Unlike a success, a loss leaves the row showing, and the 5 energy taken at the start is not
    // given back.
    EXPECT_TRUE(RowOf("Baker")->gameObject()->activeSelf());
}

// The busy player blocks the launch, but the press has already cost its 5 energy. No puzzle is
// created, so Game() returns null.
TEST_F(JobsTest, CostsAreTakenEvenWhenTheJobCannotStart) {
    player->SetPlayerBusy(true);
    const int energy = stats->energy();
    RowOf("Baker")->OnStartClicked();
    EXPECT_TRUE(log.Contains("Player Is Busy"));
    EXPECT_EQ(stats->energy(), energy - 5);
    EXPECT_EQ(Game(), nullptr);
}

TEST_F(JobsTest, RebuildShowsARestingRowAgain) {
    // Completing the row directly puts it to rest without a level being played. No time passes
    // before the rebuild, so it is the rebuild that brings the row back and not the end of its
    // rest.
    RowOf("Baker")->OnJobCompleted();
    EXPECT_EQ(jobsUi->GetActiveJobsCount(), 0);
    jobsUi->InstantiateUpdateJobContainers();
    EXPECT_EQ(jobsUi->GetActiveJobsCount(), 1);
}

}  // namespace
