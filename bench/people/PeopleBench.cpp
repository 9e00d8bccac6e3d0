// The household on its own: an hour of game time of the mother, the husband, the son and two
// neighbours on a walkable floor (agents walking, animators posing, the family choosing), in
// frames of 1/60 s and of 1/10 s. The counters give game seconds per wall second.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "game/core/Reference.h"
#include "game/household/FamilyAI.h"
#include "game/scenes/people/PeopleBuilder.h"
#include "game/stats/UserPrefs.h"

namespace {

void HouseholdHour(benchmark::State& state) {
    const float frame = 1.0f / static_cast<float>(state.range(0));
    engine::Log::SetEcho(false);
    double gameSeconds = 0, wallSeconds = 0;
    int choices = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<engine::World>();
        game::UserPrefs::isTutorialFinished = true;
        {
            engine::BuildScope scope(*w);
            game::HouseLayout layout;
            engine::GameObject* floor = w->CreateObject("Floor");
            floor->layer = layout.floorLayer;
            floor->transform()->SetLocalPosition({0, -0.05f, 0});
            floor->AddComponent<engine::NavMeshSource>()->size = {30, 0.1f, 30};
            floor->AddComponent<engine::BoxCollider>()->SetSize({30, 0.1f, 30});
            w->CreateObject("Surface")->AddComponent<engine::NavMeshSurface>();
            w->CreateObject("Reference")->AddComponent<game::Reference>();
            game::BuildPeople(*w, layout);
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        w->Advance(3600.0, frame);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += 3600.0;
        state.PauseTiming();
        for (auto* ai : w->FindObjectsOfType<game::FamilyAI>(true))
            for (int n : ai->choices().all) choices += n;
        engine::Log::Clear();
        w.reset();
        state.ResumeTiming();
    }
    state.counters["gameSecondsPerWallSecond"] = gameSeconds / wallSeconds;
    state.counters["familyChoicesPerHour"] = choices / (gameSeconds / 3600.0);
}

}  // namespace

BENCHMARK(HouseholdHour)->Arg(60)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
