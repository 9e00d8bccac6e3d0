// The ad wrapper: loads and readiness flags, the fall-back chain on empty inventory, the game
// paused and silenced while an ad is on screen, the requester's closing callback, native
// cross-promotion pictures with the default picture and link, and the design events.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Application.h"
#include "engine/platform/OpenUrl.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/TapdaqGAHelper.h"
#include "game/ads/TapdaqManager.h"
#include "tests/game/ads/AdsFixture.h"

namespace {
using engine::AdKind;
using game::AdSizes;
using game::AdTypes;
using game::TapdaqManager;
using game::UserPrefs;
using Strings = std::vector<std::string>;

// Runs the ad manager against the simulated ad SDK, with Play moving the game forward by the given
// seconds. SetUp spawns the manager, starts the SDK and drops the start-up events; each call of
// Events() hands over what was written since the previous call, so a test compares complete lists,
// not excerpts. A load is answered after a delay, and the answer sets a readiness flag on the
// manager. A show call clears the flag, and the close runs the stored callback. That callback and
// the cached pictures are static members of the manager, while the flags belong to the instance.
class TapdaqManagerTest : public ads_test::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        tapdaq = Spawn<TapdaqManager>("TapdaqManager");
        InitSdk();
        Events();
    }
    engine::Image* NewImage() { return engine::CreateUiObject(*world, "CPImage")->AddComponent<engine::Image>(); }
    TapdaqManager* tapdaq = nullptr;
};

// One row per ad kind. The three functions hide which method or flag of the manager is meant, so a
// single loop body can drive them all; events is the whole ordered list from the request up to the
// display.
struct ShowCase {
    const char* name;
    AdKind kind;
    std::function<void(TapdaqManager&)> load;
    std::function<void(TapdaqManager&, TapdaqManager::RewardUserDelegate)> show;
    std::function<bool(const TapdaqManager&)> loaded;
    Strings events;
};

