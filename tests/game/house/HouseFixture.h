// A world holding the gameplay scene's house and its people, as the scene builds them (inside
// one build scope, so the navigation mesh is built from the finished house), with the engine
// systems the house runs on; virtual time only. Its console lines are in `log`.
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Reference.h"
#include "game/scenes/house/HouseBuilder.h"
#include "game/stats/UserPrefs.h"
#include "tests/support/LogCapture.h"

namespace house_test {

struct HouseWorld {
    hwtest::LogCapture log;
    std::unique_ptr<engine::World> w = std::make_unique<engine::World>();
    game::Reference* ref = nullptr;
    game::House house;
    game::HouseLayout layout;

    HouseWorld() {
        engine::Screen::SetSize(1280, 720);
        engine::Input::Reset();
        engine::Random::Seed(7);
        game::UserPrefs::isTutorialFinished = true;
        w->AddSystem<engine::InputSystem>();
        engine::PhysicsSystem::Ensure(*w);
        engine::NavigationSystem::Ensure(*w);
        engine::TweenSystem::Of(*w);
        game::RegisterHouseTemplates();
        {
            engine::BuildScope scope(*w);
            ref = w->CreateObject("Reference")->AddComponent<game::Reference>();
            house = game::BuildHouseScene(*w);
        }
    }
    engine::NavMesh* nav() const { return engine::NavigationSystem::Ensure(*w).navMesh(); }
    void Advance(float seconds) { w->Advance(seconds); }
};

}  // namespace house_test
