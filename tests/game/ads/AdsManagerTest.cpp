// The ad policy: which ad stands in for a rewarded video, the reward broadcast after the close,
// the "no ads" mode, the Amazon build, the activity counter, the alternating cross-promotion and
// the timing event.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsManager.h"
#include "game/ads/TapdaqManager.h"
#include "game/ads/TapdaqUIManager.h"
#include "game/core/Seams.h"
#include "tests/game/ads/AdsFixture.h"

namespace {
using engine::AdKind;
using game::AdsManager;
using game::GameState;
using game::RewardType;
using game::TapdaqManager;
using game::UserPrefs;
using Strings = std::vector<std::string>;

// Plays the ad policy against the simulator and checks which ad appears and who is rewarded. SetUp
// puts the policy and the mediation wrapper on one object, initializes the simulator and enters
// GAMEPLAY. A test then usually loads chosen kinds with Stock, subscribes Listener objects, asks
// for a rewarded video and ends it with CloseAd, after which the reward is broadcast. The derived
// CrossPromotionTest adds the panels for the alternating promotion.
class AdsManagerTest : public ads_test::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        engine::GameObject* go = world->CreateObject("AdsManager");
        ads = go->AddComponent<AdsManager>();
        tapdaq = go->AddComponent<TapdaqManager>();
        InitSdk();
        gameManager->SetGameState(GameState::GAMEPLAY);
    }
    // Loads exactly the kinds asked for (fill 0 for the others, so the fall-back chain stops).
    void Stock(bool rewarded, bool video, bool interstitial) {
        sdk->SetFill(AdKind::RewardedVideo, rewarded);
        sdk->SetFill(AdKind::Video, video);
        sdk->SetFill(AdKind::Interstitial, interstitial);
        if (rewarded) tapdaq->LoadRewardedVideo();
        if (video) tapdaq->LoadVideo();
        if (interstitial) tapdaq->LoadInterstitial();
        // Longer than the simulator's load latency of 0.5 s, so the requested kinds are ready when
        // this returns.
        Play(0.6);
    }
    struct Listener {
        // The subscription holds this object's address, so a Listener must stay where it was made.
        // In the lambda, this->own is needed because plain own would name the constructor's
        // parameter, which is not captured.
        explicit Listener(RewardType own) : own(own) {
            token = AdsManager::rewardUser.Subscribe([this](RewardType t) {
                ++heard;
                if (t == this->own) ++acted;
            });
        }
        // The event is static and outlives the test's objects. Without this it would call into a
        // destroyed Listener at the next reward.
        ~Listener() { AdsManager::rewardUser.Unsubscribe(token); }
        RewardType own;
        engine::EventToken token = 0;
        int heard = 0, acted = 0;
    };

    AdsManager* ads = nullptr;
    TapdaqManager* tapdaq = nullptr;
};

TEST_F(AdsManagerTest, TheFirstAvailableKindStandsInAndItsCloseRewardsTheRequestedKind) {
    struct Case {
        const char* name;
        bool rewarded, video, interstitial;
        AdKind shown;
    };
    // Each case removes the kind that won the one before, so the order of preference is checked
    // and not just the fall-back.
    const std::vector<Case> cases = {
        {"rewarded first", true, true, true, AdKind::RewardedVideo},
        {"then a plain video", false, true, true, AdKind::Video},
        {"then an interstitial", false, false, true, AdKind::Interstitial},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stock(c.rewarded, c.video, c.interstitial);
        Listener furniture(RewardType::FurnitureItem), popup(RewardType::ActivityDetailPopup);
        ads->ShowRewardedVideo(RewardType::FurnitureItem);
        ASSERT_TRUE(sdk->IsShowing());
        EXPECT_EQ(sdk->showingKind(), c.shown);
        EXPECT_EQ(furniture.heard, 0) << "no reward before the close";
        // Cleared so that the load message found below comes from the close and not from Stock's
        // own loading.
        log.Restart();
        CloseAd();
        EXPECT_EQ(furniture.acted, 1);
        EXPECT_EQ(popup.heard, 1) << "every listener hears every reward";
        EXPECT_EQ(popup.acted, 0);
        EXPECT_TRUE(log.Contains("Load Rewarded Video")) << "a new rewarded video is asked for";
        EXPECT_EQ(gameManager->currentState, GameState::GAMEPLAY);
        // Leave nothing loaded for the next case.
        tapdaq->IsRewardedAdLoaded = tapdaq->IsVideoAdLoaded = tapdaq->IsInterstitialAdLoaded = false;
        // The load asked for at the close takes 0.5 s and can still be running. It is left to
        // finish and the flags are cleared a second time, or it would mark an ad as loaded during
        // the next case.
        Play(0.6);
        tapdaq->IsRewardedAdLoaded = tapdaq->IsVideoAdLoaded = tapdaq->IsInterstitialAdLoaded = false;
    }
}

