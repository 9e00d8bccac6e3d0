// A headless hour of the house: the gameplay scene's house with its people (the mother, the
// husband and the son going about their routine, two neighbours patrolling), on the navigation
// mesh and the physics triggers, stepped at the headless frame rate (1/60 s) with the null
// renderer. Reports the ratio of game time to wall time ("game_s_per_wall_s"). Headless, nobody
// sees the people, so their animators leave the bones alone; a third run poses them as a window
// would (its share of the frame), and a fourth sends every walker through the Detour crowd
// (what the navigation system's own steps of settled walkers save).
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Reference.h"
#include "game/scenes/house/HouseBuilder.h"
#include "game/stats/UserPrefs.h"

namespace {

std::unique_ptr<engine::World> HouseWorld(bool withPeople = true) {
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
    if (withPeople) game::BuildHouseScene(*w);
    else game::BuildHouse(*w, game::HouseLayout{});
    return w;
}

void BM_HouseHour(benchmark::State& state) {
    const double seconds = static_cast<double>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto w = HouseWorld(state.range(1) != 0);
        if (state.range(1) == 2) w->SetDrawsFrames(true);
        if (state.range(1) == 3) engine::NavigationSystem::Ensure(*w).crowdOnly = true;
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
// Second argument: 1 with the people, 0 for the house alone (its own share of the frame), 2 with
// the people's bones posed every frame as in a window, 3 with the people and every walker
// stepped by the Detour crowd (`NavigationSystem::crowdOnly`).
BENCHMARK(BM_HouseHour)
    ->Args({3600, 1})
    ->Args({3600, 0})
    ->Args({3600, 2})
    ->Args({3600, 3})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// Building the house and its people (the scene load's share).
void BM_BuildHouse(benchmark::State& state) {
    std::size_t objects = 0, components = 0, colliders = 0, triggers = 0, bodies = 0;
    for (auto _ : state) {
        auto w = HouseWorld();
        w->Step(1.0f / 60);
        objects = w->AllObjects().size();
        components = 0;
        colliders = triggers = bodies = 0;
        for (engine::GameObject* go : w->AllObjects()) {
            components += go->GetComponents<engine::Component>().size();
            for (engine::Collider* c : go->GetComponents<engine::Collider>()) {
                ++colliders;
                if (c->isTrigger) ++triggers;
            }
            bodies += go->GetComponents<engine::Rigidbody>().size();
        }
        benchmark::DoNotOptimize(w.get());
    }
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["components"] = static_cast<double>(components);
    state.counters["colliders"] = static_cast<double>(colliders);
    state.counters["triggers"] = static_cast<double>(triggers);
    state.counters["bodies"] = static_cast<double>(bodies);
}
BENCHMARK(BM_BuildHouse)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
