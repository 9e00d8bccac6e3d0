/*
 * Opens the game: it loads the preferences and requests the scene named in mainMenuScene. Start
 * does not call the base version, so neither the Playback routine nor the loop-point subscription
 * is set up here.
 */
#include "game/intro/IntroScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/analytics/GAManager.h"
#include "game/core/Reach.h"
#include "game/stats/UserPrefs.h"

namespace game {
void IntroScene::Start() {
    LogDesign("Intro:Splash");
    UserPrefs::Load();
    engine::Log::Info(std::string("QZ>> isFirstLaunch ") + (UserPrefs::isFirstlaunch ? "True" : "False"));
    LogDesign("Intro:SplashShown");
    LoadMainMenu();
}

void IntroScene::LoadMainMenu() { engine::World::Current()->scenes().LoadSceneAsync(mainMenuScene); }

// Replaces the base handler, so onClickContinue is not raised here.
void IntroScene::OnClickContinue() { LoadMainMenu(); }

void IntroScene::OnSceneTransition() { LoadMainMenu(); }

// Hides the base EndReached, which takes a player; this one schedules no continue button.
void IntroScene::EndReached() {
    LogDesign("Intro:VideoCompleted");
    if (lastFrame) lastFrame->SetActive(true);
}

}  // namespace game
