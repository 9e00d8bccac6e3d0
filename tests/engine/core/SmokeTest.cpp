/*
 * Steps a World through three seconds of frames and counts how often a component's Update and a
 * waiting routine run.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
struct Counter : Component {
    int updates = 0;
    void Update() override { ++updates; }
};
Routine Ticker(int* n) {
    for (;;) {
        ++*n;
        co_await WaitForSeconds(1);
    }
}
}  // namespace

TEST(CoreSmoke, FrameLoopRunsUpdatesAndRoutines) {
    World w;
    auto* go = w.CreateObject("A");
    auto* c = go->AddComponent<Counter>();
    int n = 0;
    c->StartRoutine(Ticker(&n));
    EXPECT_EQ(n, 1);
    w.Advance(3.0);
    EXPECT_EQ(c->updates, 180);
    // Once inside StartRoutine, then at 1, 2 and 3 s.
    EXPECT_EQ(n, 4);
}
