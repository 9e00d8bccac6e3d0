// engine_demo: opens the window, shows the engine showcase scene for a number of frames and can
// write a screenshot of the last one. `engine_demo --frames 120 --screenshot demo.png`.
#include <CLI/CLI.hpp>

#include <iostream>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/EngineDemo.h"
#include "engine/render/RenderSystem.h"

int main(int argc, char** argv) {
    CLI::App cli("Hearthwick engine showcase");
    int frames = 0;
    std::string screenshot;
    int width = 1280, height = 720;
    bool headless = false;
    cli.add_option("--frames", frames, "Frames to run, then quit (0: until the window closes)")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", screenshot, "Write the last frame to this PNG file");
    cli.add_option("--width", width, "Window width")->check(CLI::Range(320, 7680));
    cli.add_option("--height", height, "Window height")->check(CLI::Range(240, 4320));
    cli.add_flag("--headless", headless, "No window (the null renderer; screenshots fail)");
    CLI11_PARSE(cli, argc, argv);

    engine::Application::SetHeadless(headless);
    engine::Screen::SetSize(width, height);
    engine::World world;
    world.AddSystem<engine::InputSystem>();
    engine::GraphicsOptions go;
    go.headless = headless;
    go.window.title = "Hearthwick engine demo";
    go.window.width = width;
    go.window.height = height;
    go.window.vsync = frames == 0;
    auto& render = engine::RenderSystem::Install(world, go);
    engine::RunEngineDemoScene(world);

    for (int i = 0; frames == 0 || i < frames; ++i) {
        world.Step(1.0f / 60.0f);
        if (!render.Present() && !render.isNull()) break;
        if (engine::Application::quitRequested()) break;
    }
    const auto& s = render.stats();
    std::cout << "frames " << engine::Time::frameCount() << ", draw calls " << s.drawCalls << ", triangles "
              << s.triangles << ", UI draw calls " << s.uiDrawCalls << "\n";
    if (!screenshot.empty()) {
        if (!render.Screenshot(screenshot).empty()) return 1;  // the console has said why
        std::cout << "wrote " << screenshot << "\n";
    }
    return 0;
}
