/*
 * Puts the process-wide engine state (paths, preferences, clock, random source, game constants)
 * into a known condition around each test's world. SetUp prepares that state before the world
 * exists, and TearDown destroys the world before taking the state away.
 */
#include "tests/support/game/GameFixture.h"

namespace game_test {

// The text must parse: the optional result is dereferenced unchecked.
engine::Clock::TimePoint At(const std::string& localTime) { return *engine::Clock::ParseLocal(localTime); }

void GameTest::SetUp() {
    engine::Paths::SetDataDir(dir.Path() / "data");
    engine::Prefs::Open(engine::Paths::DataDir());
    engine::Clock::UseVirtualClock(At("2026-12-23T10:00:00"));
    engine::Random::Seed(1234);
    world = std::make_unique<engine::World>();
    game::Constants::SetGameData(game::GameData{});
}

void GameTest::TearDown() {
    world.reset();
    engine::Prefs::Close();
    engine::Prefs::Player().DeleteAll();
    engine::Prefs::Engine().DeleteAll();
    engine::Paths::Reset();
    engine::Clock::Reset();
}

void GameTest::Restart() {
    world.reset();
    // Closing and reopening the stores makes the new world start from what was saved in the data
    // folder. The clock and the random source are left as they are, so time does not jump back.
    engine::Prefs::Close();
    engine::Prefs::Open(engine::Paths::DataDir());
    world = std::make_unique<engine::World>();
    game::Constants::SetGameData(game::GameData{});
}

}  // namespace game_test
