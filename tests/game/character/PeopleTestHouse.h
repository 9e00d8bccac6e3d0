// A small walkable house for the people's tests: a 24 x 24 floor (top at y = 0) on the floor
// layer with a collider for taps, a navigation mesh, a main camera looking down at it from the
// south, the registry, the touch input, and helpers to step time and tap the screen.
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

namespace people_test {

inline constexpr int kFloorLayer = 8;

struct TestHouse {
    engine::World w;
    game::Reference* ref = nullptr;
    engine::Camera* camera = nullptr;
    engine::TouchInputController* touch = nullptr;

    explicit TestHouse(bool wall = false) {
        engine::Log::SetEcho(false);
        engine::Screen::SetSize(1280, 720);
        engine::Input::Reset();
        w.AddSystem<engine::InputSystem>();
        game::UserPrefs::isTutorialFinished = true;
        engine::GameObject* floor = w.CreateObject("Floor");
        floor->layer = kFloorLayer;
        floor->transform()->SetLocalPosition({0, -0.05f, 0});
        floor->AddComponent<engine::NavMeshSource>()->size = {24, 0.1f, 24};
        floor->AddComponent<engine::BoxCollider>()->SetSize({24, 0.1f, 24});
        if (wall) {
            engine::GameObject* block = w.CreateObject("Wall");
            block->transform()->SetLocalPosition({0, 1, 0});
            auto* s = block->AddComponent<engine::NavMeshSource>();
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
    ~TestHouse() {
        engine::Log::SetEcho(true);
        engine::Input::Reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) w.Step(1.0f / 60);
    }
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
    glm::vec2 ScreenOf(glm::vec3 world) const {
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // A short press and release at a screen point (a few frames apart).
    void Tap(glm::vec2 p) {
        engine::Input::InjectPointerDown(0, p);
        Frames(2);
        engine::Input::InjectPointerUp(0, p);
        Frames(1);
    }
};

inline float Flat(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

}  // namespace people_test
