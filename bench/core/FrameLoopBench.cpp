// Cost of one frame of the object model: 1 000 objects with an updating component each (and a
// child transform), 200 routines waiting on game time, a few delayed calls.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
// Only x is replaced; y and z are read back first, so the object keeps its place on those axes.
struct Mover : Component {
    float phase = 0;
    void Update() override {
        phase += Time::deltaTime();
        glm::vec3 p = transform()->localPosition();
        p.x = phase;
        transform()->SetLocalPosition(p);
    }
};

struct Blinker : Component {};

// The loop has no exit, and the raw pointer is used again after each wait, so the object must
// outlive the routine. At 60 frames a second the first wait lasts about 15 frames, then y flips
// sign and one more frame passes.
Routine Blink(GameObject* go) {
    for (;;) {
        co_await WaitForSeconds(0.25f);
        {
            glm::vec3 s = go->transform()->localScale();
            s.y = -s.y;
            go->transform()->SetLocalScale(s);
        }
        co_await WaitForNextFrame{};
    }
}

void BM_FrameLoop(benchmark::State& state) {
    World w;
    const int objects = static_cast<int>(state.range(0));
    const int routines = static_cast<int>(state.range(1));
    for (int i = 0; i < objects; ++i) {
        auto* go = w.CreateObject("Object");
        go->AddComponent<Mover>();
        w.CreateObject("Child", go->transform());
        // The first objects get the routines, one each, so a count above the number of objects
        // would start no more than that number.
        if (i < routines) {
            auto* b = go->AddComponent<Blinker>();
            b->StartRoutine(Blink(go));
        }
    }
    for (auto _ : state) w.Step(1.0f / 60.0f);
    state.counters["ns_per_frame"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Blink never returns by itself, so this shows how many routines were still waiting after the
    // last frame.
    state.counters["routines"] = static_cast<double>(w.routines().RunningCount());
}
}  // namespace

BENCHMARK(BM_FrameLoop)->Args({1000, 200})->Args({100, 20})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
