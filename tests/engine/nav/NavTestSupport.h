// A small floor plan for the navigation tests: a 20 x 12 floor (top at y = 0) split by a wall
// along x = 0 that leaves a 3 m gap at the z = -6 end, and a walkable island out of reach.
#pragma once
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "tests/support/LogCapture.h"

namespace nav_test {

inline constexpr float kWallGapEnd = -3.0f;  // the wall runs from z = -3 to z = 6

inline engine::GameObject* Box(engine::World& w, const std::string& name, const glm::vec3& at, const glm::vec3& size,
                               bool walkable) {
    engine::GameObject* go = w.CreateObject(name);
    go->transform()->SetLocalPosition(at);
    auto* s = go->AddComponent<engine::NavMeshSource>();
    s->size = size;
    s->walkable = walkable;
    return go;
}

// Floor, island and (optionally) the wall as geometry; the surface builds when created. The
// console lines from its construction on are in `log`.
struct House {
    hwtest::LogCapture log;
    engine::World w;
    engine::NavMeshSurface* surface = nullptr;
    explicit House(bool wall = true) {
        Box(w, "Floor", {0, -0.05f, 0}, {20, 0.1f, 12}, true);
        Box(w, "Island", {0, -0.05f, 20}, {4, 0.1f, 4}, true);
        if (wall) Box(w, "Wall", {0, 1, 1.5f}, {0.2f, 2, 9}, false);
        surface = w.CreateObject("Surface")->AddComponent<engine::NavMeshSurface>();
    }
    engine::NavMesh* mesh() const { return w.GetSystem<engine::NavigationSystem>()->navMesh(); }

    engine::NavMeshAgent* Agent(const glm::vec3& at, const std::string& name = "Walker") {
        engine::GameObject* go = w.CreateObject(name);
        go->transform()->SetLocalPosition(at);
        return go->AddComponent<engine::NavMeshAgent>();
    }
    // Frames of 1/60 s until the agent stops short of its goal or `seconds` pass; returns the time.
    double WalkUntilArrived(engine::NavMeshAgent* a, double seconds) {
        double t = 0;
        while (t < seconds) {
            w.Step(1.0f / 60);
            t += 1.0 / 60;
            if (!a->pathPending() && a->hasPath() && a->remainingDistance() <= a->stoppingDistance) return t;
        }
        return t;
    }
};

inline float Flat(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

}  // namespace nav_test
