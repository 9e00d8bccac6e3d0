// Start-up and scene changes: the intro, the loading screen's bar, the fade, the video player.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/platform/VideoClip.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Ui.h"
#include "game/analytics/GAManager.h"
#include "game/core/GameManager.h"
#include "game/hud/HudBuilder.h"
#include "game/intro/DefaultVideoPlayer.h"
#include "game/intro/FadeAnimation.h"
#include "game/intro/FadeController.h"
#include "game/intro/IntroScene.h"
#include "game/intro/Loading.h"
#include "game/menus/SubMenuManager.h"
#include "game/scenes/IntroSceneBuilder.h"
#include "game/stats/UserPrefs.h"
#include "tests/support/game/GameFixture.h"

namespace {
using game::GameState;

// The canvas group, image, animation and controller share one object, since the tests look up the
// CanvasGroup through the controller. FlowA and FlowB build a fade each, so
// FadeController::Instance can still be reached after the switch from one to the other.
engine::GameObject* MakeFade(engine::World& w) {
    engine::GameObject* fade = engine::CreateUiObject(w, "Fade");
    fade->AddComponent<engine::Canvas>();
    fade->AddComponent<engine::Image>();
    fade->AddComponent<engine::CanvasGroup>();
    fade->AddComponent<game::FadeAnimation>();
    fade->AddComponent<game::FadeController>();
    return fade;
}

// Scenes for these tests; "Gameplay" stands in for the real one, which needs the whole game.
const bool registered = [] {
    // The lambda around these calls runs during static initialisation, so the names are registered
    // before a test loads them.
    engine::SceneManager::Register("FlowA", [](engine::World& w) {
        w.CreateObject("GAManager")->AddComponent<game::GAManager>();
        MakeFade(w);
    });
    engine::SceneManager::Register("FlowB", [](engine::World& w) {
        w.CreateObject("FlowBMarker");
        MakeFade(w);
    });
    engine::SceneManager::Register("Gameplay", [](engine::World& w) { w.CreateObject("GameplayMarker"); });
    engine::SceneManager::Register(game::IntroSceneName, game::BuildIntroScene);
    return true;
}();

class SceneFlowTest : public game_test::GameTest {
protected:
    // The base SetUp has to run first, because the lines after it use the world.
    void SetUp() override {
        GameTest::SetUp();
        game::RegisterHudTemplates();
        engine::TweenSystem::Of(*world);
        world->scenes().LoadScene("FlowA");
        {
            // The scope ends before the step below, so the first frame already finds both managers
            // and the sub-menu entries in place.
            engine::BuildScope scope(*world);
            gm = world->CreateObject("GameManager")->AddComponent<game::GameManager>();
            auto* sub = world->CreateObject("SubMenuManager")->AddComponent<game::SubMenuManager>();
            game::AddSubMenuEntries(*sub);
        }
        world->Step(1.0f / 60);
    }
    // Searches afresh on each call, because the screen disappears during a test; the result is
    // null once it is gone. Bar() does not check for that, so a test must know the screen exists
    // before calling it.
    game::Loading* Screen() const { return world->FindObjectOfType<game::Loading>(); }
    float Bar() const { return Screen()->loadingFill->fillAmount; }

