// Per-frame cost of the moving parts of the house: animated humanoids (base locomotion plus the
// upper-body layer, rig posing), the people's bodies driving them, running tweens, and particle
// systems, each at a few times what one scene holds.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/anim/LocomotionController.h"
#include "engine/anim/ThirdPersonCharacter.h"
#include "engine/core/Engine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenComponent.h"

using namespace engine;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

void BM_Humanoids(benchmark::State& state) {
    World w;
    auto controller = MakeLocomotionController();
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* go = w.CreateObject("Walker");
        go->AddComponent<HumanoidRig>()->BuildSkeleton();
        auto* a = go->AddComponent<Animator>();
        a->controller = controller;
        a->SetFloat("Forward", 0.5f + 0.1f * static_cast<float>(i % 5));
        a->SetLayerWeight(1, i % 2 ? 1.0f : 0.0f);
    }
    w.Step(kFrame);
    for (auto _ : state) w.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Humanoids)->Arg(5)->Arg(50);

// The house's people sit down and stand up the same way in every fixture.
void AddSitting(AnimatorController& controller) {
    controller.AddBool("Sit");
    AnimatorLayer& base = controller.layers[0];
    base.AddState("Sit", "Sit");
    base.AddTransition("Grounded", "Sit").When("Sit", true).Duration(0.3f);
    base.AddTransition("Sit", "Grounded").When("Sit", false).Duration(0.3f);
}

// The people of the house as they mostly are: standing, walking at full pace, sitting, asleep,
// and one who keeps sitting down and standing up (a crossfade every other second), the walker
// carrying something. Per humanoid per frame. The argument 1 culls them in a world that draws
// nothing (a headless run): states, events and root motion without posing the bones.
void BM_HouseFolk(benchmark::State& state) {
    World w;
    auto controller = MakeLocomotionController();
    AddSitting(*controller);
    controller->AddBool("Sleep");
    AnimatorLayer& base = controller->layers[0];
    base.AddState("Sleep", "SleepBreathing");
    base.AddTransition("Grounded", "Sleep").When("Sleep", true).Duration(0.8f);
    std::vector<Animator*> folk;
    for (int i = 0; i < 5; ++i) {
        GameObject* go = w.CreateObject("Person");
        go->AddComponent<HumanoidRig>()->BuildSkeleton();
        auto* a = go->AddComponent<Animator>();
        a->controller = controller;
        if (state.range(0) != 0) a->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
        folk.push_back(a);
    }
    folk[1]->SetFloat("Forward", 1.0f);
    folk[1]->SetLayerWeight(1, 1.0f);
    folk[2]->SetBool("Sit", true);
    folk[3]->SetBool("Sleep", true);
    w.Advance(2.0, kFrame);
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 120 == 0) folk[4]->SetBool("Sit", (frame / 120) % 2 == 1);
        w.Step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(folk.size()));
}
BENCHMARK(BM_HouseFolk)->Arg(0)->Arg(1);

// The house's people as their controllers drive them, per body per frame: each frame a driver
// hands its ThirdPersonCharacter a velocity (two walk a slow circle, turning a little every
// frame; three stand), the body feeds its animator, and the animator evaluates culled in a
// headless world (argument 1) or posed (argument 0). No navigation: the body's and the
// animator's own share of a frame of the house.
void BM_Bodies(benchmark::State& state) {
    struct Driver : Component {
        ThirdPersonCharacter* body = nullptr;
        bool walks = false;
        float heading = 0;
        void Update() override {
            if (walks) heading += 0.01f;
            body->Move(walks ? glm::vec3(std::sin(heading), 0, std::cos(heading)) * 1.2f : glm::vec3(0.0f));
        }
    };
    World w;
    w.SetDrawsFrames(state.range(0) == 0);
    auto controller = MakeLocomotionController();
    AddSitting(*controller);
    controller->AddBool("Chatting");
    controller->AddTrigger("Reset");
    AnimatorLayer& base = controller->layers[0];
    base.AddState("Chatting", "Chat");
    base.AddTransition("Grounded", "Chatting").When("Chatting", true).Duration(0.3f);
    base.AddTransition("Chatting", "Grounded").When("Chatting", false).Duration(0.3f);
    base.AddAnyStateTransition("Grounded").WhenTrigger("Reset").Duration(0.2f);
    GameObject* people = w.CreateObject("People");
    for (int i = 0; i < 5; ++i) {
        GameObject* go = w.CreateObject("Person", people->transform());
        go->AddComponent<HumanoidRig>()->BuildSkeleton();
        auto* a = go->AddComponent<Animator>();
        a->controller = controller;
        a->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
        auto* body = go->AddComponent<ThirdPersonCharacter>();
        body->applyMovement = false;
        auto* d = go->AddComponent<Driver>();
        d->body = body;
        d->walks = i < 2;
    }
    w.Advance(2.0, kFrame);
    for (auto _ : state) w.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_Bodies)->Arg(0)->Arg(1);

void BM_Tweens(benchmark::State& state) {
    World w;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject* go = w.CreateObject("Widget");
        auto* s = go->AddComponent<ScaleTween>();
        s->to = glm::vec3(1.2f);
        s->duration = 0.3f;
        s->loop = LoopMode::PingPong;
        s->PlayForward();
        Tween::Move(go->transform(), {1, 2, 3}, 1e6f);
    }
    w.Step(kFrame);
    for (auto _ : state) w.Step(kFrame);
    state.SetItemsProcessed(state.iterations() * n * 2);
}
BENCHMARK(BM_Tweens)->Arg(100)->Arg(1000);

void BM_Particles(benchmark::State& state) {
    World w;
    Random::Seed(1);
    const int perSystem = static_cast<int>(state.range(0));
    for (int i = 0; i < 4; ++i) {
        BuildScope scope(w);
        auto* ps = w.CreateObject("Effect")->AddComponent<ParticleSystem>();
        ps->loop = true;
        ps->startLifetime = 2.0f;
        ps->rateOverTime = static_cast<float>(perSystem) / 2.0f;
        ps->gravity = {0, -9.81f, 0};
        ps->sizeOverLifetime = {{0, 1}, {1, 0}};
        ps->colorOverLifetime = {{0, glm::vec4(1)}, {1, glm::vec4(1, 1, 1, 0)}};
        ps->maxParticles = perSystem;
    }
    w.Advance(2.5, kFrame);  // full
    std::vector<Billboard> batch;
    for (auto _ : state) {
        w.Step(kFrame);
        batch.clear();
        for (auto* ps : w.FindObjectsOfType<ParticleSystem>()) ps->CollectBillboards(batch);
        benchmark::DoNotOptimize(batch.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(batch.size()));
}
BENCHMARK(BM_Particles)->Arg(250)->Arg(2500);
}  // namespace

BENCHMARK_MAIN();
