/*
 * Registers a "hud" state provider whose callback looks up the HUD and the world afresh on each
 * run.
 */
#include "game/hud/HudAutomation.h"

#include "engine/automation/AutomationHooks.h"
#include "engine/core/World.h"
#include "game/dialogs/PopUp.h"
#include "game/hud/HUDManager.h"

namespace game {

void RegisterHudAutomation() {
    engine::AutomationHooks::AddStateProvider("hud", [](nlohmann::json& state) {
        HUDManager* hud = HUDManager::Instance;
        // Null means there is no HUD, while an empty string means a HUD with no panel open.
        state["openPanel"] = hud ? nlohmann::json(hud->OpenPanelName()) : nlohmann::json(nullptr);
        nlohmann::json dialogs = nlohmann::json::array();
        if (engine::World* w = engine::World::Current())
            for (PopUp* popUp : w->FindObjectsOfType<PopUp>())
                if (!popUp->gameObject()->IsDestroying()) dialogs.push_back(GameStateName(popUp->MenuType));
        state["dialogs"] = dialogs;
    });
}

}  // namespace game
