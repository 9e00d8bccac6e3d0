// A picture of the household under the offscreen OpenGL driver: the mother, the husband, the
// son and the neighbours stand in a row, each shows up in their own place in the frame and
// differs from the others in colour (the picture is kept in the build folder to look at).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSystem.h"
#include "game/household/NPCAI.h"
#include "game/scenes/people/PeopleBuilder.h"
#include "tests/support/LogCapture.h"

namespace {

// Builds the whole household in a real OpenGL world, renders a few frames and judges the picture
// by average colours. The layout puts five figures in a row facing the camera; after the steps one
// captured frame is the source of every colour measured. Each figure's chest is projected to a
// pixel, averaged there, and compared first with the background near the top of the picture and
// then with the other figures. The render system has to be installed before the people are built,
// and the world is destroyed before headless mode returns.
glm::vec3 MeanColour(const engine::Bitmap& b, glm::vec2 centre, int half) {
    glm::vec3 sum(0);
    int n = 0;
    for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + half; ++y)
        for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + half; ++x) {
            if (x < 0 || y < 0 || x >= b.width || y >= b.height) continue;
            const glm::u8vec4 c = b.At(x, y);
            sum += glm::vec3(c.r, c.g, c.b);
            ++n;
        }
    // A patch wholly outside the bitmap adds no pixels, so black is returned instead of dividing
    // by zero.
    return n ? sum / static_cast<float>(n) : sum;
}

TEST(PeoplePortrait, TheHouseholdStandsInARowAndEachOneIsSeen) {
    // The final 0 keeps a video driver already chosen in the environment; offscreen is only the
    // default.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    hwtest::LogCapture log;
    engine::Application::SetHeadless(false);
    engine::Screen::SetSize(1280, 720);
    auto world = std::make_unique<engine::World>();
    engine::GraphicsOptions o;
    o.window.width = 1280;
    o.window.height = 720;
    o.window.vsync = false;
    engine::RenderSystem& render = engine::RenderSystem::Install(*world, o);
    ASSERT_FALSE(render.isNull()) << "no OpenGL 3.3 window on the offscreen driver";

    game::HouseLayout layout;
    layout.playerStart = {{-2.4f, 0, 0}, 180};
    layout.husbandStart = {{-0.8f, 0, 0}, 180};
    layout.sonStart = {{0.6f, 0, 0}, 180};
    // All three points of each neighbour coincide, which leaves a patrol nowhere to go and keeps
    // the row in place for the picture.
    layout.neighbours = {{{1.9f, 0, 0}, {1.9f, 0, 0}, {1.9f, 0, 0}}, {{3.2f, 0, 0}, {3.2f, 0, 0}, {3.2f, 0, 0}}};
    game::People people;
    {
        engine::BuildScope scope(*world);
        people = game::BuildPeople(*world, layout);
        // The neighbours' layout holds points without a heading, so they are turned here; 180
        // degrees faces the camera at negative z, like the family.
        for (auto* npc : people.neighbours) npc->gameObject()->transform()->SetEulerAngles({0, 180, 0});
        engine::GameObject* floor = world->CreateObject("Floor");
        floor->AddComponent<engine::MeshRenderer>(engine::Primitives::Plane({12, 8}),
                                                  std::make_shared<engine::Material>(glm::vec4(0.82f, 0.7f, 0.55f, 1)));
        engine::GameObject* sun = world->CreateObject("Sun");
        sun->transform()->SetEulerAngles({50, 150, 0});
        sun->AddComponent<engine::Light>();
        engine::GameObject* cam = world->CreateObject("Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0.4f, 1.7f, -5.2f});
        cam->transform()->LookAt({0.4f, 0.9f, 0});
        cam->AddComponent<engine::Camera>()->fieldOfView = 40;
    }
    for (int i = 0; i < 5; ++i) world->Step(1.0f / 60);
    auto frame = render.Capture();
    ASSERT_TRUE(frame.has_value());
    const std::string out = std::string(HW_BINARY_DIR) + "/people_portrait.png";
    render.Screenshot(out);

    engine::Camera* cam = engine::Camera::main();
    const engine::Bitmap background = *frame;
    std::vector<glm::vec3> tops;
    for (engine::GameObject* who :
         std::vector<engine::GameObject*>{people.mother, people.husband, people.son, people.neighbours[0]->gameObject(),
                                          people.neighbours[1]->gameObject()}) {
        // The son is sampled lower, at 0.8 m instead of 1.25 m, so that the patch falls on his
        // clothes.
        const float chest = who == people.son ? 0.8f : 1.25f;
        const glm::vec3 s = cam->WorldToScreenPoint(who->transform()->position() + glm::vec3(0, chest, 0));
        // A half size of 4 averages 9 x 9 = 81 pixels, which evens out shading and edges.
        tops.push_back(MeanColour(*frame, {s.x, s.y}, 4));
        // Something other than the wall behind stands there.
        const glm::vec3 above = MeanColour(background, {s.x, 20}, 4);
        // Distances are in 0 to 255 colour units: a difference of 12 in all three channels gives
        // about 20.8 and just passes.
        EXPECT_GT(glm::distance(tops.back(), above), 20.0f) << who->name;
    }
    // Starting j at i + 1 compares each pair once, ten pairs for five figures.
    for (std::size_t i = 0; i < tops.size(); ++i)
        for (std::size_t j = i + 1; j < tops.size(); ++j)
            EXPECT_GT(glm::distance(tops[i], tops[j]), 15.0f) << i << " and " << j << " wear alike";
    world.reset();
    engine::Application::SetHeadless(true);
}

}  // namespace
