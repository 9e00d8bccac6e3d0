// A fresh world for game tests: a private data folder with the preferences stores opened in it,
// a fixed wall clock, a seeded random source and the documented configuration defaults (so the
// tests do not depend on the shipped tuning), and the console lines of the test in `log`.
// Everything is undone afterwards.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "game/core/Constants.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace game_test {

// A local time such as "2026-12-23T10:00:00" as a wall-clock point.
engine::Clock::TimePoint At(const std::string& localTime);

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts a new world on the same data folder, as a second run of the game would.
    void Restart();

    // Frames of 1/60 s until `seconds` of game time have passed.
    void Play(double seconds) { world->Advance(seconds); }

    template <typename T>
    T* Spawn(const std::string& name) {
        return world->CreateObject(name)->AddComponent<T>();
    }

    hwtest::LogCapture log;
    hwtest::TempDir dir;
    std::unique_ptr<engine::World> world;
};

}  // namespace game_test
