// The mini-game host and its screens: moving forward and back, cancellation, the record and its
// text, the choice popup (paid, free, lottery tickets), the reward texts, the game-end popup,
// the progress screen's library quotation and the loading overlay's timing.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/activities/ActivityLoading.h"
#include "game/activities/ActivityProgressFillPanel.h"
#include "tests/support/game/PlayLoopFixture.h"

namespace {
using game::ActivityMenuSystem;
using game::GameState;
using game::MiniGameCompletionData;
using game::MiniGameMenu;
using playloop_test::AddRow;

// Drives a mini-game host from its catalogue row to its end by pressing buttons and stepping
// frames, then checks what the host reports. OpenMenu presses the row's start button, finds the
// host and wraps its completion callback, so that a report is stored in the shared report field
// and still reaches the game. PressChoice finds a button by its object's name and runs one frame
// after the press. A test calls StartGame first, because the catalogue and stats pointers used
// here are null until then.
struct Report {
    int count = 0;
    float ratio = 0;
    std::string detail;
    bool canceled = false;
};

class MiniGameHostTest : public playloop_test::PlayLoopTest {
protected:
    // Starts a menu activity by its entry, as the launcher does, and catches the host's report.
    ActivityMenuSystem* OpenMenu(const std::string& activity, game::ActivityType type) {
        // The panel has to be shown first, since RowOf looks for the row object in the panel's
        // content and returns null when it is not there.
        catalogue->ShowTasksPanel(type, true);
        RowOf(activity)->startTaskButton->Press();
        world->Step(1.0f / 60);
        ActivityMenuSystem* host = world->FindObjectOfType<ActivityMenuSystem>();
        if (host) {
            // The host's own callback is copied before it is replaced. Without the forwarding the
            // rewards and the clean-up that hang on the report would not happen in the test.
            const auto forward = host->OnActivityComelete;
            host->OnActivityComelete = [this, forward](float r, const std::string& d, bool c) {
                // The count grows from the previous report, so a host that reports twice shows as
                // 2 and not as a repeated 1.
                report = {report.count + 1, r, d, c};
                if (forward) forward(r, d, c);
            };
        }
        return host;
    }
    game::ActivityDetailPopup* Popup() { return world->FindObjectOfType<game::ActivityDetailPopup>(); }
    void PressChoice(const std::string& name) {
        engine::GameObject* go = world->FindPath(name);
        // A failed ASSERT leaves only this helper. The calling test goes on with its next line.
        ASSERT_NE(go, nullptr) << name;
        go->GetComponent<engine::Button>()->Press();
        world->Step(1.0f / 60);
    }
    Report report;
};

TEST_F(MiniGameHostTest, RecordTextFormCarriesNoEnergy) {
    MiniGameCompletionData record(4, 2, 0, 0, 5, 31);
    // The fifth argument, 5, is the one missing from the text. This constructor also leaves the
    // multiplier at 0, while a default-made record has 1.
    EXPECT_EQ(record.GetDetailString(), "Health:4;Happiness:2;Family:0;Coins:0;XP:31");
    EXPECT_EQ(record.rewardMultiplier, 0);
    EXPECT_EQ(MiniGameCompletionData().rewardMultiplier, 1);
    // Ratios round down and not towards zero: 7 * 0.5 = 3.5 gives 3, and 5 * -0.5 = -2.5 gives -3.
    EXPECT_EQ(MiniGameCompletionData::GetRatioData(7, 0.5f), 3);
    EXPECT_EQ(MiniGameCompletionData::GetRatioData(5, -0.5f), -3);
}

TEST_F(MiniGameHostTest, ForwardBackAndCancelFollowTheScreenTable) {
    StartGame(AddRow({1, "Public library", 0, 1, 0, 0, 0, 6, 1, 6}));
    ActivityMenuSystem* host = OpenMenu("Public library", game::ActivityType::Happiness);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->completionData->selectionDetail, "Public library");
    EXPECT_EQ(Popup()->PopupTitle->text, "PUBLIC LIBRARY");

    // Forward to the reading screen: UseStack points its back target at the shelves.
    PressChoice("History");
    EXPECT_EQ(host->currentMenu, &host->AllMenu[1]);
    EXPECT_EQ(host->AllMenu[1].PreviousState, 0);
    EXPECT_EQ(host->completionData->selectionDetail, "History");
    host->Previous();
    world->Step(1.0f / 60);
    EXPECT_EQ(host->currentMenu, &host->AllMenu[0]);
    EXPECT_EQ(report.count, 0);

