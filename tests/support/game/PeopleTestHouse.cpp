/*
 * Assembles a floor, an optional wall, a navigation surface, a camera and touch input in a world
 * of its own, without the game test fixture. The constructor does not step the world, so a test
 * runs the first frame itself through Frames, StepUntil or Tap. A test can turn a world position
 * into a screen point with ScreenOf and hand that to Tap.
 */
#include "tests/support/game/PeopleTestHouse.h"

namespace people_test {

TestHouse::TestHouse(bool wall) {
    engine::Screen::SetSize(1280, 720);
    engine::Input::Reset();
    w.AddSystem<engine::InputSystem>();
    game::UserPrefs::isTutorialFinished = true;
    engine::GameObject* floor = w.CreateObject("Floor");
    floor->layer = kFloorLayer;
    // The box is 0.1 thick and centred at -0.05, which puts its top at y = 0.
    floor->transform()->SetLocalPosition({0, -0.05f, 0});
    floor->AddComponent<engine::NavMeshSource>()->size = {24, 0.1f, 24};
    floor->AddComponent<engine::BoxCollider>()->SetSize({24, 0.1f, 24});
    if (wall) {
        engine::GameObject* block = w.CreateObject("Wall");
        block->transform()->SetLocalPosition({0, 1, 0});
        auto* s = block->AddComponent<engine::NavMeshSource>();
        // Centred at y = 1 with height 2, the wall stands on the floor. It spans z from -7 to 7 on
        // a floor reaching from -12 to 12, which leaves 5 units open at each end. It has no
        // collider and so affects navigation only.
        s->size = {0.3f, 2, 14};
        s->walkable = false;
    }
    w.CreateObject("Surface")->AddComponent<engine::NavMeshSurface>();

    engine::GameObject* cam = w.CreateObject("MainCamera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 14, -12});
    cam->transform()->LookAt({0, 0, 0});
    camera = cam->AddComponent<engine::Camera>();
    touch = w.CreateObject("TouchInput")->AddComponent<engine::TouchInputController>();
    ref = w.CreateObject("Reference")->AddComponent<game::Reference>();
    ref->MainCamera = cam;
}

// The body runs before the members go, so input is reset while the world still exists; `log` is
// declared first and therefore outlives the world.
TestHouse::~TestHouse() { engine::Input::Reset(); }

void TestHouse::Frames(int n) {
    for (int i = 0; i < n; ++i) w.Step(1.0f / 60);
}

glm::vec2 TestHouse::ScreenOf(glm::vec3 world) const {
    const glm::vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

void TestHouse::Tap(glm::vec2 p) {
    engine::Input::InjectPointerDown(0, p);
    // The finger stays down for two frames and one more follows the release, so a tap takes 3/60
    // s.
    Frames(2);
    engine::Input::InjectPointerUp(0, p);
    Frames(1);
}

// Ignores height: (0, 5, 0) and (3, 0, 4) are 5 apart.
float Flat(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

}  // namespace people_test
