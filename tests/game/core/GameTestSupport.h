// A fresh world for game tests: a private data folder with the preferences stores opened in it,
// a fixed wall clock, a seeded random source and the documented configuration defaults (so the
// tests do not depend on the shipped tuning). Everything is undone afterwards.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "game/core/Constants.h"

namespace game_test {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hw-game-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline engine::Clock::TimePoint At(const std::string& localTime) { return *engine::Clock::ParseLocal(localTime); }

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetEcho(false);
        engine::Paths::SetDataDir(dir.Path() / "data");
        engine::Prefs::Open(engine::Paths::DataDir());
        engine::Clock::UseVirtualClock(At("2026-12-23T10:00:00"));
        engine::Random::Seed(1234);
        world = std::make_unique<engine::World>();
        game::Constants::SetGameData(game::GameData{});
    }
    void TearDown() override {
        world.reset();
        engine::Prefs::Close();
        engine::Prefs::Player().DeleteAll();
        engine::Prefs::Engine().DeleteAll();
        engine::Paths::Reset();
        engine::Clock::Reset();
        engine::Log::SetEcho(true);
    }

    // Starts a new world on the same data folder, as a second run of the game would.
    void Restart() {
        world.reset();
        engine::Prefs::Close();
        engine::Prefs::Open(engine::Paths::DataDir());
        world = std::make_unique<engine::World>();
        game::Constants::SetGameData(game::GameData{});
    }

    // Frames of 1/60 s until `seconds` of game time have passed.
    void Play(double seconds) { world->Advance(seconds); }

    template <typename T>
    T* Spawn(const std::string& name) {
        return world->CreateObject(name)->AddComponent<T>();
    }

    TempDir dir;
    std::unique_ptr<engine::World> world;
};

}  // namespace game_test