    // Back from the shelves (back target -1) cancels with the current record.
    host->Previous();
    EXPECT_EQ(report.count, 1);
    EXPECT_TRUE(report.canceled);
    // Compared before the next step, because the host and its record are gone after that frame.
    EXPECT_EQ(report.detail, host->completionData->GetDetailString());
    world->Step(1.0f / 60);
    EXPECT_EQ(world->FindObjectOfType<ActivityMenuSystem>(), nullptr);
    EXPECT_FALSE(game::IsPlayerBusy());
    EXPECT_EQ(gm->currentState, GameState::GAMEPLAY);
}

TEST_F(MiniGameHostTest, LibraryReadsAQuotationOfTheShelfThenCompletes) {
    StartGame(AddRow({1, "Public library", 0, 1, 0, 0, 0, 6, 1, 6}));
    OpenMenu("Public library", game::ActivityType::Happiness);
    {
        // Science is behind a video; without an ad layer it does not open.
        PressChoice("Science");
        EXPECT_NE(Popup(), nullptr);
    }
    PressChoice("Literature");
    auto* panel = world->FindObjectOfType<game::ActivityProgressFillPanel>();
    ASSERT_NE(panel, nullptr);
    world->Step(1.0f / 60);
    const std::string quote = panel->libraryText->text;
    // Literature is shelf index 1. Either of the two quotations is accepted, so the test does not
    // depend on which one is drawn.
    EXPECT_TRUE(quote == panel->libraryTexts[1][0] || quote == panel->libraryTexts[1][1]) << quote;
    EXPECT_FALSE(panel->detailText->gameObject()->activeSelf());
    Play(1.2);
    EXPECT_NE(panel->progressText->text, "0 %");
    Play(1.4);  // full after 2.5 s, then one more second
    EXPECT_EQ(panel->progressText->text, "100 %");
    // About 2.6 s have passed: the bar is full, but the panel stays until roughly 3.5 s. The next
    // 1.1 s carry the test past that point to the complete popup.
    EXPECT_NE(world->FindObjectOfType<game::ActivityProgressFillPanel>(), nullptr);
    Play(1.1);
    game::ActivityDetailPopup* complete = Popup();
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(complete->type, game::ActivityDetailPopup::PanelType::ActivityComplete);
    complete->closeButton->Press();
    EXPECT_EQ(report.count, 1);
    EXPECT_FALSE(report.canceled);
}

TEST_F(MiniGameHostTest, ForwardFromAScreenWithoutNextEndsWithoutReport) {
    StartGame(AddRow({1, "Public library", 0}));
    ActivityMenuSystem* host = OpenMenu("Public library", game::ActivityType::Happiness);
    host->AllMenu[0].NextState.clear();
    // The state is moved away from GAMEPLAY on purpose. Otherwise the check below would pass even
    // if the host did not restore it.
    gm->SetGameState(GameState::PAUSED);
    host->Next(0);
    world->Step(1.0f / 60);
    EXPECT_EQ(report.count, 0);
    EXPECT_EQ(gm->currentState, GameState::GAMEPLAY);
    EXPECT_EQ(world->FindObjectOfType<ActivityMenuSystem>(), nullptr);
}

TEST_F(MiniGameHostTest, OutOfRangeTargetsStayOnTheScreen) {
    StartGame(AddRow({1, "Public library", 0}));
    ActivityMenuSystem* host = OpenMenu("Public library", game::ActivityType::Happiness);
    host->AllMenu[0].NextState = {7};
    host->Next(0);
    EXPECT_TRUE(log.Contains("Index out of range", engine::LogLevel::Error));
    EXPECT_EQ(host->currentMenu, &host->AllMenu[0]);
    // A back target past the table leaves the screen as it is, unlike -1, which cancels and
    // reports.
    host->AllMenu[0].PreviousState = 9;
    host->Previous();
    EXPECT_EQ(host->currentMenu, &host->AllMenu[0]);
    EXPECT_EQ(report.count, 0);
}

