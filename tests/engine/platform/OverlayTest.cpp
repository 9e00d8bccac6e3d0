// The platform's screens over the game, driven through real pointer events: the full-screen ad
// blocks the game and closes only from its close button once that appears; toasts and the busy
// indicator show without taking taps.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/LocalAdMediation.h"
#include "engine/platform/LocalToast.h"
#include "engine/platform/Overlays.h"
#include "engine/ui/Ui.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

// Lays a canvas-wide game button beneath the platform's overlays and sends pointer events through
// the input and event systems, so gameClicks shows whether a tap got through to the game. Tap
// works on screen coordinates, while TapWidget finds an object by path and first checks that it
// can be pressed. Ads, toasts and input are all carried forward by stepping the world, which is
// why calls are followed by a step before their result is read. Input state is static and is reset
// on both sides of each test.
class OverlayTest : public ::testing::Test {
protected:
    OverlayTest() {
        Input::Reset();
        Screen::SetSize(1280, 720);
        world.AddSystem<InputSystem>();
        events = &world.AddSystem<EventSystem>();
        // The game underneath: one big button.
        GameObject* canvas = CreateUiObject(world, "GameCanvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        GameObject* b = CreateUiObject(world, "GameButton", canvas->transform());
        // Covers the whole canvas, so a tap at any point that no overlay takes counts as a game
        // click.
        RectTransform::Of(b)->Stretch();
        b->AddComponent<Image>();
        b->AddComponent<Button>()->onClick.Subscribe([this] { ++gameClicks; });
    }
    ~OverlayTest() override { Input::Reset(); }

    // Press and release go into separate frames, so the press has been handled before the release
    // arrives.
    void Tap(glm::vec2 p) {
        Input::InjectPointerDown(0, p);
        world.Step(1.0f / 60);
        Input::InjectPointerUp(0, p);
        world.Step(1.0f / 60);
    }
    // A failed ASSERT leaves only this helper, not the test that called it. The reason from
    // WhyNotPressable is checked before PressPoint is dereferenced, so a widget that cannot be
    // pressed fails with that reason.
    void TapWidget(const std::string& path) {
        GameObject* go = world.FindPath(path);
        ASSERT_NE(go, nullptr) << path;
        ASSERT_EQ(events->WhyNotPressable(go), "") << path;
        Tap(*EventSystem::PressPoint(go));
    }

    hwtest::LogCapture log;
    World world;
    EventSystem* events = nullptr;
    int gameClicks = 0;
};

}  // namespace

