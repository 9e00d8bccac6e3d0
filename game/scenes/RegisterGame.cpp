/*
 * Tells the engine what the game consists of: two scenes under their names, then templates and
 * automation entries. It has to run before the scene named by FirstSceneName is requested, since
 * that name is registered here.
 */
#include "engine/core/Scene.h"
#include "game/GameEntry.h"
#include "game/ads/AdsAutomation.h"
#include "game/character/actions/ActionsAutomation.h"
#include "game/furnishing/FurniturePanel.h"
#include "game/hud/HudBuilder.h"
#include "game/minigames/casino/CasinoTemplates.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/IntroSceneBuilder.h"
#include "game/scenes/activities/ActivitiesScene.h"
#include "game/scenes/automation/AutomationBindings.h"
#include "game/scenes/automation/FirstRunAutomation.h"
#include "game/scenes/customisation/CustomisationMenu.h"
#include "game/scenes/house/HouseBuilder.h"
#include "game/scenes/match3/Match3Screen.h"
#include "game/scenes/people/PeopleAutomation.h"

namespace game {

void RegisterGame() {
    // The builder is passed as a function and not called, so no scene object is created at this
    // point.
    engine::SceneManager::Register(IntroSceneName, BuildIntroScene);
    engine::SceneManager::Register(GameplaySceneName, BuildGameplayScene);
    RegisterHudTemplates();
    RegisterFurnitureTemplates();
    RegisterCustomisationTemplates();
    RegisterActivityTemplates();
    RegisterHouseTemplates();
    // Can be registered without a running scene because its commands look up the managers when
    // they are called.
    RegisterAutomationBindings();
    RegisterAdsAutomation();
    RegisterPeopleAutomation();
    RegisterActionsAutomation();
    RegisterCasinoTemplates();
    RegisterFirstRunAutomation();
    RegisterMatch3Automation();
}

// The intro loads the saved preferences and then the gameplay scene.
const char* FirstSceneName() { return IntroSceneName; }

}  // namespace game