TEST_F(MiniGameHostTest, LotteryTicketTakesItsPriceAndDrawsTheJackpotRule) {
    StartGame(AddRow({1, "Lottery ticket", 0, 1, 0, 0, 0, 2, 0, 3}));
    // Seeds whose first draw from 0..99 wins one ticket (33) or loses it.
    auto seedFor = [](bool win) {
        // Tries seeds upwards until the first draw has the wanted outcome. The search itself seeds
        // and uses the shared generator, so the caller must seed again with the result before the
        // purchase.
        for (std::uint64_t s = 1;; ++s) {
            engine::Random::Seed(s);
            if ((engine::Random::Range(0, 100) == 33) == win) return s;
        }
    };
    for (bool win : {true, false}) {
        report = {};
        // Taken anew in each round, since the second round starts with the coins and happiness the
        // first one left behind.
        const int coins = stats->coins(), happiness = stats->happiness;
        OpenMenu("Lottery ticket", game::ActivityType::Happiness);
        engine::Random::Seed(seedFor(win));
        PressChoice("Buy1Ticket");
        // The result popup reports at once: a lost ticket's price is not charged again, a won
        // ticket's prize is paid with the report.
        ASSERT_EQ(report.count, 1) << win;
        EXPECT_NE(report.detail.find(win ? "Coins:10000;" : "Coins:0;"), std::string::npos) << report.detail;
        // The ratio carries the sign of the outcome: the row's happiness of 3 becomes +3 on a win
        // and -3 on a loss.
        EXPECT_EQ(report.ratio, win ? 1.0f : -1.0f);
        game::ActivityDetailPopup* result = Popup();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->WinPanel->activeSelf(), win);
        EXPECT_EQ(result->LosePanel->activeSelf(), !win);
        // Starting from 1000 coins, a win ends at 1000 - 100 + 10000 = 10900 and a loss at 900.
        EXPECT_EQ(stats->coins(), coins - 100 + (win ? 10000 : 0));
        // Happiness is capped at 50: 49 + 3 ends at 50, not 52.
        EXPECT_EQ(stats->happiness, std::min(50, happiness + (win ? 3 : -3)));
        PressChoice("Collect");
        world->Step(1.0f / 60);
        EXPECT_EQ(world->FindObjectOfType<ActivityMenuSystem>(), nullptr);
        EXPECT_FALSE(game::IsPlayerBusy());
    }
}

TEST_F(MiniGameHostTest, UnaffordableChoiceSpendsNothingAndStays) {
    StartGame(AddRow({1, "Lottery ticket", 0, 1, 0, 0, 0, 2, 0, 3}));
    // Brings the balance to exactly 999 whatever it was: from 1500 the change is -501. That is one
    // coin short of ten times the single ticket's 100.
    stats->IncreaseDecreaseCoins(-(stats->coins() - 999));
    OpenMenu("Lottery ticket", game::ActivityType::Happiness);
    PressChoice("Buy10Ticket");
    EXPECT_EQ(stats->coins(), 999);
    EXPECT_EQ(report.count, 0);
    EXPECT_EQ(Popup()->type, game::ActivityDetailPopup::PanelType::Normal);
}

TEST_F(MiniGameHostTest, CompletePopupShowsNonZeroAmountsAndAlwaysTheEnergy) {
    StartGame(AddRow({1, "Tidy up the house", 2, 1, 0, 0, 0, 0, 4, 0, 0}));
    catalogue->ShowTasksPanel(game::ActivityType::Family, true);
    RowOf("Tidy up the house")->startTaskButton->Press();
    // Outlasts the 0.5 s after which the fixture's replaced house actions complete, so the popup
    // is open by now.
    Play(0.6);
    game::ActivityDetailPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    using Kind = game::ActivityDetailPopup::TextFiledTypes;
    for (const auto& [kind, text] : popup->rewardText) {
        // The amount's parent object is what gets switched on or off, so the text's own active
        // flag would not tell whether it is shown.
        const bool shown = text->transform()->parent()->gameObject()->activeSelf();
        switch (kind) {
            case Kind::Health:
                EXPECT_TRUE(shown);
                EXPECT_EQ(text->text, "+4");
                break;
            // The row gives energy 0, which would hide another amount. Energy stays visible and
            // reads "0" without a plus sign.
            case Kind::Energy:
                EXPECT_TRUE(shown);
                EXPECT_EQ(text->text, "0");
                break;
            case Kind::XP: EXPECT_TRUE(shown); break;
            default: EXPECT_FALSE(shown) << static_cast<int>(kind); break;
        }
    }
}

TEST_F(MiniGameHostTest, LoadingOverlayCompletesAfterTwoSecondsAndClosesAfterTwoPointTwo) {
    StartGame("");
    int completed = 0;
    engine::GameObject* overlay = launcher->InstantiateLoading();
    ASSERT_NE(overlay, nullptr);
    overlay->GetComponent<game::ActivityLoading>()->OnComplete = [&] { ++completed; };
    // The overlay destroys itself, after which the raw pointer must not be used. The Ref turns
    // false instead and can be tested.
    engine::Ref<engine::GameObject> ref(overlay);
    // The three waits add up to 1.95 s, 2.05 s and 2.25 s, one on each side of the completion at 2
    // s and one past the closing at 2.2 s.
    Play(1.95);
    EXPECT_EQ(completed, 0);
    Play(0.1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(ref);
    Play(0.2);
    EXPECT_FALSE(ref);
}

}  // namespace
