// A small house for the mother's choreographies: a walkable floor with a navigation mesh, the
// registry, the mother, the husband, the son and the neighbours as the scene builds them, the
// launcher (its completions are timed here), and the action poses, props and effects each test
// asks for. Time only advances by stepping frames of 1/60 s.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenSystem.h"
#include "game/activities/ActivityActionManager.h"
#include "game/character/PlayerAIController.h"
#include "game/character/PlayerActionController.h"
#include "game/character/PlayerLipSyncing.h"
#include "game/core/Reference.h"
#include "game/core/Seams.h"
#include "game/household/FamilyAI.h"
#include "game/household/NPCAI.h"
#include "game/scenes/house/HouseLayout.h"
#include "game/scenes/people/PeopleBuilder.h"
#include "game/stats/UserPrefs.h"
#include "tests/support/LogCapture.h"

namespace acts_test {

constexpr float kFrame = 1.0f / 60;

struct ActedHouse {
    hwtest::LogCapture log;
    engine::World w;
    game::Reference* ref = nullptr;
    game::People people;
    game::PlayerActionController* mother = nullptr;
    game::ActivityActionManager* launcher = nullptr;
    std::vector<double> completions;  // game times at which the launcher completed the activity
    engine::EventToken endToken = 0;

    explicit ActedHouse(bool tutorialFinished = true) {
        engine::Input::Reset();
        engine::Random::Seed(7);
        w.AddSystem<engine::InputSystem>();
        if (!w.GetSystem<engine::TweenSystem>()) w.AddSystem<engine::TweenSystem>();
        game::UserPrefs::isTutorialFinished = tutorialFinished;
        engine::GameObject* floor = w.CreateObject("Floor");
        floor->layer = 8;
        floor->transform()->SetLocalPosition({0, -0.05f, 0});
        floor->AddComponent<engine::NavMeshSource>()->size = {30, 0.1f, 30};
        floor->AddComponent<engine::BoxCollider>()->SetSize({30, 0.1f, 30});
        w.CreateObject("Surface")->AddComponent<engine::NavMeshSurface>();
        ref = w.CreateObject("Reference")->AddComponent<game::Reference>();
        people = game::BuildPeople(w, game::HouseLayout{});
        mother = people.actions;
        launcher = w.CreateObject("ActivityActionManager")->AddComponent<game::ActivityActionManager>();
        endToken = game::ActivityActionManager::onActionEnd.Subscribe(
            [this](const game::ActivityActions*) { completions.push_back(engine::Time::time()); });
        Frames(3);
    }
    ~ActedHouse() {
        game::ActivityActionManager::onActionEnd.Unsubscribe(endToken);
        game::UserPrefs::isTutorialFinished = false;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) w.Step(kFrame);
    }
    void Play(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }
    // Steps until the condition holds or `seconds` pass; returns the game time it held at.
    template <typename F>
    double Until(F&& condition, double seconds = 30) {
        const double end = engine::Time::time() + seconds;
        while (!condition() && engine::Time::time() < end) w.Step(kFrame);
        return engine::Time::time();
    }
    double Now() const { return engine::Time::time(); }
    // The first completion after the test began, or -1.
    double Completed() const { return completions.empty() ? -1 : completions.front(); }

    engine::Transform* Spot(const std::string& name, glm::vec3 at, float yaw = 0, engine::Transform* parent = nullptr) {
        engine::GameObject* go = w.CreateObject(name, parent);
        go->transform()->SetPosition(at);
        go->transform()->SetEulerAngles({0, yaw, 0});
        return go->transform();
    }
    // An inactive scene object standing for a template: what the scene gives the controller.
    engine::GameObject* Stand(const std::string& name) {
        engine::GameObject* go = w.CreateObject(name);
        go->SetActive(false);
        return go;
    }
    // A prop with a particle child, as the tools are built.
    static engine::GameObject* ToolWithParticles(engine::World& w, engine::Transform* parent, const std::string& name) {
        engine::GameObject* tool = w.CreateObject(name, parent);
        auto* ps = w.CreateObject("Particles", tool->transform())->AddComponent<engine::ParticleSystem>();
        ps->playOnAwake = false;
        ps->rateOverTime = 0;
        return tool;
    }
    // Props of every kind; the tools carry particles.
    void GiveProps() {
        for (const char* name :
             {"Book", "CoffeeCup", "Mobile", "Brush", "VacuumCleaner", "PlantCutter", "WateringCane"})
            mother->propTemplates.emplace_back(Stand(name));
        mother->WateringCane = Stand("WateringCane");
        mother->PlantCutterLeft = Stand("PlantCutterLeft");
        mother->PlantCutterRight = Stand("PlantCutterRight");
        for (const char* name : {"WateringCane", "PlantCutterRight"}) {
            const std::string prop = name;
            engine::Resources::RegisterTemplate("Props/" + prop,
                                                [prop](engine::World& world, engine::Transform* parent) {
                                                    return ToolWithParticles(world, parent, prop);
                                                });
        }
    }
    bool HandsEmpty() const {
        return !mother->currentHoldedObject1 && !mother->currentHoldedObject2 &&
               HeldCount(mother->rightHandObjectHolder.Get()) == 0 &&
               HeldCount(mother->leftHandObjectHolder.Get()) == 0;
    }
    // Props in a hand: its children that are not part of her body.
    static int HeldCount(engine::Transform* hand) {
        if (!hand) return 0;
        int n = 0;
        for (engine::Transform* c : hand->children())
            for (const char* prop : {"Book", "CoffeeCup", "Mobile", "Brush", "VacuumCleaner", "PlantCutterLeft",
                                     "PlantCutterRight", "WateringCane"})
                if (c->gameObject()->name == prop) ++n;
        return n;
    }
    bool Busy() const { return game::IsPlayerBusy(); }
    float MotherDistance(glm::vec3 p) const {
        const glm::vec3 m = mother->transform()->position();
        return glm::distance(glm::vec2(m.x, m.z), glm::vec2(p.x, p.z));
    }
    engine::Animator* Anim() const { return mother->GetComponent<engine::Animator>(); }
};

}  // namespace acts_test
