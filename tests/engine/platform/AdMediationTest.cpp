// The ad simulator: fill decides availability, answers come after the load latency in real
// time and never inside the call, a shown ad runs will display -> did display -> (reward) ->
// closed, and native ads bring a generated picture.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/LocalAdMediation.h"
#include "tests/support/LogCapture.h"

using engine::AdEvent;
using engine::AdKind;
using engine::AdMediation;
using engine::LocalAdMediation;
using engine::NativeAdLayout;

namespace {

// Length of one simulated frame in seconds. Waits below are given as multiples of it, so that they
// stop a few frames either side of a deadline and do not depend on rounding at the exact frame.
constexpr float kDt = 1.0f / 60;

// Installs a simulator with fixed timings and turns its events into text lines. A test makes a
// call, steps the world so the answer can arrive, then compares the lines. Changes such as SetFill
// or SetLoadLatency go to the simulator SetUp installed, so they do not carry over to the next
// test.
class AdMediationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AdSimulatorSettings s;
        s.loadLatency = 1.0f;
        s.secondsUntilClosable = 3.0f;
        s.autoClose = false;
        // Install takes over the simulator and hands back a plain pointer, so the fixture does not
        // own what ads points to. The recorders are subscribed before Initialize so that no answer
        // can slip past them.
        ads = AdMediation::Install(std::make_unique<LocalAdMediation>(s));
        Record(ads->onAdAvailable, "available");
        Record(ads->onAdNotAvailable, "not-available");
        Record(ads->onAdWillDisplay, "will-display");
        Record(ads->onAdDidDisplay, "did-display");
        Record(ads->onAdClicked, "clicked");
        Record(ads->onAdClosed, "closed");
        Record(ads->onAdError, "error");
        Record(ads->onRewardValidated, "reward");
        ads->onConfigLoaded.Subscribe([this] { events.push_back("config-loaded"); });
        ads->Initialize();
        world.Step(kDt);
        // The step above delivers config-loaded; dropping it lets each test start from an empty
        // list.
        events.clear();
    }
    // Adds one line per event, in the form "available VIDEO v", and notes the frame it arrived on.
    // The lambda copies what because it outlives this call. The last reward event is kept whole so
    // its fields can be checked later.
    void Record(engine::Event<const AdEvent&>& e, std::string what) {
        e.Subscribe([this, what](const AdEvent& ev) {
            events.push_back(what + " " + ev.kindText() + " " + ev.tag);
            frames.push_back(engine::Time::frameCount());
            if (what == "reward") reward = ev;
        });
    }
    // Returns the lines gathered so far and leaves the list empty, so the next comparison covers
    // only what happened in between.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

    hwtest::LogCapture log;
    engine::World world;
    LocalAdMediation* ads = nullptr;
    std::vector<std::string> events;
    std::vector<std::uint64_t> frames;
    AdEvent reward;
};

std::string Kind(AdKind k) { return engine::AdKindText(k); }

}  // namespace

TEST_F(AdMediationTest, InitialisationAnswersOnALaterFrame) {
    hwtest::LogCapture quiet;
    auto* fresh = AdMediation::Install(std::make_unique<LocalAdMediation>());
    int loaded = 0;
    fresh->onConfigLoaded.Subscribe([&] { ++loaded; });
    fresh->Initialize();
    EXPECT_FALSE(fresh->IsInitialized());
    EXPECT_EQ(loaded, 0);
    world.Step(kDt);
    EXPECT_TRUE(fresh->IsInitialized());
    EXPECT_EQ(loaded, 1);
}

TEST_F(AdMediationTest, FillZeroReportsNotAvailableAfterTheLatency) {
    for (AdKind kind : {AdKind::Interstitial, AdKind::Video, AdKind::RewardedVideo}) {
        SCOPED_TRACE(Kind(kind));
        ads->SetFill(kind, 0);
        ads->Load(kind, "tag");
        // The latency is 1 s. This stops at 0.95 s, where nothing may have arrived; the five
        // frames after it reach about 1.03 s, where the answer must be there.
        world.Advance(1.0 - 3 * kDt);
        EXPECT_TRUE(events.empty());
        world.Advance(5 * kDt);
        EXPECT_EQ(Take(), std::vector<std::string>{"not-available " + Kind(kind) + " tag"});
        EXPECT_FALSE(ads->IsReady(kind, "tag"));
    }
}