    game::GameManager* gm = nullptr;
};

TEST_F(SceneFlowTest, TheLoadingScreenRunsToEightyHoldsUntilTheSceneIsActiveThenFillsAndFadesAway) {
    // The target name is set before the state change, because that change is what brings up the
    // loading screen.
    game::Loading::SceneName = "FlowB";
    gm->SetGameState(GameState::LOADING);
    world->Step(1.0f / 60);
    ASSERT_NE(Screen(), nullptr);
    // Time adds up over the test: at about 0.9 s the bar is still empty, at 1.1 s FlowB is active
    // and the bar is moving, at 1.7 s it is full, and at 2.7 s the screen is gone.
    Play(0.9);
    EXPECT_EQ(Bar(), 0.0f);  // nothing before the first second
    EXPECT_EQ(world->scenes().ActiveSceneName(), "FlowA");
    Play(0.2);  // loading: the new scene is already active
    EXPECT_EQ(world->scenes().ActiveSceneName(), "FlowB");
    ASSERT_NE(Screen(), nullptr);  // it survived the switch
    EXPECT_EQ(Screen()->targetFill, 100.0f);
    EXPECT_EQ(Screen()->fillSpeed, 200.0f);
    const float early = Bar();
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 1.0f);
    Play(0.6);
    // The screen may already have gone by now, and Bar() would then read through a null pointer,
    // so a missing screen counts as full.
    EXPECT_EQ(Screen() ? Bar() : 1.0f, 1.0f);
    ASSERT_TRUE(game::FadeController::Instance);  // the new scene's fade
    Play(1.0);
    EXPECT_EQ(Screen(), nullptr);  // gone when the fade ended
    EXPECT_TRUE(log.Contains("FB:GamePlay:Loading"));
}

TEST_F(SceneFlowTest, AMissingSceneHoldsTheBarAtEighty) {
    game::Loading::SceneName = "NoSuchScene";
    gm->SetGameState(GameState::LOADING);
    // Six seconds is more than twice what a successful load takes above, so a bar at 0.8 is really
    // held and not just slow. The target counts to 100 while fillAmount runs from 0 to 1, hence 80
    // reads as 0.8.
    Play(6);
    ASSERT_NE(Screen(), nullptr);
    EXPECT_FLOAT_EQ(Bar(), 0.8f);
}

TEST_F(SceneFlowTest, RestartReloadsTheActiveSceneBehindTheLoadingScreenAndReturnsToPlay) {
    gm->SetGameState(GameState::GAMEPLAY);
    // The scene has the same name before and after the restart, so only a changed id proves that
    // it was loaded again.
    const int scene = world->scenes().ActiveSceneId();
    gm->Restart();
    EXPECT_EQ(game::Loading::SceneName, "FlowA");
    EXPECT_EQ(gm->currentState, GameState::LOADING);
    Play(4);
    EXPECT_NE(world->scenes().ActiveSceneId(), scene);
    EXPECT_EQ(world->scenes().ActiveSceneName(), "FlowA");
    EXPECT_EQ(gm->currentState, GameState::GAMEPLAY);
    EXPECT_EQ(Screen(), nullptr);
}