TEST_F(AdsManagerTest, TwoLiveListenersOfOneKindBothAct) {
    Stock(true, false, false);
    // Hearing a reward does not use it up: two listeners waiting for the same kind are both served
    // by one ad.
    Listener quiz(RewardType::ActivityDetailPopup), popup(RewardType::ActivityDetailPopup);
    ads->ShowRewardedVideo(RewardType::ActivityDetailPopup);
    CloseAd();
    EXPECT_EQ(quiz.acted, 1);
    EXPECT_EQ(popup.acted, 1);
}

TEST_F(AdsManagerTest, WithNothingLoadedTheNoAdsDialogOpensAndARewardedVideoIsAskedFor) {
    Stock(false, false, false);
    Listener energy(RewardType::EnergyOnVideo);
    // Throws away the events sent while stocking, so that the comparison below sees just those of
    // the request.
    Events();
    ads->ShowRewardedVideo(RewardType::EnergyOnVideo);
    EXPECT_FALSE(sdk->IsShowing());
    EXPECT_EQ(gameManager->currentState, GameState::NO_ADS_AVAILABLE);
    EXPECT_TRUE(log.Contains("No Ads Available : Rewarded Video"));
    EXPECT_EQ(Events(), Strings{"Tapdaq:rAd:Request"});
    // Long enough for a load to finish, which shows that no reward arrives late. The time scale
    // check then makes sure that the game was not left stopped.
    Play(2);
    EXPECT_EQ(energy.heard, 0);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(AdsManagerTest, TheAmazonBuildNeitherShowsNorRewards) {
    // Everything is loaded, so it is the build flag and not a lack of ads that keeps the video
    // from showing.
    Stock(true, true, true);
    UserPrefs::isAmazonBuild = true;
    Listener energy(RewardType::EnergyOnVideo);
    ads->ShowRewardedVideo(RewardType::EnergyOnVideo);
    EXPECT_FALSE(sdk->IsShowing());
    // Called directly to show that the reward step refuses by itself, even when no ad came before
    // it.
    ads->RewardVideoShown();
    EXPECT_EQ(energy.heard, 0);
    EXPECT_EQ(gameManager->currentState, GameState::GAMEPLAY);
    // The flag is static and would otherwise carry over into later tests.
    UserPrefs::isAmazonBuild = false;
}

TEST_F(AdsManagerTest, TheCounterResetsOnceThreeCompletionsWereCounted) {
    struct Case {
        int opened;
        int after;
    };
    // The rule is "three or more": 2 is kept, while both 3 and 4 go back to 0.
    for (const Case c : {Case{3, 0}, Case{2, 2}, Case{4, 0}}) {
        SCOPED_TRACE(c.opened);
        ads->activityShowCount = 0;
        for (int i = 0; i < c.opened; ++i) ++ads->activityShowCount;  // as the completion popup does
        ads->ShowAdOnActivityComplete();
        EXPECT_EQ(ads->activityShowCount, c.after);
    }
    // The game's "next task" reaches the policy through its hook.
    ads->activityShowCount = 3;
    gameManager->NextLevel();
    EXPECT_EQ(ads->activityShowCount, 0);
}

TEST_F(AdsManagerTest, AVideoOrInterstitialCountsAsALoadedVideo) {
    EXPECT_FALSE(ads->isvideoAdLoaded());
    tapdaq->IsInterstitialAdLoaded = true;
    EXPECT_TRUE(ads->isvideoAdLoaded());
    tapdaq->IsInterstitialAdLoaded = false;
    tapdaq->IsVideoAdLoaded = true;
    EXPECT_TRUE(ads->isvideoAdLoaded());
    tapdaq->IsVideoAdLoaded = false;
    // A loaded rewarded video alone does not count here, so the answer is still false.
    tapdaq->IsRewardedAdLoaded = true;
    EXPECT_FALSE(ads->isvideoAdLoaded());
}

TEST_F(AdsManagerTest, TheTimingEventCountsWholeMinutesSinceTheLastRequestOrShow) {
    sdk->SetFill(AdKind::RewardedVideo, 1);
    ads->LoadRewardedVideo();
    const float requested = ads->rewardRequestTime;
    EXPECT_GE(requested, 0.0f);
    Play(95);  // 1.58 minutes: 2
    Events();
    ads->ShowRewardedVideo(RewardType::NONE);
    // The minutes are rounded to the nearest: 95 s is 1.58 and gives 2, while the later 80 s plus
    // the closing time stay below 1.5 and give 1. Reading front() also requires the timing event
    // to be sent before the others.
    EXPECT_EQ(Events().front(), "rAdShowTime:2");
    EXPECT_GT(ads->rewardRequestTime, requested);
    CloseAd();
    Play(80);  // 1.36 minutes since the show: 1
    Events();
    ads->ShowRewardedVideo(RewardType::NONE);
    EXPECT_EQ(Events().front(), "rAdShowTime:1");
}

TEST_F(AdsManagerTest, ALaterManagerRemovesItselfAndTheFirstSurvivesSceneLoads) {
    Play(0.1);  // the first one's Start
    AdsManager* second = world->CreateObject("AdsManager2")->AddComponent<AdsManager>();
    (void)second;
    Play(0.1);
    EXPECT_EQ(world->Find("AdsManager2"), nullptr);
    EXPECT_EQ(AdsManager::Instance.Get(), ads);
    // The later manager's removal must not clear the hook that the first one set.
    EXPECT_TRUE(game::Seams::showAdOnActivityComplete);
}

class CrossPromotionTest : public AdsManagerTest {
protected:
    void SetUp() override {
        AdsManagerTest::SetUp();
        ui = world->CreateObject("CrossPromotion")->AddComponent<game::TapdaqUIManager>();
        auto panel = [&](const char* name, engine::Ref<engine::GameObject>& p, engine::Ref<engine::Image>& img) {
            engine::GameObject* go = engine::CreateUiObject(*world, name, ui->transform());
            img = engine::CreateUiObject(*world, "Picture", go->transform())->AddComponent<engine::Image>();
            // Panels start hidden, so one that is active later was opened by the policy.
            go->SetActive(false);
            p = go;
        };
        panel("OverallPanel", ui->overallPanel, ui->overallImage);
        panel("CategoryPanel", ui->categoryPanel, ui->categoryImage);
    }
    game::TapdaqUIManager* ui = nullptr;
};

TEST_F(CrossPromotionTest, LevelEndsAlternateOverallAndCategoryStartingWithOverall) {
    const Strings expected = {"overall", "category", "overall", "category"};
    for (const auto& which : expected) {
        // Hiding closes the previous panel but does not restart the alternation; the next show
        // still takes the other kind.
        ads->HideCP();
        ads->ShowCPOnLevelEnd();
        const bool overall = which == "overall";
        EXPECT_EQ(ui->overallPanel->activeSelf(), overall) << which;
        EXPECT_EQ(ui->categoryPanel->activeSelf(), !overall) << which;
        EXPECT_EQ(ui->HiddenOverall, !overall);
        EXPECT_EQ(ui->HiddenCategory, overall);
    }
    // Two shows without a hide between them, so that a single HideCP has to leave both panels
    // closed.
    ads->ShowCPOnLevelEnd();
    ads->ShowCPOnLevelEnd();
    ads->HideCP();
    EXPECT_FALSE(ui->overallPanel->activeSelf());
    EXPECT_FALSE(ui->categoryPanel->activeSelf());
    EXPECT_TRUE(ui->HiddenOverall && ui->HiddenCategory);
}

}  // namespace