TEST_F(AdMediationTest, FillOneShowsAnAdThatDisplaysThenClosesInOrder) {
    for (AdKind kind : {AdKind::Interstitial, AdKind::Video, AdKind::RewardedVideo}) {
        SCOPED_TRACE(Kind(kind));
        const std::string k = Kind(kind);
        ads->Load(kind, "placement");
        EXPECT_FALSE(ads->IsReady(kind, "placement"));
        world.Advance(1.0 - 3 * kDt);
        EXPECT_TRUE(events.empty());
        world.Advance(5 * kDt);
        EXPECT_EQ(Take(), std::vector<std::string>{"available " + k + " placement"});
        EXPECT_TRUE(ads->IsReady(kind, "placement"));
        EXPECT_FALSE(ads->IsReady(kind, "other"));

        ads->Show(kind, "placement");
        EXPECT_TRUE(ads->IsShowing());
        EXPECT_FALSE(ads->IsReady(kind, "placement"));  // a shown ad is used up
        EXPECT_TRUE(events.empty());
        world.Step(kDt);
        EXPECT_EQ(Take(),
                  (std::vector<std::string>{"will-display " + k + " placement", "did-display " + k + " placement"}));

        // The close button is not there yet.
        EXPECT_NEAR(ads->secondsUntilClosable(), 3.0 - kDt, 0.01);
        // Closing too early is refused and changes nothing: the ad stays up and its countdown goes
        // on.
        EXPECT_FALSE(ads->Close());
        EXPECT_TRUE(ads->IsShowing());
        world.Advance(3.0);
        // By now 3 s plus one frame have passed, so the exact comparison also shows that the
        // countdown stops at zero and does not go negative.
        EXPECT_EQ(ads->secondsUntilClosable(), 0.0f);
        ASSERT_TRUE(ads->Close());
        EXPECT_FALSE(ads->IsShowing());
        EXPECT_TRUE(events.empty());
        world.Step(kDt);
        // Only a rewarded video earns a reward, and it must come before the closed event.
        std::vector<std::string> want;
        if (kind == AdKind::RewardedVideo) want.push_back("reward REWARD_AD placement");
        want.push_back("closed " + k + " placement");
        EXPECT_EQ(Take(), want);
    }
    EXPECT_TRUE(reward.rewardValid);
    EXPECT_EQ(reward.rewardAmount, 1);
}

TEST_F(AdMediationTest, EveryAnswerComesOnALaterFrameThanItsCall) {
    ads->SetLoadLatency(0);
    const auto callFrame = engine::Time::frameCount();
    ads->LoadRewardedVideo("radvert");
    ads->ShowVideo("nothing-loaded");
    EXPECT_TRUE(events.empty());
    world.Step(kDt);
    // One answer is the load's "available", the other the error for showing a tag that was never
    // loaded. The config-loaded event from SetUp does not go through Record, so it adds no frame
    // here.
    ASSERT_EQ(frames.size(), 2u);
    for (auto f : frames) EXPECT_GT(f, callFrame);
}

TEST_F(AdMediationTest, LatencyIsRealTimeSoAPausedGameStillGetsItsAnswer) {
    engine::Time::SetTimeScale(0);
    ads->SetLoadLatency(2.0f);
    ads->LoadInterstitial("iadvert");
    world.Advance(2.0 - 3 * kDt);
    EXPECT_TRUE(events.empty());
    world.Advance(5 * kDt);
    EXPECT_EQ(Take(), std::vector<std::string>{"available INTERSTITIAL iadvert"});
    // The time scale is set by a static call and not on this world, so it is put back before the
    // test ends.
    engine::Time::SetTimeScale(1);
}