TEST_F(OverlayTest, AFullScreenAdBlocksTheGameAndClosesFromItsCloseButton) {
    AdSimulatorSettings s;
    // Without latency a single step after the load call is enough to have the ad ready to show.
    s.loadLatency = 0;
    s.secondsUntilClosable = 3;
    s.autoClose = false;
    auto* ads = AdMediation::Install(std::make_unique<LocalAdMediation>(s));
    std::vector<std::string> seen;
    ads->onAdClicked.Subscribe([&](const AdEvent&) { seen.push_back("clicked"); });
    ads->onRewardValidated.Subscribe([&](const AdEvent&) { seen.push_back("reward"); });
    ads->onAdClosed.Subscribe([&](const AdEvent&) { seen.push_back("closed"); });
    ads->Initialize();
    world.Step(1.0f / 60);
    ads->LoadRewardedVideo("radvert");
    world.Step(1.0f / 60);

    // Sets the baseline: a loaded ad that is not yet shown leaves the game its taps, so an
    // unchanged count later means the overlay blocked them.
    Tap({640, 360});
    EXPECT_EQ(gameClicks, 1);

    ads->ShowRewardedVideo("radvert");
    world.Step(1.0f / 60);
    GameObject* overlay = world.FindPath("AdOverlay");
    ASSERT_NE(overlay, nullptr);
    auto* creative = world.FindPath("AdOverlay/Backdrop/Creative")->GetComponent<Image>();
    ASSERT_TRUE(creative->sprite);
    EXPECT_EQ(creative->sprite->width, 512);
    // The extra argument lets the search find inactive objects; the button exists from the start
    // but is switched off until the countdown ends.
    GameObject* close = world.FindPath("AdOverlay/Backdrop/CloseButton", true);
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->activeSelf());
    EXPECT_EQ(world.FindPath("AdOverlay/Backdrop/Countdown")->GetComponent<Text>()->text, "Close in 3");

    // The game underneath gets nothing; a tap on the ad is the ad's.
    Tap({640, 360});
    // A point 40 pixels in from two screen edges. It reaches neither the game nor the ad, since
    // seen still holds a single "clicked" after both taps.
    Tap({40, 680});
    EXPECT_EQ(gameClicks, 1);
    EXPECT_EQ(seen, std::vector<std::string>{"clicked"});

    // Together with the five steps taken since the ad was shown, this passes the three seconds
    // needed before the close button appears.
    world.Advance(3.0);
    EXPECT_TRUE(close->activeSelf());
    EXPECT_EQ(world.FindPath("AdOverlay/Backdrop/Countdown")->GetComponent<Text>()->text, "");
    TapWidget("AdOverlay/Backdrop/CloseButton");
    world.Step(1.0f / 60);
    EXPECT_FALSE(ads->IsShowing());
    // Inactive objects are searched as well, so the overlay must be gone and not merely hidden.
    EXPECT_EQ(world.FindPath("AdOverlay", true), nullptr);
    // The order matters to listeners: the reward is confirmed before the ad reports that it
    // closed.
    EXPECT_EQ(seen, (std::vector<std::string>{"clicked", "reward", "closed"}));

    Tap({640, 360});
    EXPECT_EQ(gameClicks, 2);
}

TEST_F(OverlayTest, ToastAndBusyIndicatorShowWithoutTakingTaps) {
    Toast& toast = Toast::Instance();
    toast.Show("Your bet is reverted", 1.5f);
    world.Step(1.0f / 60);
    GameObject* panel = world.FindPath("ToastOverlay/Panel", true);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
    EXPECT_EQ(world.FindPath("ToastOverlay/Panel/Text")->GetComponent<Text>()->text, "Your bet is reverted");
    GameObject* spinner = world.FindPath("ToastOverlay/BusyIndicator", true);
    ASSERT_NE(spinner, nullptr);
    EXPECT_FALSE(spinner->activeSelf());

    // Aims at the panel's own press point, so the click counted by the game must have passed
    // through the toast.
    Tap(*EventSystem::PressPoint(panel));
    EXPECT_EQ(gameClicks, 1) << "a toast lets the tap through";

    toast.ShowBusyIndicator(true);
    world.Step(1.0f / 60);
    EXPECT_TRUE(spinner->activeSelf());
    Tap({640, 360});
    EXPECT_EQ(gameClicks, 2);

    // The toast's 1.5 seconds are over by now. The panel is only switched off, and the pointer to
    // it is still read here.
    world.Advance(1.5);
    EXPECT_FALSE(panel->activeSelf());
    toast.ShowBusyIndicator(false);
    world.Step(1.0f / 60);
    EXPECT_FALSE(spinner->activeSelf());
    // One layer serves every toast.
    toast.Show("again", 1);
    toast.Show("and again", 1);
    world.Step(1.0f / 60);
    int layers = 0;
    for (GameObject* go : world.AllObjects()) layers += go->name == "ToastOverlay" ? 1 : 0;
    EXPECT_EQ(layers, 1);
}

TEST_F(OverlayTest, ReplacingTheToastServiceTakesItsLayerAway) {
    Toast::Instance().Show("old", 5);
    world.Step(1.0f / 60);
    ASSERT_NE(world.FindPath("ToastOverlay"), nullptr);
    Toast::Install(std::make_unique<LocalToast>());
    // One frame is allowed for the old service's layer to disappear; the search below would find
    // it even if it were inactive.
    world.Step(1.0f / 60);
    EXPECT_EQ(world.FindPath("ToastOverlay", true), nullptr);
}
