/*
 * Sets up a headless game world with the HUD and drives it through injected input. SetUp prepares
 * the screen, input, templates and preferences, then calls Build, which fills the world and steps
 * it once. Press and PressBack inject an event and step a frame for it to be handled, so their
 * effects can be checked as soon as they return.
 */
#include "tests/support/game/HudFixture.h"

namespace game_test {

void HudTest::SetUp() {
    GameTest::SetUp();
    engine::Application::SetHeadless(true);
    engine::Screen::SetSize(1280, 720);
    engine::Input::Reset();
    game::RegisterHudTemplates();
    game::UserPrefs::Load();
    Build();
}

void HudTest::TearDown() {
    engine::Input::Reset();
    GameTest::TearDown();
}

// Works on whatever `world` holds, so after Restart, which leaves an empty world, it can be called
// again to refill it and renew `hud`.
void HudTest::Build() {
    world->AddSystem<engine::InputSystem>();
    engine::TweenSystem::Of(*world);
    {
        // The inner block ends the scope before the first Step, so the managers and the HUD are
        // all in place when that frame runs.
        engine::BuildScope scope(*world);
        world->CreateObject("GameManager")->AddComponent<game::GameManager>();
        world->CreateObject("PlayerStatsManager")->AddComponent<game::PlayerStatsManager>();
        world->CreateObject("GAManager")->AddComponent<game::GAManager>();
        hud = game::BuildHud(*world);
    }
    world->Step(1.0f / 60);
}

void HudTest::Press(const std::string& path) {
    engine::GameObject* go = Find(path);
    ASSERT_NE(go, nullptr) << path << " not found";
    auto* es = world->GetSystem<engine::EventSystem>();
    ASSERT_NE(es, nullptr);
    // An empty reason means the widget can be pressed; otherwise the reason itself shows up in the
    // failure. This check comes before PressPoint is dereferenced.
    const std::string why = es->WhyNotPressable(go);
    ASSERT_EQ(why, "") << path;
    const glm::vec2 at = *engine::EventSystem::PressPoint(go);
    // Down and up are each followed by their own frame, so one press advances the game by 2/60 s.
    engine::Input::InjectPointerDown(0, at);
    world->Step(1.0f / 60);
    engine::Input::InjectPointerUp(0, at);
    world->Step(1.0f / 60);
}

void HudTest::PressBack() {
    engine::Input::InjectKey(engine::Key::Back, true);
    world->Step(1.0f / 60);
    engine::Input::InjectKey(engine::Key::Back, false);
    world->Step(1.0f / 60);
}

std::string HudTest::TextAt(const std::string& path) const {
    engine::GameObject* go = Find(path);
    if (!go) return "<missing " + path + ">";
    auto* text = go->GetComponent<engine::Text>();
    return text ? text->text : "<no text>";
}

}  // namespace game_test