TEST_F(AdMediationTest, PartialFillIsAChanceAndRepeatedLoadsAreNotDoubled) {
    ads->SetLoadLatency(0);
    ads->SetFill(AdKind::Video, 0.5f);
    int available = 0;
    const int tries = 400;
    for (int i = 0; i < tries; ++i) {
        ads->LoadVideo("v");
        ads->LoadVideo("v");  // already loading: no second answer
        world.Step(kDt);
        auto got = Take();
        // Two loads must give exactly one answer. Stopping here also protects the got[0] below
        // from an empty list.
        ASSERT_EQ(got.size(), 1u);
        // The match is tied to position 0 because "not-available" contains "available" too.
        if (got[0].rfind("available", 0) == 0) {
            ++available;
            // Loading what is ready answers "available" again without a new draw.
            ads->LoadVideo("v");
            world.Step(kDt);
            EXPECT_EQ(Take(), std::vector<std::string>{"available VIDEO v"});
            // Showing uses the ad up. If it stayed ready, every later load would answer
            // "available" without a draw and the count would no longer measure the fill.
            ads->ShowVideo("v");
            world.Advance(3.0);
            ads->Close();
            world.Step(kDt);
            Take();
        }
    }
    // With independent draws, 400 tries at 0.5 average 200 with a standard deviation of 10. The
    // limits of 160 and 240 lie four deviations out, so chance alone hardly ever fails this.
    EXPECT_GT(available, tries * 0.4);
    EXPECT_LT(available, tries * 0.6);
}

TEST_F(AdMediationTest, MistakesAnswerWithAnErrorEvent) {
    struct Case {
        std::function<void()> call;
        std::string want;
    };
    auto* cold = AdMediation::Install(std::make_unique<LocalAdMediation>());
    // Only errors and availability are recorded for this simulator. That is why showing "a"
    // further down leaves no display lines beside the expected error.
    Record(cold->onAdError, "error");
    Record(cold->onAdAvailable, "available");
    const Case cases[] = {
        {[&] { cold->LoadInterstitial("i"); }, "error INTERSTITIAL i"},  // not initialised
        {[&] { cold->LoadNativeAd("n", NativeAdLayout::SquareLarge); }, "error NATIVE_AD n"},
    };
    for (const auto& c : cases) {
        c.call();
        world.Step(kDt);
        EXPECT_EQ(Take(), std::vector<std::string>{c.want});
    }
    // Back to the initialised simulator.
    cold->Initialize();
    world.Step(kDt);
    cold->SetLoadLatency(0);
    // Native ads need a layout, so the general Load refuses them. An empty tag is refused as well,
    // and its line ends in a space because Record puts one before the tag.
    const Case more[] = {
        {[&] { cold->ShowRewardedVideo("radvert"); }, "error REWARD_AD radvert"},  // nothing loaded
        {[&] { cold->Load(AdKind::Native, "n"); }, "error NATIVE_AD n"},
        {[&] { cold->LoadVideo(""); }, "error VIDEO "},
    };
    for (const auto& c : more) {
        c.call();
        world.Step(kDt);
        EXPECT_EQ(Take(), std::vector<std::string>{c.want});
    }
    // With no wait before closing, Close can succeed one step after the ad is shown.
    cold->SetSecondsUntilClosable(0);
    cold->LoadInterstitial("a");
    cold->LoadVideo("b");
    world.Step(kDt);
    Take();
    cold->ShowInterstitial("a");
    cold->ShowVideo("b");  // one full-screen ad at a time
    world.Step(kDt);
    EXPECT_EQ(Take(), std::vector<std::string>{"error VIDEO b"});
    // The refused show did not use up "b".
    EXPECT_TRUE(cold->IsVideoReady("b"));
    EXPECT_TRUE(cold->Close());
    EXPECT_FALSE(cold->Close());  // nothing left to close
    // Six mistakes were made above: two before initialising, three after it, and one second
    // full-screen ad. Each should have logged a warning.
    EXPECT_GE(log.Count(engine::LogLevel::Warning, "Ad simulator"), 6) << log.Joined();
}