TEST_F(TapdaqManagerTest, EachKindLoadsShowsPausedAndResumesWithOneCallback) {
    const std::vector<ShowCase> cases = {
        {"interstitial",
         AdKind::Interstitial,
         [](TapdaqManager& t) { t.LoadInterstitial(); },
         [](TapdaqManager& t, TapdaqManager::RewardUserDelegate cb) { t.ShowInterstitial(std::move(cb)); },
         [](const TapdaqManager& t) { return t.IsInterstitialAdLoaded; },
         {"Tapdaq:iAd:Request", "Tapdaq:iAd:Loaded", "Tapdaq:iAd:ShowCall", "Tapdaq:iAd:WillDisplay",
          "Tapdaq:iAd:Displayed"}},
        {"video",
         AdKind::Video,
         [](TapdaqManager& t) { t.LoadVideo(); },
         [](TapdaqManager& t, TapdaqManager::RewardUserDelegate cb) { t.ShowVideo(std::move(cb)); },
         [](const TapdaqManager& t) { return t.IsVideoAdLoaded; },
         {"Tapdaq:vAd:Request", "Tapdaq:vAd:Loaded", "Tapdaq:vAd:ShowCall", "Tapdaq:vAd:WillDisplay",
          "Tapdaq:vAd:Displayed"}},
        {"rewarded",
         AdKind::RewardedVideo,
         [](TapdaqManager& t) { t.LoadRewardedVideo(); },
         [](TapdaqManager& t, TapdaqManager::RewardUserDelegate cb) { t.ShowRewardedVideo(std::move(cb)); },
         [](const TapdaqManager& t) { return t.IsRewardedAdLoaded; },
         {"Tapdaq:rAd:Request", "Tapdaq:rAd:Loaded", "Tapdaq:rAd:ShowCall", "Tapdaq:rAd:WillDisplay",
          "Tapdaq:rAd:Displayed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.load(*tapdaq);
        // The request only starts a load. The flag may turn true only when the SDK answers, which
        // the 0.6 s below leaves time for.
        EXPECT_FALSE(c.loaded(*tapdaq));
        Play(0.6);
        ASSERT_TRUE(c.loaded(*tapdaq));
        int closed = 0;
        c.show(*tapdaq, [&] { ++closed; });
        EXPECT_FALSE(c.loaded(*tapdaq)) << "cleared at the show call";
        EXPECT_TRUE(sdk->IsShowing());
        EXPECT_EQ(sdk->showingKind(), c.kind);
        // A scale of 0 is what pauses the game, and it must be in force as soon as the show call
        // returns, before another frame runs.
        EXPECT_EQ(engine::Time::timeScale(), 0.0f);
        Play(0.1);
        // The lists must match exactly. Events() is not called after CloseAd, so the second and
        // third rows also prove that closing the ad before them wrote no design event.
        EXPECT_EQ(Events(), c.events);
        CloseAd();
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        // The callback refers to the local variable closed, which ends with this pass of the loop.
        // If it stayed stored, a later close would write to a variable that no longer exists.
        EXPECT_FALSE(TapdaqManager::rewardUserDelegate) << "the callback is used once";
    }
}

TEST_F(TapdaqManagerTest, LoadingAKindAlreadyLoadedAsksNothingMore) {
    tapdaq->LoadVideo();
    Play(0.6);
    // Drops the Request and Loaded events of the first load, so that the empty list at the end
    // speaks for the second call alone.
    Events();
    tapdaq->LoadVideo();
    EXPECT_TRUE(log.Contains("Video Ad is Ready. Call Show"));
    EXPECT_TRUE(Events().empty());
}

TEST_F(TapdaqManagerTest, EmptyInventoryFallsBackFromRewardedToVideoToInterstitial) {
    // The rows stop the chain at different points: after three requests, after two, and after the
    // rewarded request alone. events shows how far it went, and the two flags show what was left
    // ready.
    struct Case {
        const char* name;
        float videoFill;
        bool videoAlreadyLoaded;
        Strings events;
        bool video, interstitial;
    };
    const std::vector<Case> cases = {
        {"no video either",
         0,
         false,
         {"Tapdaq:rAd:Request", "Tapdaq:rAd:NoInventory", "Tapdaq:vAd:Request", "Tapdaq:vAd:NoInventory",
          "Tapdaq:iAd:Request", "Tapdaq:iAd:Loaded"},
         false,
         true},
        {"a video to fall back on",
         1,
         false,
         {"Tapdaq:rAd:Request", "Tapdaq:rAd:NoInventory", "Tapdaq:vAd:Request", "Tapdaq:vAd:Loaded"},
         true,
         false},
        {"a video already loaded", 1, true, {"Tapdaq:rAd:Request", "Tapdaq:rAd:NoInventory"}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager is shared by the rows. Row one leaves the interstitial flag set, and row two
        // expects it to be false, so without this reset row two would fail.
        tapdaq->IsVideoAdLoaded = tapdaq->IsInterstitialAdLoaded = false;
        // A fill of 0 makes the SDK answer that it has no inventory, and 1 makes it deliver. The
        // rewarded kind is empty in every row, because that is what starts the chain.
        sdk->SetFill(AdKind::RewardedVideo, 0);
        sdk->SetFill(AdKind::Video, c.videoFill);
        // Only the flag is set, yet it is enough to end the chain: the third row expects no video
        // request after the rewarded NoInventory event.
        tapdaq->IsVideoAdLoaded = c.videoAlreadyLoaded;
        Events();
        tapdaq->LoadRewardedVideo();
        // Row one makes three loads one after the other. At the 0.6 s other tests allow for a load
        // that is 1.8 s, which fits into these 2 s.
        Play(2);  // each step of the chain waits for the load latency
        EXPECT_EQ(Events(), c.events);
        EXPECT_FALSE(tapdaq->IsRewardedAdLoaded);
        EXPECT_EQ(tapdaq->IsVideoAdLoaded, c.video);
        EXPECT_EQ(tapdaq->IsInterstitialAdLoaded, c.interstitial);
    }
    EXPECT_TRUE(log.Contains("QZ >> On Ad Not Available: radvert[REWARD_AD]"));
}

TEST_F(TapdaqManagerTest, ShowingAKindThatIsNotLoadedNeitherPausesNorLosesTheStoredCallback) {
    int videoClosed = 0;
    // Nothing is loaded, so this call shows no ad, but its callback is still put into the slot
    // that all kinds share.
    tapdaq->ShowVideo([&] { ++videoClosed; });
    EXPECT_FALSE(sdk->IsShowing());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(log.Contains("QZ >> ShowVideo: False"));

    // An interstitial shown without a callback: its close runs the video's stored one.
    tapdaq->LoadInterstitial();
    Play(0.6);
    tapdaq->ShowInterstitial();
    CloseAd();
    EXPECT_EQ(videoClosed, 1);
}

TEST_F(TapdaqManagerTest, ARewardedShowAlwaysReplacesTheStoredCallback) {
    int earlier = 0;
    tapdaq->ShowVideo([&] { ++earlier; });
    // Unlike an interstitial shown without a callback, this call overwrites the slot even with
    // null, and does so although no rewarded ad is ready.
    tapdaq->ShowRewardedVideo(nullptr);
    EXPECT_TRUE(log.Contains("QZ >> Rewarded Video With Tag:radvert Not Ready"));
    tapdaq->LoadVideo();
    Play(0.6);
    // Shown without a callback, so the close runs whatever the slot still holds. Had the rewarded
    // call left the first callback there, earlier would become 1.
    tapdaq->ShowVideo();
    CloseAd();
    EXPECT_EQ(earlier, 0);
}

TEST_F(TapdaqManagerTest, AFlagTheSdkNoLongerBacksDoesNotFreezeTheGame) {
    tapdaq->IsVideoAdLoaded = true;  // the SDK holds no video
    tapdaq->ShowVideo([] {});
    EXPECT_FALSE(sdk->IsShowing());
    // The close of an ad is what sets the scale back to 1. With no ad on screen there is no close,
    // so a pause made here would last.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The flag must go down even though nothing was shown: a flag that stays up makes the next
    // LoadVideo stop at the line saying that the video is ready.
    EXPECT_FALSE(tapdaq->IsVideoAdLoaded);
}

TEST_F(TapdaqManagerTest, SoundIsSilencedDuringTheAdAndComesBackOnlyWhereTheSettingsAllowIt) {
    struct Case {
        bool music, sound;
    };
    auto rig = SpawnSound();
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << " sound " << c.sound);
        UserPrefs::isMusic = c.music;
        UserPrefs::isSound = c.sound;
        // Applies the two settings at once, so that each row starts from its own mute state and
        // not from the one the previous row ended with.
        rig.manager->SetSoundState();
        ASSERT_EQ(rig.music->mute, !c.music);
        tapdaq->LoadVideo();
        Play(0.6);
        tapdaq->ShowVideo([] {});
        EXPECT_TRUE(rig.music->mute);
        EXPECT_TRUE(rig.effects->mute);
        CloseAd();
        // With music off and sound on, for example, the close must leave the music source muted
        // and unmute only the effects.
        EXPECT_EQ(rig.music->mute, !c.music);
        EXPECT_EQ(rig.effects->mute, !c.sound);
    }
}

TEST_F(TapdaqManagerTest, TheSdkEventsWriteTheirConsoleLines) {
    tapdaq->LoadRewardedVideo();
    Play(0.6);
    EXPECT_TRUE(log.Contains("QZ >> On Ad Available: AdType=REWARD_AD, Tag:radvert"));
    // This call writes the line checked next, so it has to come first.
    EXPECT_TRUE(tapdaq->IsRewardedAdReady());
    EXPECT_TRUE(log.Contains("QZ >> isRewardedAdready : True"));
    tapdaq->ShowRewardedVideo([] {});
    Play(0.1);
    EXPECT_TRUE(log.Contains("QZ >> On Ad Will Display"));
    EXPECT_TRUE(log.Contains("QZ >> On Ad Did Display : REWARD_AD"));
    sdk->Click();
    Play(0.1);
    EXPECT_TRUE(log.Contains("QZ >> On Ad Clicked"));
    // The rewarded ad has to run to its close before the line about the validated reward is looked
    // for.
    CloseAd();
    EXPECT_TRUE(log.Contains("QZ >> OnRewardVideoValidated"));
    sdk->Show(AdKind::Video, "vadvert");  // nothing loaded: the SDK answers with an error
    Play(0.1);
    EXPECT_TRUE(log.Has("QZ >> On Ad Error: no ad is ready for this tag", engine::LogLevel::Error));
}

TEST_F(TapdaqManagerTest, ACrossPromotionPictureIsCachedOncePerTypeAndSize) {
    tapdaq->LoadCrossPromotion(AdTypes::CPOverAll, AdSizes::Large);
    EXPECT_TRUE(log.Contains("QZ >> Load CP Type: CPOverAll Size:Large"));
    Play(0.6);
    ASSERT_TRUE(tapdaq->IsCPLoaded(AdTypes::CPOverAll, AdSizes::Large));
    EXPECT_EQ(TapdaqManager::overallCPLarge->width, engine::NativeAdPictureSize(engine::NativeAdLayout::SquareLarge));
    // The cache has a separate place for each type and size: filling the large overall picture
    // leaves both the small overall one and the large category one empty.
    EXPECT_FALSE(tapdaq->IsCPLoaded(AdTypes::CPOverAll, AdSizes::Small));
    EXPECT_FALSE(tapdaq->IsCPLoaded(AdTypes::CPCategory, AdSizes::Large));
    EXPECT_EQ(Events(), (Strings{"Tapdaq:Overall:Request", "Tapdaq:Overall:Loaded"}));

    // Starts the captured log afresh, so that the lines checked below can come only from the
    // second call.
    log.Restart();
    tapdaq->LoadCrossPromotion(AdTypes::CPOverAll, AdSizes::Large);
    Play(0.6);
    EXPECT_TRUE(log.Contains("QZ >> CP Already Loaded"));
    EXPECT_FALSE(log.Contains("Ad simulator: loading native"));
    EXPECT_TRUE(Events().empty());

    // A medium picture is never kept; other types load nothing.
    tapdaq->LoadCrossPromotion(AdTypes::CPCategory, AdSizes::Medium);
    tapdaq->LoadCrossPromotion(AdTypes::Video, AdSizes::Large);
    Play(0.6);
    // The medium load still writes its Request and Loaded events, although no picture is kept. The
    // Video type adds nothing to the list.
    EXPECT_EQ(Events(), (Strings{"Tapdaq:Category:Request", "Tapdaq:Category:Loaded"}));
    EXPECT_FALSE(tapdaq->IsCPLoaded(AdTypes::CPCategory, AdSizes::Medium));
    // The medium picture must not land in the place of the large one either.
    EXPECT_FALSE(tapdaq->IsCPLoaded(AdTypes::CPCategory, AdSizes::Large));
}

TEST_F(TapdaqManagerTest, NoNativeInventoryIsReportedPerPanel) {
    sdk->SetFill(AdKind::Native, 0);
    tapdaq->LoadCrossPromotion(AdTypes::CPCategory, AdSizes::Large);
    tapdaq->LoadCrossPromotion(AdTypes::CPOverAll, AdSizes::Small);
    Play(0.6);
    // Both requests go out before any time passes, so they come ahead of both answers. The event
    // names carry the panel but not the size, and an empty panel does not fall back to another
    // kind of ad.
    EXPECT_EQ(Events(), (Strings{"Tapdaq:Category:Request", "Tapdaq:Overall:Request", "Tapdaq:Category:NoInventory",
                                 "Tapdaq:Overall:NoInventory"}));
}

TEST_F(TapdaqManagerTest, ShowingACrossPromotionUsesTheCachedPictureElseTheLargeDefault) {
    auto fallback = engine::Sprite::Named("DefaultCP", 512, 512);
    tapdaq->LoadCrossPromotion(AdTypes::CPCategory, AdSizes::Large);
    Play(0.6);
    Events();
    struct Case {
        const char* name;
        AdTypes type;
        AdSizes size;
        bool withDefault;
        std::shared_ptr<engine::Sprite> expected;
        Strings events;
        const char* line;
    };
    // Build this list after the load above: the first row copies the pointer to the cached
    // category picture at this point, and a later load would not reach the copy.
    const std::vector<Case> cases = {
        {"cached",
         AdTypes::CPCategory,
         AdSizes::Large,
         true,
         TapdaqManager::categoryCPLarge,
         {"Tapdaq:Category:ShowCall"},
         "QZ >> Show CP Category Large"},
        {"default",
         AdTypes::CPOverAll,
         AdSizes::Large,
         true,
         fallback,
         {"Tapdaq:Overall:Show_D"},
         "QZ >> Cp Not Laoded. Showing Default CP"},
        {"default for the category",
         AdTypes::CPCategory,
         AdSizes::Small,
         true,
         nullptr,
         {},
         "QZ >> Could not show Default CP. Image is Probably No Setup"},
        {"small has no default",
         AdTypes::CPOverAll,
         AdSizes::Small,
         true,
         nullptr,
         {},
         "QZ >> Could not show Default CP. Image is Probably No Setup"},
        {"no default set",
         AdTypes::CPOverAll,
         AdSizes::Large,
         false,
         nullptr,
         {},
         "QZ >> Could not show Default CP. Image is Probably No Setup"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Restart();
        tapdaq->DefaultCPImageLarge = c.withDefault ? fallback : nullptr;
        // A new image for each row, so that a picture set by an earlier row cannot satisfy or
        // spoil the check.
        engine::Image* image = NewImage();
        const int impressions = sdk->impressions();
        tapdaq->ShowCrosspromotionAd(image, c.type, c.size);
        // Compares pointers, so the image must hold the very same sprite. A null here means that
        // no picture was assigned; among these rows only the large overall panel receives the
        // default.
        EXPECT_EQ(image->sprite, c.expected);
        EXPECT_EQ(Events(), c.events);
        EXPECT_TRUE(log.Contains(c.line));
        // The SDK keeps a running total, so the row looks at the difference. Only the cached
        // picture counts as an impression; the default one leaves the total unchanged.
        EXPECT_EQ(sdk->impressions() - impressions, c.events == Strings{"Tapdaq:Category:ShowCall"} ? 1 : 0);
    }
}

TEST_F(TapdaqManagerTest, GetItNowReportsTheClickOrOpensTheDefaultLink) {
    std::vector<std::string> opened;
    // Takes the place of the real launcher: it records the last argument, which is the link, and
    // reports success, so no program is started.
    engine::UrlOpener::SetSpawn([&](const std::vector<std::string>& argv, std::string*) {
        opened.push_back(argv.back());
        return true;
    });
    // The headless setting and the launcher are global, so both are put back at the end. The body
    // uses only EXPECT checks, which do not leave the test early; a failing ASSERT would skip the
    // restoring lines.
    const bool headless = engine::Application::isHeadless();
    engine::Application::SetHeadless(false);
    tapdaq->DefaultCPURL = "market://details?id=com.example.other";
    tapdaq->LoadCrossPromotion(AdTypes::CPOverAll, AdSizes::Large);
    Play(0.6);
    Events();

    // The overall picture is cached, so the click goes to the SDK and no link is opened.
    tapdaq->CrosspromotionAction("GetItNow", AdTypes::CPOverAll);
    EXPECT_EQ(sdk->clicks(), 1);
    tapdaq->CrosspromotionAction("GetItNow", AdTypes::CPCategory);  // nothing cached: the default
    EXPECT_EQ(sdk->clicks(), 1);
    // One entry for two GetItNow calls: only the category call, which had no picture, opened the
    // link.
    EXPECT_EQ(opened, Strings{"market://details?id=com.example.other"});
    tapdaq->CrosspromotionAction("Cancel", AdTypes::CPCategory);
    tapdaq->CrosspromotionAction("Cancel", AdTypes::CPOverAll);
    // The Click event is written on both paths, with a cached picture or with the default link,
    // and Cancel writes Close.
    EXPECT_EQ(Events(), (Strings{"Tapdaq:Overall:Click", "Tapdaq:Category:Click", "Tapdaq:Category:Close",
                                 "Tapdaq:Overall:Close"}));
    engine::Application::SetHeadless(headless);
    engine::UrlOpener::SetSpawn(nullptr);
}

TEST(TapdaqGAHelperTest, EveryStepHasItsDesignEventExceptClickCloseAndError) {
    using E = game::TapdaqGAEvents;
    EXPECT_STREQ(game::TapdaqGAHelper::EventName(E::CPCategoryShow_D), "Tapdaq:Category:Show_D");
    EXPECT_STREQ(game::TapdaqGAHelper::EventName(E::RewardedAdNoInventory), "Tapdaq:rAd:NoInventory");
    EXPECT_STREQ(game::TapdaqGAHelper::EventName(E::CPOverallClose), "Tapdaq:Overall:Close");
    for (E e : {E::AdClicked, E::AdClosed, E::AdError}) EXPECT_EQ(game::TapdaqGAHelper::EventName(e), nullptr);
    // Goes through the numbers from 0 to CPOverallClose, so the three values without an event must
    // be numbered after it. A value added behind CPOverallClose is not covered by this loop.
    for (int i = 0; i <= static_cast<int>(E::CPOverallClose); ++i)
        EXPECT_NE(game::TapdaqGAHelper::EventName(static_cast<E>(i)), nullptr) << i;
}

}  // namespace
