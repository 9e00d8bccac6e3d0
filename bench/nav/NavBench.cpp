// Navigation costs for a house: building the mesh of a 16 x 12 m floor plan (four rooms, doors,
// about 30 pieces of furniture), carving 30 obstacles into it, switching one obstacle on and off
// (what a family member does whenever he stops or walks on), finding a path across the house,
// and stepping the crowd with 5 walkers for one frame.
#include <benchmark/benchmark.h>

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavigationSystem.h"

using namespace engine;

namespace {

NavMeshBuildSource Box(const glm::vec3& center, const glm::vec3& size, bool walkable = false) {
    return MakeBoxSource(glm::mat4(1.0f), center, size, walkable);
}

// A wall along x (or z) from a to b at the given line, leaving out the door spans.
void Wall(std::vector<NavMeshBuildSource>& out, bool alongX, float line, float a, float b,
          std::vector<std::pair<float, float>> doors) {
    float from = a;
    doors.push_back({b, b});
    for (auto [d0, d1] : doors) {
        if (d0 > from) {
            const float mid = (from + d0) * 0.5f, len = d0 - from;
            out.push_back(alongX ? Box({mid, 1.3f, line}, {len, 2.6f, 0.15f}) : Box({line, 1.3f, mid}, {0.15f, 2.6f, len}));
        }
        from = d1;
    }
}

// The fixed places of the 30 pieces of furniture (x, z, width, depth, height).
struct Piece {
    float x, z, w, d, h;
};

std::vector<Piece> Furniture() {
    std::vector<Piece> out;
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / 16777216.0f;
    };
    const glm::vec4 rooms[4] = {{-7.5f, -5.5f, -0.5f, 0.5f}, {-7.5f, 1.5f, -0.5f, 5.5f}, {0.5f, -5.5f, 7.5f, -1.5f}, {0.5f, -0.5f, 7.5f, 5.5f}};
    for (int i = 0; i < 30; ++i) {
        const glm::vec4 r = rooms[i % 4];
        Piece p{};
        p.w = 0.5f + next();
        p.d = 0.5f + next();
        p.h = 0.4f + next() * 1.4f;
        p.x = r.x + p.w * 0.5f + next() * (r.z - r.x - p.w);
        p.z = r.y + p.d * 0.5f + next() * (r.w - r.y - p.d);
        out.push_back(p);
    }
    return out;
}

std::vector<NavMeshBuildSource> HousePlan(bool withFurniture) {
    std::vector<NavMeshBuildSource> s;
    s.push_back(Box({0, -0.05f, 0}, {16, 0.1f, 12}, true));
    Wall(s, true, -6, -8, 8, {});
    Wall(s, true, 6, -8, 8, {{-2, -1}});  // the front door
    Wall(s, false, -8, -6, 6, {});
    Wall(s, false, 8, -6, 6, {});
    Wall(s, false, 0, -6, 6, {{-1, 0}, {3, 4}});
    Wall(s, true, 1, -8, 0, {{-5, -4}});
    Wall(s, true, -1, 0, 8, {{4, 5}});
    if (withFurniture)
        for (const Piece& p : Furniture()) s.push_back(Box({p.x, p.h * 0.5f, p.z}, {p.w, p.h, p.d}));
    return s;
}

void BM_BuildHouseMesh(benchmark::State& state) {
    const auto plan = HousePlan(true);
    for (auto _ : state) {
        auto mesh = NavMesh::Build({}, plan);
        benchmark::DoNotOptimize(mesh.get());
        if (!mesh) state.SkipWithError("no mesh");
    }
}
BENCHMARK(BM_BuildHouseMesh)->Unit(benchmark::kMillisecond);

void BM_BuildHouseMeshAndCarve30Obstacles(benchmark::State& state) {
    const auto plan = HousePlan(false);
    const auto pieces = Furniture();
    for (auto _ : state) {
        auto mesh = NavMesh::Build({}, plan);
        for (const Piece& p : pieces) mesh->AddBox({p.x, p.h * 0.5f, p.z}, {p.w * 0.5f, p.h * 0.5f, p.d * 0.5f}, 0.3f);
        mesh->ApplyObstacleChanges();
        benchmark::DoNotOptimize(mesh.get());
    }
}
BENCHMARK(BM_BuildHouseMeshAndCarve30Obstacles)->Unit(benchmark::kMillisecond);

void BM_ToggleOneObstacle(benchmark::State& state) {
    auto mesh = NavMesh::Build({}, HousePlan(true));
    for (auto _ : state) {
        const auto id = mesh->AddCylinder({-4, 0, -3}, 0.3f, 1.8f);
        mesh->ApplyObstacleChanges();
        mesh->RemoveObstacle(id);
        mesh->ApplyObstacleChanges();
    }
}
BENCHMARK(BM_ToggleOneObstacle)->Unit(benchmark::kMicrosecond);

void BM_PathAcrossTheHouse(benchmark::State& state) {
    auto mesh = NavMesh::Build({}, HousePlan(true));
    NavMeshPath path;
    for (auto _ : state) {
        mesh->CalculatePath({-6, 0, -4}, {6, 0, 4}, &path);
        benchmark::DoNotOptimize(path.corners.data());
    }
    state.counters["corners"] = static_cast<double>(path.corners.size());
}
BENCHMARK(BM_PathAcrossTheHouse)->Unit(benchmark::kMicrosecond);

void BM_CrowdFrameFiveWalkers(benchmark::State& state) {
    Log::SetEcho(false);
    World w;
    auto& nav = NavigationSystem::Ensure(w);
    nav.SetNavMesh(NavMesh::Build({}, HousePlan(true)));
    const glm::vec3 spots[] = {{-6, 0, -4}, {-4, 0, 4}, {5, 0, -4}, {6, 0, 4}, {-1.5f, 0, 5}, {2, 0, 0}};
    std::vector<NavMeshAgent*> walkers;
    for (int i = 0; i < 5; ++i) {
        GameObject* go = w.CreateObject("Walker");
        go->transform()->localPosition = spots[i];
        walkers.push_back(go->AddComponent<NavMeshAgent>());
        walkers.back()->SetDestination(spots[(i + 2) % 6]);
    }
    std::vector<int> next = {3, 4, 5, 0, 1};
    for (auto _ : state) {
        nav.Tick(1.0f / 60);
        // Each one that arrives sets off for the next spot, as the family does all day.
        for (std::size_t i = 0; i < walkers.size(); ++i)
            if (!walkers[i]->pathPending() && walkers[i]->remainingDistance() <= 0.05f) {
                walkers[i]->SetDestination(spots[next[i]]);
                next[i] = (next[i] + 1) % 6;
            }
    }
}
BENCHMARK(BM_CrowdFrameFiveWalkers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