TEST_F(AdMediationTest, AutoCloseEndsTheAdShortlyAfterItsCloseButtonAppears) {
    ads->SetAutoClose(true);
    ads->SetLoadLatency(0);
    ads->LoadRewardedVideo("radvert");
    world.Step(kDt);
    Take();
    ads->ShowRewardedVideo("radvert");
    // Stops three frames before the automatic close is due; the six frames that follow end three
    // frames after it.
    world.Advance(3.0 + ads->settings().autoCloseDelay - 3 * kDt);
    EXPECT_TRUE(ads->IsShowing());
    world.Advance(6 * kDt);
    EXPECT_FALSE(ads->IsShowing());
    // Nothing was taken since the show, so this is the whole run. Closing by itself still grants
    // the reward.
    EXPECT_EQ(Take(), (std::vector<std::string>{"will-display REWARD_AD radvert", "did-display REWARD_AD radvert",
                                                "reward REWARD_AD radvert", "closed REWARD_AD radvert"}));
}

TEST_F(AdMediationTest, ClickOnAShowingAdIsReported) {
    ads->SetLoadLatency(0);
    ads->LoadInterstitial("iadvert");
    world.Step(kDt);
    ads->ShowInterstitial("iadvert");
    world.Step(kDt);
    // Drops the display lines so that only the click is left to compare.
    Take();
    ads->Click();
    world.Step(kDt);
    EXPECT_EQ(Take(), std::vector<std::string>{"clicked INTERSTITIAL iadvert"});
}

TEST_F(AdMediationTest, NativeAdsBringAGeneratedPictureTitleAndCallToAction) {
    ads->LoadNativeAd("overall", NativeAdLayout::SquareLarge);
    EXPECT_EQ(ads->GetNativeAd(NativeAdLayout::SquareLarge, "overall"), nullptr);
    world.Advance(1.1);
    EXPECT_EQ(Take(), std::vector<std::string>{"available NATIVE_AD overall"});
    auto ad = ads->GetNativeAd(NativeAdLayout::SquareLarge, "overall");
    ASSERT_NE(ad, nullptr);
    // The layout is part of the lookup: the same tag with another layout finds nothing.
    EXPECT_EQ(ads->GetNativeAd(NativeAdLayout::SquareSmall, "overall"), nullptr);
    EXPECT_FALSE(ad->title.empty());
    EXPECT_FALSE(ad->callToAction.empty());
    EXPECT_EQ(ad->image, nullptr);

    bool loaded = false;
    // The picture is fetched separately from the ad, and its callback also waits for a later step.
    ads->LoadNativeAdImage(ad, [&] { loaded = true; });
    EXPECT_FALSE(loaded);
    world.Step(kDt);
    ASSERT_TRUE(loaded);
    ASSERT_NE(ad->image, nullptr);
    EXPECT_EQ(ad->image->width(), 512);
    EXPECT_EQ(ad->image->height(), 512);
    std::set<std::uint32_t> colours;
    const auto& px = ad->image->pixels();
    // Samples every 97th pixel at four bytes each, about 2,700 of the 262,144. As 512 is not a
    // multiple of 97, the samples fall on different columns from row to row. The first three bytes
    // are packed into one number per colour.
    for (std::size_t i = 0; i < px.size(); i += 4 * 97) colours.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
    EXPECT_GT(colours.size(), 20u) << "a picture, not a flat colour";

    ads->ReportImpression(*ad);
    ads->ReportClick(*ad);
    world.Step(kDt);
    EXPECT_EQ(ads->impressions(), 1);
    EXPECT_EQ(ads->clicks(), 1);
    // The impression only raises its counter; the click raises a counter and an event.
    EXPECT_EQ(Take(), std::vector<std::string>{"clicked NATIVE_AD overall"});

    ads->SetFill(AdKind::Native, 0);
    ads->LoadNativeAd("category", NativeAdLayout::SquareSmall);
    world.Advance(1.1);
    EXPECT_EQ(Take(), std::vector<std::string>{"not-available NATIVE_AD category"});
}

TEST_F(AdMediationTest, AReplacedSimulatorAnswersNothingMore) {
    ads->LoadVideo("v");
    // The load is still waiting out its 1 s latency when its simulator is replaced. The recorders
    // belong to the old one, so any late answer from it would show up in events.
    AdMediation::Install(std::make_unique<LocalAdMediation>());
    world.Advance(2.0);
    EXPECT_TRUE(events.empty());
}
