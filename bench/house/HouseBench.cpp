// A headless hour of the house: the gameplay scene's house with its people (the mother, the
// husband and the son going about their routine, two neighbours patrolling), on the navigation
// mesh and the physics triggers, stepped at the headless frame rate (1/60 s) with the null
// renderer. Reports the ratio of game time to wall time ("game_s_per_wall_s").
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Reference.h"
#include "game/scenes/house/HouseBuilder.h"
#include "game/stats/UserPrefs.h"

namespace {

std::unique_ptr<engine::World> HouseWorld() {
    engine::Log::SetEcho(false);
    engine::Application::SetHeadless(true);
    engine::Screen::SetSize(1280, 720);
    engine::Random::Seed(3);
    game::UserPrefs::isTutorialFinished = true;
    auto w = std::make_unique<engine::World>();
    w->AddSystem<engine::InputSystem>();
    engine::PhysicsSystem::Ensure(*w);
    engine::NavigationSystem::Ensure(*w);
    engine::TweenSystem::Of(*w);
    engine::GraphicsOptions g;
    g.headless = true;
    engine::RenderSystem::Install(*w, g);
    game::RegisterHouseTemplates();
    engine::BuildScope scope(*w);
    w->CreateObject("Reference")->AddComponent<game::Reference>();
    game::BuildHouseScene(*w);
    return w;
}

void BM_HouseHour(benchmark::State& state) {
    const double seconds = static_cast<double>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto w = HouseWorld();
        w->Advance(1.0);  // the navigation mesh is built and everyone has made a first choice
        state.ResumeTiming();
        w->Advance(seconds);
        state.PauseTiming();
        w.reset();
        state.ResumeTiming();
    }
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(seconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HouseHour)->Arg(3600)->Unit(benchmark::kMillisecond)->Iterations(1);

// Building the house and its people (the scene load's share).
void BM_BuildHouse(benchmark::State& state) {
    for (auto _ : state) {
        auto w = HouseWorld();
        w->Step(1.0f / 60);
        benchmark::DoNotOptimize(w.get());
    }
}
BENCHMARK(BM_BuildHouse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
