// Navigation costs for a house: building the mesh of a 16 x 12 m floor plan (four rooms, doors,
// about 30 pieces of furniture), carving 30 obstacles into it, switching one obstacle on and off
// (what a family member does whenever he stops or walks on), finding a path across the house,
// stepping the crowd with 5 walkers for one frame, and frames of the house's own day: most people
// standing, two neighbours walking their beats on the pavement, one of the family walking alone.
#include <benchmark/benchmark.h>

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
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
            out.push_back(alongX ? Box({mid, 1.3f, line}, {len, 2.6f, 0.15f})
                                 : Box({line, 1.3f, mid}, {0.15f, 2.6f, len}));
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
    const glm::vec4 rooms[4] = {
        {-7.5f, -5.5f, -0.5f, 0.5f}, {-7.5f, 1.5f, -0.5f, 5.5f}, {0.5f, -5.5f, 7.5f, -1.5f}, {0.5f, -0.5f, 7.5f, 5.5f}};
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

std::vector<NavMeshBuildSource> HousePlan(bool withFurniture, bool withPavement = false) {
    std::vector<NavMeshBuildSource> s;
    s.push_back(Box({0, -0.05f, 0}, {16, 0.1f, 12}, true));
    if (withPavement) s.push_back(Box({0, -0.05f, 7.5f}, {26, 0.1f, 2}, true));  // beyond the front door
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
        go->transform()->SetLocalPosition(spots[i]);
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

// One frame of the house as it mostly is: the mother stands where she arrived, the husband and the
// son take turns (one walks from room to room while the other stands, carved into the floor as
// the family does), and two neighbours pace their beats on the pavement, apart from each other.
// With the argument 0 nobody walks: everyone stands (the family carved in, the neighbours
// stopped for a chat).
void BM_HouseNavFrame(benchmark::State& state) {
    Log::SetEcho(false);
    const bool walking = state.range(0) != 0;
    World w;
    auto& nav = NavigationSystem::Ensure(w);
    nav.SetNavMesh(NavMesh::Build({}, HousePlan(true, true)));
    auto person = [&](const glm::vec3& at, float stopping) {
        GameObject* go = w.CreateObject("Person");
        go->transform()->SetLocalPosition(at);
        auto* agent = go->AddComponent<NavMeshAgent>();
        agent->speed = 1.4f;
        agent->acceleration = 6;
        agent->radius = 0.3f;
        agent->stoppingDistance = stopping;
        agent->updateRotation = false;
        agent->obstacleAvoidanceType = ObstacleAvoidanceType::Medium;
        return agent;
    };
    NavMeshAgent* mother = person({-4, 0, -3}, 0.3f);
    mother->SetDestination({-4.5f, 0, -3.5f});
    // The neighbours' beats.
    const glm::vec3 beats[2][2] = {{{-12, 0, 7.5f}, {-2, 0, 7.5f}}, {{3, 0, 7.5f}, {12, 0, 7.5f}}};
    NavMeshAgent* neighbours[2] = {person(beats[0][0], 0.5f), person(beats[1][1], 0.5f)};
    int end[2] = {1, 0};
    for (int i = 0; i < 2; ++i) {
        neighbours[i]->SetDestination(beats[i][end[i]]);
        neighbours[i]->isStopped = !walking;
    }
    // The family: a carving obstacle while standing, the agent while walking.
    // Places in three of the rooms (the fourth one's door is blocked by its furniture).
    const glm::vec3 spots[] = {{-6, 0, -4}, {6, 0, 4}, {-4, 0, 4}, {-2, 0, -3}, {-1.5f, 0, 5}, {-6, 0, 2}, {2, 0, 0}};
    constexpr int kSpots = 7;
    struct Member {
        NavMeshAgent* agent;
        NavMeshObstacle* obstacle;
        int next;
    };
    std::vector<Member> family;
    for (int i = 0; i < 2; ++i) {
        NavMeshAgent* a = person(spots[i * 3 + 1], 0.35f);
        auto* o = a->gameObject()->AddComponent<NavMeshObstacle>();
        o->shape = NavMeshObstacleShape::Capsule;
        o->radius = a->radius;
        o->height = 1.8f;
        o->center = {0, 0.9f, 0};
        a->SetEnabled(false);
        family.push_back({a, o, i * 3 + 2});
    }
    int walker = walking ? 0 : -1;
    auto setOff = [&](Member& m) {
        m.obstacle->SetEnabled(false);
        m.agent->SetEnabled(true);
        m.agent->SetDestination(spots[m.next]);
        m.next = (m.next + 1) % kSpots;
    };
    if (walker >= 0) setOff(family[walker]);
    int turns = 0, walks = 0, stuck = 0;
    for (int i = 0; i < 120; ++i) nav.Tick(1.0f / 60);  // past the first plans
    for (auto _ : state) {
        nav.Tick(1.0f / 60);
        if (!walking) continue;
        for (int i = 0; i < 2; ++i)
            if (neighbours[i]->remainingDistance() <= neighbours[i]->stoppingDistance) {
                end[i] = 1 - end[i];
                neighbours[i]->SetDestination(beats[i][end[i]]);
                ++turns;
            }
        Member& m = family[walker];
        // Stuck for a second counts as there, as the family's own stuck check does.
        stuck = glm::length(m.agent->velocity()) < 0.05f ? stuck + 1 : 0;
        if ((!m.agent->pathPending() && m.agent->remainingDistance() <= m.agent->stoppingDistance) || stuck > 60) {
            // Arrived: he stands carved into the floor, and the other one sets off.
            stuck = 0;
            m.agent->SetEnabled(false);
            m.obstacle->SetEnabled(true);
            walker = 1 - walker;
            setOff(family[walker]);
            ++walks;
        }
    }
    state.counters["agents"] = static_cast<double>(nav.agentCount());
    state.counters["turns"] = turns;
    state.counters["walks"] = walks;
}
BENCHMARK(BM_HouseNavFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
