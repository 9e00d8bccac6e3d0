// A small walkable house for the people's tests: a 24 x 24 floor (top at y = 0) on the floor
// layer with a collider for taps, a navigation mesh, a main camera looking down at it from the
// south, the registry, the touch input, and helpers to step time and tap the screen. Its console
// lines are in `log`.
#pragma once
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/TouchInputController.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "game/core/Reference.h"
#include "game/core/Seams.h"
#include "game/stats/UserPrefs.h"
#include "tests/support/LogCapture.h"

namespace people_test {

inline constexpr int kFloorLayer = 8;

struct TestHouse {
    hwtest::LogCapture log;
    engine::World w;
    game::Reference* ref = nullptr;
    engine::Camera* camera = nullptr;
    engine::TouchInputController* touch = nullptr;

    explicit TestHouse(bool wall = false);
    ~TestHouse();

    void Frames(int n);
    // Steps until the condition holds or `seconds` pass; returns the seconds stepped.
    template <typename F>
    double StepUntil(F&& condition, double seconds) {
        double t = 0;
        while (t < seconds && !condition()) {
            w.Step(1.0f / 60);
            t += 1.0 / 60;
        }
        return t;
    }
    glm::vec2 ScreenOf(glm::vec3 world) const;
    // A short press and release at a screen point (a few frames apart).
    void Tap(glm::vec2 p);
};

float Flat(glm::vec3 a, glm::vec3 b);

}  // namespace people_test
