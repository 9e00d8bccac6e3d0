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
#include "tests/game/core/GameTestSupport.h"

namespace game_test {

class HudTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Application::SetHeadless(true);
        engine::Screen::SetSize(1280, 720);
        engine::Input::Reset();
        game::RegisterHudTemplates();
        game::UserPrefs::Load();
        Build();
    }
    void TearDown() override {
        engine::Input::Reset();
        GameTest::TearDown();
    }

    void Build() {
        world->AddSystem<engine::InputSystem>();
        engine::TweenSystem::Of(*world);
        {
            engine::BuildScope scope(*world);
            world->CreateObject("GameManager")->AddComponent<game::GameManager>();
            world->CreateObject("PlayerStatsManager")->AddComponent<game::PlayerStatsManager>();
            world->CreateObject("GAManager")->AddComponent<game::GAManager>();
            hud = game::BuildHud(*world);
        }
        world->Step(1.0f / 60);
    }

    game::PlayerStatsManager* stats() const { return game::PlayerStatsManager::Instance; }
    game::GameManager* gm() const { return game::GameManager::Instance; }
    game::GameState mode() const { return gm()->currentState; }

    engine::GameObject* Find(const std::string& path) const { return world->FindPath(path); }

    // A finger press and release on the widget's centre; fails the test when a finger could not
    // reach it.
    void Press(const std::string& path) {
        engine::GameObject* go = Find(path);
        ASSERT_NE(go, nullptr) << path << " not found";
        auto* es = world->GetSystem<engine::EventSystem>();
        ASSERT_NE(es, nullptr);
        const std::string why = es->WhyNotPressable(go);
        ASSERT_EQ(why, "") << path;
        const glm::vec2 at = *engine::EventSystem::PressPoint(go);
        engine::Input::InjectPointerDown(0, at);
        world->Step(1.0f / 60);
        engine::Input::InjectPointerUp(0, at);
        world->Step(1.0f / 60);
    }

    void PressBack() {
        engine::Input::InjectKey(engine::Key::Back, true);
        world->Step(1.0f / 60);
        engine::Input::InjectKey(engine::Key::Back, false);
        world->Step(1.0f / 60);
    }

    std::string TextAt(const std::string& path) const {
        engine::GameObject* go = Find(path);
        if (!go) return "<missing " + path + ">";
        auto* text = go->GetComponent<engine::Text>();
        return text ? text->text : "<no text>";
    }

    game::HUDManager* hud = nullptr;
};

}  // namespace game_test
