/*
 * Keeps a loading screen alive across a scene change and animates its bar. LoadScene requests the
 * scene and starts two routines that share targetFill and fillSpeed: SceneWatch raises both once
 * the scene is active, while BarAnimation moves fillTimer toward the target. A full bar starts the
 * closing fade, whose end destroys the screen.
 */
#include "game/intro/Loading.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/analytics/GAManager.h"
#include "game/core/Reach.h"
#include "game/intro/FadeController.h"
#include "game/intro/IntroScene.h"

namespace game {

void Loading::Start() {
    fillTimer = 0;
    if (loadingFill) loadingFill->fillAmount = 0;
    engine::World* w = engine::World::Current();
    // Without this the scene switch would take the screen and its routines with it.
    w->DontDestroyOnLoad(gameObject());
    Invoke("LoadScene", 1.0f, &Loading::LoadScene);
    if (auto* intro = w->FindObjectOfType<IntroScene>(true)) w->Destroy(intro->gameObject());
}

void Loading::LoadScene() {
    if (auto* found = Reach(GAManager::Instance)) found->LogDesignEvent("GamePlay:Loading");
    engine::World::Current()->scenes().LoadSceneAsync(SceneName);
    StartRoutine(SceneWatch());
    StartRoutine(BarAnimation());
}

engine::Routine Loading::SceneWatch() {
    co_await engine::WaitForNextFrame{};
    co_await engine::WaitUntil([] { return engine::World::Current()->scenes().ActiveSceneName() == SceneName; });
    targetFill = 100;
    // At this speed the last 20 percent takes about 0.1 s.
    fillSpeed = 200;
}

engine::Routine Loading::BarAnimation() {
    // With a target of 80 the bar parks there and the loop keeps turning: at 79 with a step of 3,
    // min(80, 82) gives 80. Once the target is 100, the same clamp lands on exactly 100 and ends
    // the loop.
    while (fillTimer < 100) {
        const float step = fillSpeed * engine::Time::deltaTime();
        fillTimer =
            fillTimer < targetFill ? std::min(targetFill, fillTimer + step) : std::max(targetFill, fillTimer - step);
        if (loadingFill) loadingFill->fillAmount = fillTimer / 100.0f;
        co_await engine::WaitForEndOfFrame{};
    }
    FadeController* fade = Reach(FadeController::Instance);
    if (!fade) {
        // Without a fade nothing would ever close the screen: close it now.
        OnFadeComplete();
        co_return;
    }
    // The controller keeps the callback after this screen is destroyed, so it holds a Ref and not
    // a bare pointer.
    engine::Ref<Loading> self(this);
    fade->onFadeEnd = [self] {
        if (Loading* screen = self.Get()) screen->OnFadeComplete();
    };
    fade->SetFadeIn();
}

void Loading::OnFadeComplete() { engine::World::Current()->Destroy(gameObject()); }

}  // namespace game
