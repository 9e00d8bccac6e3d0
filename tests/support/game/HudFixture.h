// A gameplay-like world for the HUD, dialog and flow tests: mode machine, player stats, sound,
// analytics, the HUD with its menus and dialog list, and the UI, tween and input systems, on a
// 1280 x 720 screen. Presses go through the event system as a finger's would.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Ui.h"
#include "game/analytics/GAManager.h"
#include "game/core/GameManager.h"
#include "game/hud/HUDManager.h"
#include "game/hud/HudBuilder.h"
#include "game/stats/PlayerStatsManager.h"
#include "game/stats/UserPrefs.h"
#include "tests/support/game/GameFixture.h"

namespace game_test {

class HudTest : public GameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The gameplay managers and the HUD, built in one scope, and their first frame.
    void Build();

    game::PlayerStatsManager* stats() const { return game::PlayerStatsManager::Instance; }
    game::GameManager* gm() const { return game::GameManager::Instance; }
    game::GameState mode() const { return gm()->currentState; }

    engine::GameObject* Find(const std::string& path) const { return world->FindPath(path); }

    // A finger press and release on the widget's centre; fails the test when a finger could not
    // reach it.
    void Press(const std::string& path);

    // The back key pressed and released.
    void PressBack();
    // The text of the widget at `path`, or a marker saying why there is none.
    std::string TextAt(const std::string& path) const;

    game::HUDManager* hud = nullptr;
};

}  // namespace game_test
