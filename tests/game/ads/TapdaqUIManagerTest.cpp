// The cross-promotion panels' manager: the SDK start-up and the timed first loads, the overall
// panel following the mode, and the panel buttons.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/TapdaqManager.h"
#include "game/ads/TapdaqUIManager.h"
#include "tests/game/ads/AdsFixture.h"

namespace {
using game::AdSizes;
using game::AdTypes;
using game::GameState;
using game::TapdaqManager;
using game::TapdaqUIManager;
using Strings = std::vector<std::string>;

// Runs the panels' manager together with an ad manager in one simulated world. SetUp gives it two
// inactive panels, each with an image. Once time runs, the manager starts the SDK and requests its
// first ads on a timetable. The tests therefore either step through that timetable, play past its
// end so that the pictures are cached, or stop at 0.1 s, when the SDK is up but no timed load has
// begun, and call the methods by hand.
class TapdaqUIManagerTest : public ads_test::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        engine::BuildScope scope(*world);
        tapdaq = Spawn<TapdaqManager>("TapdaqManager");
        ui = Spawn<TapdaqUIManager>("CrossPromotion");
        // Each tuple holds the addresses of two fields of the manager, so writing through panel
        // and image fills those fields in.
        for (auto [name, panel, image] : {std::tuple{"OverallPanel", &ui->overallPanel, &ui->overallImage},
                                          std::tuple{"CategoryPanel", &ui->categoryPanel, &ui->categoryImage}}) {
            engine::GameObject* go = engine::CreateUiObject(*world, name, ui->transform());
            *image = go->AddComponent<engine::Image>();
            // Both panels start hidden, so a panel found active later was shown by the manager.
            go->SetActive(false);
            *panel = go;
        }
    }
    TapdaqManager* tapdaq = nullptr;
    TapdaqUIManager* ui = nullptr;
};

TEST_F(TapdaqUIManagerTest, StartUpInitialisesTheSdkThenLoadsOverallRewardedAndCategoryInTurn) {
    // The checks fall at running totals of 0.1, 1.9, 2.1, 5.0, 5.2, 7.2 and 7.8 s. The overall
    // request thus has to come between 1.9 and 2.1 s, and the rewarded one between 5.0 and 5.2 s.
    // Changing one Play shifts all the later checks.
    Play(0.1);
    EXPECT_EQ(Events(), (Strings{"Tapdaq:Init", "Tapdaq:Initialized"}));
    EXPECT_TRUE(log.Contains("QZ >> Initialize Tapdaq"));
    EXPECT_TRUE(log.Contains("QZ >> Tapdaq Initialized"));
    Play(1.8);
    EXPECT_TRUE(Events().empty()) << "nothing before two seconds";
    Play(0.2);
    EXPECT_EQ(Events(), Strings{"Tapdaq:Overall:Request"});
    Play(2.9);
    EXPECT_EQ(Events(), Strings{"Tapdaq:Overall:Loaded"});
    Play(0.2);
    EXPECT_EQ(Events(), Strings{"Tapdaq:rAd:Request"});
    Play(2.0);
    EXPECT_EQ(Events(), (Strings{"Tapdaq:rAd:Loaded", "Tapdaq:Category:Request"}));
    Play(0.6);
    EXPECT_EQ(Events(), Strings{"Tapdaq:Category:Loaded"});
    EXPECT_TRUE(tapdaq->IsCPLoaded(AdTypes::CPOverAll, AdSizes::Large));
    EXPECT_TRUE(tapdaq->IsCPLoaded(AdTypes::CPCategory, AdSizes::Large));
    EXPECT_TRUE(tapdaq->IsRewardedAdLoaded);
    EXPECT_TRUE(log.Contains("QZ >> CP Available: CPCategory Size:Large"));
}

TEST_F(TapdaqUIManagerTest, TheOverallPanelShowsInTheMainMenuOnly) {
    // The timetable test finds the last picture loaded at 7.8 s, so 8 s is enough.
    Play(8);  // the pictures are in
    gameManager->SetGameState(GameState::MAINMENU);
    EXPECT_TRUE(ui->overallPanel->activeSelf());
    EXPECT_FALSE(ui->HiddenOverall);
    EXPECT_EQ(ui->overallImage->sprite, TapdaqManager::overallCPLarge);
    gameManager->SetGameState(GameState::SETTINGS);
    EXPECT_FALSE(ui->overallPanel->activeSelf());
    EXPECT_TRUE(ui->HiddenOverall);
    EXPECT_FALSE(ui->categoryPanel->activeSelf()) << "the category panel does not follow the mode";
}

TEST_F(TapdaqUIManagerTest, CancelHidesOnlyAShownCategoryPanel) {
    // Too early for any timed load, so both panels have to open without a cached picture.
    Play(0.1);
    ui->ShowOverAll();
    ui->ShowCategory();
    ui->CancelCategory();
    EXPECT_FALSE(ui->categoryPanel->activeSelf());
    EXPECT_TRUE(ui->HiddenCategory);
    EXPECT_TRUE(ui->overallPanel->activeSelf());
    // Hiding a hidden category panel changes nothing, even a flag set by hand.
    ui->HiddenCategory = false;
    // The guard goes by the panel's active state and not by the flag. If it trusted the flag,
    // which now says shown, this call would turn it back to true.
    ui->HideCategory();
    EXPECT_FALSE(ui->HiddenCategory);
}

TEST_F(TapdaqUIManagerTest, RequestsAskOnlyForWhatIsNotLoaded) {
    // Brings the SDK up. The test ends at 0.7 s, well before the first timed load at about 2 s, so
    // its events come only from the calls below.
    Play(0.1);
    Events();
    ui->LoadInterstitialAd();
    ui->RequestRewardedAd();
    Play(0.6);
    EXPECT_EQ(Events(),
              (Strings{"Tapdaq:iAd:Request", "Tapdaq:rAd:Request", "Tapdaq:iAd:Loaded", "Tapdaq:rAd:Loaded"}));
    ui->LoadInterstitialAd();
    ui->RequestRewardedAd();
    EXPECT_TRUE(Events().empty());
}

}  // namespace
