#include "engine/core/Scene.h"
#include "game/GameEntry.h"
#include "game/ads/AdsAutomation.h"
#include "game/scenes/AutomationBindings.h"
#include "game/scenes/GameplayScene.h"

namespace game {

void RegisterGame() {
    engine::SceneManager::Register(GameplaySceneName, BuildGameplayScene);
    RegisterAutomationBindings();
    RegisterAdsAutomation();
}

// Until the intro exists, the game opens straight into the gameplay scene.
const char* FirstSceneName() { return GameplaySceneName; }

}  // namespace game