TEST_F(SceneFlowTest, ASecondFadeReplacesTheFirstOnesCallback) {
    game::FadeController* fade = game::FadeController::Instance;
    ASSERT_NE(fade, nullptr);
    int first = 0, second = 0, visible = 0;
    fade->onFadeEnd = [&] { ++first; };
    // No frame passes between the two fades, so the second starts while the first is still
    // pending. The first callback must then stay at 0 calls, even after the 1.7 s played below.
    fade->SetFadeIn();
    fade->onFadeEnd = [&] { ++second; };
    fade->onBecomeVisible = [&] { ++visible; };
    fade->SetFadeIn();
    Play(0.2);
    EXPECT_EQ(second, 0);
    Play(1.5);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(visible, 1);
    // A finished fade must be both transparent and open to input, or the invisible overlay would
    // swallow presses meant for what lies under it.
    EXPECT_EQ(fade->GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
    EXPECT_FALSE(fade->GetComponent<engine::CanvasGroup>()->blocksRaycasts);
}

TEST_F(SceneFlowTest, TheOverlayStaysHiddenForTheMenuThatFollowsALoad) {
    game::FadeController* fade = game::FadeController::Instance;
    gm->SetGameState(GameState::LOADING);
    // Going straight from LOADING to MAINMENU is the case under test: a fade started then keeps
    // its image off. After the change to GAMEPLAY the same call turns it on again.
    gm->SetGameState(GameState::MAINMENU);
    fade->SetFadeIn();
    EXPECT_FALSE(fade->image->enabled());
    gm->SetGameState(GameState::GAMEPLAY);
    fade->SetFadeIn();
    EXPECT_TRUE(fade->image->enabled());
}

TEST_F(SceneFlowTest, TheIntroLoadsThePreferencesAndThenTheGameplayScene) {
    // The store and the variable start with opposite values, so the false read after the step can
    // only have come from loading the preferences.
    engine::Prefs::Player().SetBool("isFirstlaunch", false);
    game::UserPrefs::isFirstlaunch = true;
    world->scenes().LoadScene(game::IntroSceneName);
    world->Step(1.0f / 60);
    EXPECT_FALSE(game::UserPrefs::isFirstlaunch);
    EXPECT_TRUE(log.Contains("QZ>> isFirstLaunch False"));
    EXPECT_TRUE(log.Contains("FB:Intro:Splash"));
    EXPECT_TRUE(log.Contains("FB:Intro:SplashShown"));
    // The surface has to be examined before the next Play, since by the end of it the Gameplay
    // scene has replaced the intro.
    auto* video = world->FindPath("Intro/Video")->GetComponent<engine::Image>();
    ASSERT_TRUE(video->sprite);  // the splash is drawn on its surface
    EXPECT_GT(video->sprite->width, 0);
    Play(0.1);
    EXPECT_EQ(world->scenes().ActiveSceneName(), "Gameplay");
    EXPECT_EQ(world->FindObjectOfType<game::IntroScene>(true), nullptr);
}

TEST_F(SceneFlowTest, TheEndOfTheSplashShowsItsLastFrame) {
    world->scenes().LoadScene(game::IntroSceneName);
    auto* intro = world->FindObjectOfType<game::IntroScene>();
    ASSERT_NE(intro, nullptr);
    // Calling the handler directly avoids playing the splash through, and no frame is needed for
    // its effects.
    intro->EndReached();
    EXPECT_TRUE(intro->lastFrame->activeSelf());
    EXPECT_TRUE(log.Contains("FB:Intro:VideoCompleted"));
}

TEST_F(SceneFlowTest, AVideoRestsNearItsEndAndOffersContinueASecondLater) {
    engine::GameObject* canvas = engine::CreateUiObject(*world, "Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* surface = engine::CreateUiObject(*world, "Surface", canvas->transform());
    surface->AddComponent<engine::Image>();
    engine::GameObject* last = world->CreateObject("LastFrame");
    engine::GameObject* skip = world->CreateObject("Skip");
    engine::GameObject* next = world->CreateObject("Continue");
    // Hidden at first, so that finding it active later shows the video player switched it on.
    last->SetActive(false);
    engine::GameObject* playerGo = world->CreateObject("Player");
    auto* player = playerGo->AddComponent<engine::VideoPlayer>();
    player->clip = engine::MakeSplashClip(48, 27, 0.5f, 30);
    auto* video = world->CreateObject("Video")->AddComponent<game::DefaultVideoPlayer>();
    // The references are filled in after the component is added but before the first step, which
    // is where OnStart fires.
    video->rawImage = surface->GetComponent<engine::Image>();
    video->videoPlayer = player;
    video->lastFrame = last;
    video->skipButton = skip;
    video->continueButton = next;
    int started = 0, ended = 0, continued = 0;
    video->OnStart.push_back([&] { ++started; });
    video->OnEnd.push_back([&] { ++ended; });
    game::DefaultVideoPlayer::onClickContinue.Subscribe([&] { ++continued; });
    world->Step(1.0f / 60);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_TRUE(skip->activeSelf());
    EXPECT_FALSE(next->activeSelf());
    Play(0.7);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(video->once);
    EXPECT_TRUE(video->canSkip);
    // The video rests five frames short of its count: with 15 frames it would stop at frame 10.
    EXPECT_EQ(player->frame(), player->frameCount() - 5);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(last->activeSelf());
    // The buttons change places one second after the end; the extra 0.1 s is margin.
    Play(1.1);
    EXPECT_FALSE(skip->activeSelf());
    EXPECT_TRUE(next->activeSelf());
    video->OnClickContinue();
    EXPECT_EQ(continued, 1);
    EXPECT_FALSE(surface->activeSelf());
    EXPECT_FALSE(playerGo->activeSelf());
}

}  // namespace
