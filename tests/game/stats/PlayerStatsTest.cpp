// The stat model: clamps, write-through saving, the HUD refresh, the level curve, the offline
// refill, the refill and decay clocks and their routine control.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/analytics/GAManager.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/Seams.h"
#include "game/stats/PlayerStatsManager.h"
#include "game/stats/UserPrefs.h"
#include "tests/support/game/GameFixture.h"

namespace {
using game::GameState;
using game::PlayerStatsManager;
using game::SoundNames;
using game::UserPrefs;
using Family = PlayerStatsManager::FamilyRelationshipType;

// Drives a real stat manager, with the game, analytics and sound managers beside it, through
// simulated seconds, and compares its values with the preference store, the sound source and the
// log. Starting values and configuration have to be written before StartGame(), because that is
// where the store is loaded into UserPrefs. StartGame() leaves the world about half a second after
// Start, so a later Play() counts from there and samples fall between the whole-second ticks. The
// HUD is replaced by a counter behind a seam.
class PlayerStatsTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The manager reaches the HUD only through this seam, so counting calls shows a refresh
        // without building any UI. The lambda captures the fixture, whose counters outlive the
        // test body.
        game::Seams::updatePlayerStatsUI = [this](bool first) {
            ++hudRefreshes;
            if (first) ++firstTimeRefreshes;
        };
    }

    // Loads the preferences (after `prepare` wrote the store) and starts the managers.
    void StartGame() {
        UserPrefs::Load();
        gm = Spawn<game::GameManager>("GameManager");
        Spawn<game::GAManager>("GAManager");
        engine::GameObject* sound = world->CreateObject("SoundManager");
        effects = world->CreateObject("Effects", sound->transform())->AddComponent<engine::AudioSource>();
        sounds = sound->AddComponent<game::SoundManager>();
        sounds->soundeffect = effects;
        stats = Spawn<PlayerStatsManager>("PlayerStatsManager");
        world->Step(1.0f / 60);  // Start: fill, refill and decay begin
        Play(0.5);               // the sound settings apply after 0.4 s
    }

    // Counts the one-shots of one sound from now on.
    void Listen(SoundNames sound) {
        // The clip lasts 30 s (44100 * 30 samples at 44100 Hz), far longer than the tests let pass
        // between a sound and Heard(), so a one-shot cannot run out before it is counted.
        auto clip = std::make_shared<engine::AudioClip>("listen", std::vector<std::int16_t>(44100 * 30), 44100);
        // Both lists shrink to one entry for the same sound, which leaves the other sounds without
        // a clip here. Heard() therefore counts the chosen sound alone.
        sounds->clips = {game::SoundManager::SoundClip(sound, clip, game::SoundType::ONESHOT)};
        sounds->audioClipsNames = {game::SoundNameText(sound)};
        // Drops the one-shots that were started earlier, so that the count begins at zero.
        effects->Stop();
    }
    std::size_t Heard() const { return effects->oneShotCount(); }

    // Stats are clamped at 0 or above, so the default -999 cannot pass for a saved value: a
    // missing key fails the comparison.
    int Saved(const char* key) { return engine::Prefs::Player().GetInt(key, -999); }

    game::GameManager* gm = nullptr;
    game::SoundManager* sounds = nullptr;
    engine::AudioSource* effects = nullptr;
    PlayerStatsManager* stats = nullptr;
    int hudRefreshes = 0;
    int firstTimeRefreshes = 0;
};

TEST_F(PlayerStatsTest, ANewPlayerStartsWithTheConfiguredStatsAndWallet) {
    StartGame();
    EXPECT_EQ(stats->energy(), 50);
    EXPECT_EQ(stats->health, 50);
    EXPECT_EQ(stats->happiness, 50);
    // The family value is the sum of the four relations below: 15 + 15 + 10 + 10.
    EXPECT_EQ(stats->family, 50);
    EXPECT_EQ(stats->husbandRelation(), 15);
    EXPECT_EQ(stats->sonRelation(), 15);
    EXPECT_EQ(stats->grandpaRelation(), 10);
    EXPECT_EQ(stats->grandmaRelation(), 10);
    EXPECT_EQ(stats->coins(), 100000);
    EXPECT_EQ(stats->gems(), 5000);
    EXPECT_EQ(stats->xp(), 0);
    EXPECT_EQ(stats->level(), 1);
    EXPECT_EQ(PlayerStatsManager::Instance.Get(), stats);
    EXPECT_EQ(stats->gameObject()->sceneId(), 0);  // survives scene loads
}

// The cases run in order on one manager, and each starts from what the case before it left. Energy
// goes 50, 30, 0, 50, and coins go 100000, 200, 0 and then up to the largest int. Reordering the
// table changes the expected values.
TEST_F(PlayerStatsTest, EveryOperationClampsSavesAndRefreshesTheHud) {
    StartGame();
    struct Case {
        const char* what;
        std::function<void()> op;
        std::function<int()> value;
        const char* key;
        int expected;
    } cases[] = {
        {"energy down", [&] { stats->IncreaseDecreaseEnergy(-20); }, [&] { return stats->energy(); }, "energy", 30},
        {"energy below 0", [&] { stats->IncreaseDecreaseEnergy(-100); }, [&] { return stats->energy(); }, "energy", 0},
        {"energy above max", [&] { stats->IncreaseDecreaseEnergy(500); }, [&] { return stats->energy(); }, "energy",
         50},
        {"health", [&] { stats->IncreaseDecreaseHealth(-7); }, [&] { return stats->health; }, "health", 43},
        {"health above max", [&] { stats->IncreaseDecreaseHealth(70); }, [&] { return stats->health; }, "health", 50},
        {"happiness below 0", [&] { stats->IncreaseDecreaseHappiness(-80); }, [&] { return stats->happiness; },
         "happiness", 0},
        {"coins", [&] { stats->IncreaseDecreaseCoins(-99800); }, [&] { return stats->coins(); }, "coins", 200},
        {"coins below 0", [&] { stats->IncreaseDecreaseCoins(-500); }, [&] { return stats->coins(); }, "coins", 0},
        {"coins without wrap-around",
         [&] {
             stats->IncreaseDecreaseCoins(std::numeric_limits<std::int32_t>::max());
             // The balance already stands at the largest 32-bit value, so a plain 32-bit addition
             // of 10 would overflow. The expected result is that it stays at that maximum.
             stats->IncreaseDecreaseCoins(10);
         },
         [&] { return stats->coins(); }, "coins", std::numeric_limits<std::int32_t>::max()},
        {"gems", [&] { stats->IncreaseDecreaseGems(-6000); }, [&] { return stats->gems(); }, "gems", 0},
        {"xp below 0", [&] { stats->IncreaseXp(-10); }, [&] { return stats->xp(); }, "xp", 0},
    };
    for (const auto& c : cases) {
        const int refreshes = hudRefreshes;
        c.op();
        EXPECT_EQ(c.value(), c.expected) << c.what;
        EXPECT_EQ(Saved(c.key), c.expected) << c.what;
        EXPECT_GT(hudRefreshes, refreshes) << c.what;
        // A clean store means the operation flushed its own write; no separate save is made by the
        // test.
        EXPECT_FALSE(engine::Prefs::Player().IsDirty()) << c.what;
    }
}

// The refill is a share of the maximum of 50, rounded up: 1 % is 0.5 and gives 1. The 20 % case
// depends on the float arithmetic: 0.2f * 50 rounds to exactly 10 in single precision, while the
// same 0.2f widened to double gives slightly more than 10 and would round up to 11.
TEST_F(PlayerStatsTest, EnergyPercentagesRoundUpInSinglePrecision) {
    StartGame();
    struct Case {
        int percentage, expected;
    } cases[] = {{100, 50}, {70, 35}, {20, 10}, {1, 1}, {0, 0}};
    for (const auto& c : cases) {
        // Empties the bar first, so that the value read afterwards is the refill alone and not
        // capped by what the last case left.
        stats->IncreaseDecreaseEnergy(-50);
        stats->IncreaseEnergyPercentage(c.percentage);
        EXPECT_EQ(stats->energy(), c.expected) << c.percentage << "%";
    }
}

// The sound follows the requested change and not the resulting value. Energy is already at 50 when
// 1 is added, and xp is already at 0 when 10 is taken, yet both are heard. An energy change of 0
// stays silent, as do gems and health.
TEST_F(PlayerStatsTest, EnergyPlaysUpAndDownSoundsCoinsOnlyOnGainsXpAlways) {
    StartGame();
    struct Case {
        SoundNames sound;
        std::function<void()> op;
        std::size_t heard;
    } cases[] = {
        {SoundNames::ENERGYUP, [&] { stats->IncreaseDecreaseEnergy(1); }, 1},
        {SoundNames::ENERGYUP, [&] { stats->IncreaseDecreaseEnergy(0); }, 0},
        {SoundNames::ENERGYDOWN, [&] { stats->IncreaseDecreaseEnergy(-3); }, 1},
        {SoundNames::ENERGYBARREFILL, [&] { stats->IncreaseDecreaseCoins(5); }, 1},
        {SoundNames::ENERGYBARREFILL, [&] { stats->IncreaseDecreaseCoins(-5); }, 0},
        {SoundNames::ENERGYBARREFILL, [&] { stats->IncreaseXp(-10); }, 1},
        {SoundNames::ENERGYBARREFILL, [&] { stats->IncreaseDecreaseGems(5); }, 0},
        {SoundNames::ENERGYUP, [&] { stats->IncreaseDecreaseHealth(5); }, 0},
    };
    for (const auto& c : cases) {
        Listen(c.sound);
        c.op();
        EXPECT_EQ(Heard(), c.heard) << game::SoundNameText(c.sound);
    }
}

// The rows build on one another. Grandpa starts at 9, so +3 would make 12 and is held at 10, as is
// grandma. Husband then drops to 10 and the sum to 45; -20 stops son at 0 and the sum at 30; +4
// for both gives 14 and 4, so 38. The last row passes a value outside the named relations used
// here, which must change nothing.
TEST_F(PlayerStatsTest, FamilyChangesReachTheirRelationsAndFamilyIsTheClampedSum) {
    struct Case {
        Family type;
        int value;
        int husband, son, grandpa, grandma, family;
    } cases[] = {
        {Family::GrandpaGrandma, 3, 15, 15, 10, 10, 50}, {Family::Husband, -5, 10, 15, 10, 10, 45},
        {Family::Son, -20, 10, 0, 10, 10, 30},           {Family::HusbandSon, 4, 14, 4, 10, 10, 38},
        {static_cast<Family>(9), -4, 14, 4, 10, 10, 38},
    };
    engine::Prefs::Player().SetInt("grandpaRelation", 9);
    StartGame();
    for (const auto& c : cases) {
        stats->IncreaseDecreaseFamilyRelationShip(c.type, c.value);
        EXPECT_EQ(stats->husbandRelation(), c.husband);
        EXPECT_EQ(stats->sonRelation(), c.son);
        EXPECT_EQ(stats->grandpaRelation(), c.grandpa);
        EXPECT_EQ(stats->grandmaRelation(), c.grandma);
        EXPECT_EQ(stats->family, c.family);
        EXPECT_EQ(Saved("family"), c.family);
        EXPECT_EQ(Saved("sonRelation"), c.son);
    }
}

TEST_F(PlayerStatsTest, FamilyIsCappedAtItsMaximumWhenTheRelationsAddUpToMore) {
    game::GameData data;
    data.configuration.maxFamily = 30;
    game::Constants::SetGameData(data);
    StartGame();
    // A change of 0 is enough to have the sum worked out again: the relations still add up to 50,
    // and the configured maximum of 30 cuts it.
    stats->IncreaseDecreaseFamilyRelationShip(Family::Husband, 0);
    EXPECT_EQ(stats->family, 30);
}

// Level 1 needs 100 xp. 95 + 30 makes 125, so the level rises to 2 and the 25 left over are kept.
// The values, the save and the event come at once, and only the change of game state waits.
TEST_F(PlayerStatsTest, LevelUpAtTheThresholdWithTheDesignEventAndTheLevelUpModeOneSecondLater) {
    engine::Prefs::Player().SetInt("xp", 95);
    StartGame();
    gm->SetGameState(GameState::GAMEPLAY);
    int emptied = 0;
    game::Seams::emptyXpBar = [&] { ++emptied; };
    stats->IncreaseXp(30);
    EXPECT_EQ(stats->xp(), 25);
    EXPECT_EQ(stats->level(), 2);
    EXPECT_EQ(Saved("level"), 2);
    EXPECT_EQ(emptied, 1);
    EXPECT_TRUE(log.Contains("FB:PlayerStats:LevelUp:2"));
    // Two samples enclose the one-second delay: 0.9 s is still before it and 1.1 s is past it.
    Play(0.9);
    EXPECT_EQ(gm->currentState, GameState::GAMEPLAY);
    Play(0.2);
    EXPECT_EQ(gm->currentState, GameState::LevelUp);
    EXPECT_EQ(gm->previousState, GameState::GAMEPLAY);
}

// The threshold grows with the level: 100 at level 1 and 200 at level 2. A gain of 250 pays 100
// for level 2 and leaves 150. The later gains bring this to 199 and then exactly 200, which is
// enough, so reaching the threshold counts as passing it.
TEST_F(PlayerStatsTest, AtMostOneLevelPerGainAndTheRestWaitsForTheNextGain) {
    StartGame();
    stats->IncreaseXp(250);
    EXPECT_EQ(stats->xp(), 150);
    EXPECT_EQ(stats->level(), 2);
    stats->IncreaseXp(49);  // 199 < 200
    EXPECT_EQ(stats->level(), 2);
    stats->IncreaseXp(1);
    EXPECT_EQ(stats->xp(), 0);
    EXPECT_EQ(stats->level(), 3);
    stats->IncreaseXp(-10);
    EXPECT_EQ(stats->xp(), 0);
    EXPECT_EQ(stats->level(), 3);  // never lowered
}

struct OfflineCase {
    const char* name;
    const char* lastActive;  // nullptr: never saved
    int savedEnergy;
    int expected;
};

class OfflineRefillTest : public PlayerStatsTest, public ::testing::WithParamInterface<OfflineCase> {};

// The test clock stands at 2026-12-23T10:00:00, and one point is due per 36 s. Ten minutes are 600
// / 36 = 16.67, so 16 points, and 20 becomes 36. A saved time in the future gives a negative count
// that is rounded down too: -100 / 36 = -2.78 becomes -3, and 20 becomes 17. The result is then
// clamped to 0 and 50. A missing or unreadable time counts as now, which adds nothing.
TEST_P(OfflineRefillTest, EnergyRisesOnePointPerWholeDelayWhileClosed) {
    const auto& c = GetParam();
    engine::Prefs::Player().SetInt("energy", c.savedEnergy);
    if (c.lastActive) engine::Prefs::Player().SetString("lastActiveTime", c.lastActive);
    StartGame();
    EXPECT_EQ(stats->energy(), c.expected);
    // The refilled value has to be in the store as well, not just in memory.
    EXPECT_EQ(Saved("energy"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, OfflineRefillTest,
                         ::testing::Values(OfflineCase{"TenMinutes", "2026-12-23T09:50:00", 20, 36},
                                           OfflineCase{"TenMinutesCapped", "2026-12-23T09:50:00", 45, 50},
                                           OfflineCase{"LessThanOneStep", "2026-12-23T09:59:25", 20, 20},
                                           OfflineCase{"ClockSetBack", "2026-12-23T10:01:40", 20, 17},
                                           OfflineCase{"ClockSetFarBack", "2027-06-01T10:00:00", 20, 0},
                                           OfflineCase{"ClosedForYears", "2001-01-01T00:00:00", 3, 50},
                                           OfflineCase{"NeverSaved", nullptr, 20, 20},
                                           OfflineCase{"Unreadable", "yesterday", 20, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// The remaining time drops by one on whole seconds, and the samples sit half a second later to
// stay clear of the tick. When the count runs out the point is added and the count is back at 36
// by the next sample.
TEST_F(PlayerStatsTest, EnergyRefillsOnePointEvery36SecondsAndCountsDown) {
    engine::Prefs::Player().SetInt("energy", 40);
    StartGame();  // 0.5 s in
    EXPECT_FLOAT_EQ(stats->currentRemainingEnergyIncreasingTime, 36);
    Play(1.0);
    EXPECT_FLOAT_EQ(stats->currentRemainingEnergyIncreasingTime, 35);
    Play(34.0);  // 35.5 s
    EXPECT_EQ(stats->energy(), 40);
    EXPECT_FLOAT_EQ(stats->currentRemainingEnergyIncreasingTime, 1);
    Play(1.0);  // 36.5 s
    EXPECT_EQ(stats->energy(), 41);
    EXPECT_FLOAT_EQ(stats->currentRemainingEnergyIncreasingTime, 36);
    // Nine more full delays bring 41 to 50, the maximum.
    Play(36.0 * 9);
    EXPECT_EQ(stats->energy(), 50);
}

TEST_F(PlayerStatsTest, ARefillStepAtFullEnergyKeepsTheValuePlaysTheSoundAndSaves) {
    StartGame();
    Listen(SoundNames::ENERGYUP);
    // Written straight to the store, behind the manager's back, so the two disagree until the step
    // saves.
    engine::Prefs::Player().SetInt("energy", 12);  // stale value that the step must overwrite
    Play(36.0);
    EXPECT_EQ(stats->energy(), 50);
    EXPECT_EQ(Heard(), 1u);
    EXPECT_EQ(Saved("energy"), 50);
}

// Health and happiness lose a point at each step, while the relations take turns: husband, then
// son, then both grandparents together, then husband again. That is why the family sum falls by 1,
// 1, 2 and 1.
TEST_F(PlayerStatsTest, HealthAndHappinessDecayEvery36SecondsAndTheRelationsInTurn) {
    StartGame();
    struct Step {
        double at;  // seconds since start
        int health, happiness, husband, son, grandpa, grandma;
    } steps[] = {
        {35.5, 50, 50, 15, 15, 10, 10}, {36.5, 49, 49, 14, 15, 10, 10}, {72.5, 48, 48, 14, 14, 10, 10},
        {108.5, 47, 47, 14, 14, 9, 9},  {144.5, 46, 46, 13, 14, 9, 9},
    };
    // The time already spent in StartGame(): one frame and half a second. Taking it off turns the
    // absolute times of the table into waits for Play().
    double now = 0.5 + 1.0 / 60;
    for (const auto& s : steps) {
        Play(s.at - now);
        now = s.at;
        EXPECT_EQ(stats->health, s.health) << s.at;
        EXPECT_EQ(stats->happiness, s.happiness) << s.at;
        EXPECT_EQ(stats->husbandRelation(), s.husband) << s.at;
        EXPECT_EQ(stats->sonRelation(), s.son) << s.at;
        EXPECT_EQ(stats->grandpaRelation(), s.grandpa) << s.at;
        EXPECT_EQ(stats->grandmaRelation(), s.grandma) << s.at;
        EXPECT_EQ(stats->family, s.husband + s.son + s.grandpa + s.grandma) << s.at;
    }
    // Four steps have run by 144.5 s and the fourth came back to the husband, so this count goes
    // on past the three turns.
    EXPECT_EQ(stats->valueChange, 4);
    EXPECT_EQ(Saved("health"), 46);
}

TEST_F(PlayerStatsTest, TheClocksRunInGameTime) {
    StartGame();
    engine::Time::SetTimeScale(3);
    // 12.1 s of frames at triple speed are 36.3 s of game time, just enough for one decay step and
    // far from a second.
    Play(12.1);
    EXPECT_EQ(stats->health, 49);
    engine::Time::SetTimeScale(0);
    Play(100);
    EXPECT_EQ(stats->health, 49);
    engine::Time::SetTimeScale(1);
}

TEST_F(PlayerStatsTest, StartingARunningRefillChangesNothingAndAStoppedOneGoesOnWhereItStood) {
    engine::Prefs::Player().SetInt("energy", 10);
    StartGame();
    // The HUD starts the refill on every refresh: many starts must not add ticks.
    for (int i = 0; i < 20 * 60; ++i) {
        stats->StartEnergyIncreasingCoroutine();
        world->Step(1.0f / 60);
    }
    // 20 s have passed, so 36 - 20 = 16 is left, the same as with a single start.
    EXPECT_FLOAT_EQ(stats->currentRemainingEnergyIncreasingTime, 16);
    stats->StopEnergyIncreasingCoroutine();
    EXPECT_FALSE(stats->IsEnergyIncreasingRunning());
    Play(100);
    EXPECT_EQ(stats->energy(), 10);
    EXPECT_FLOAT_EQ(stats->currentRemainingEnergyIncreasingTime, 16);
    stats->StartEnergyIncreasingCoroutine();
    EXPECT_TRUE(stats->IsEnergyIncreasingRunning());
    // The restart takes a second off within the call itself, as no world step lies between. The 15
    // that remain run out during the next wait.
    EXPECT_FLOAT_EQ(stats->currentRemainingEnergyIncreasingTime, 15);  // the count goes on
    Play(15.1);
    EXPECT_EQ(stats->energy(), 11);
}

// StartGame() is left out because its first world step would launch the routines.
TEST_F(PlayerStatsTest, StoppingRoutinesThatNeverRanDoesNothing) {
    UserPrefs::Load();
    auto* lone = Spawn<PlayerStatsManager>("Stats");  // Start has not run yet
    lone->StopEnergyIncreasingCoroutine();
    lone->StopHealthIncreasingCoroutine();
    lone->StopHappinessIncreasingCoroutine();
    lone->StopFamilyIncreasingCoroutine();
    EXPECT_FALSE(lone->IsEnergyIncreasingRunning());
}

TEST_F(PlayerStatsTest, DelaysOfZeroOrLessAreRefusedAndTheDefaultIsKept) {
    StartGame();
    // NaN is tested apart because ordered comparisons with it are false: a check for "zero or
    // less" alone would let it through.
    for (float bad : {0.0f, -5.0f, std::nanf("")}) {
        log.Restart();
        stats->SetEnergyIncreasingDelay(bad);
        stats->SetHealthDecreasingDelay(bad);
        EXPECT_EQ(stats->energyIncreasingDelay(), 36.0f);
        EXPECT_EQ(stats->healthDecreasingDelay(), 36.0f);
        // One log entry for each of the two refused calls.
        EXPECT_EQ(log.All().size(), 2u) << log.Joined();
    }
    stats->SetHealthDecreasingDelay(10);
    Play(36.5);  // the current wait still ends at 36 s; the next one is 10 s
    EXPECT_EQ(stats->health, 49);
    Play(10);
    EXPECT_EQ(stats->health, 48);
}

TEST_F(PlayerStatsTest, QuittingKeepsTheTimeAndTheNextStartRefillsFromIt) {
    engine::Prefs::Player().SetInt("energy", 5);
    StartGame();
    stats->IncreaseDecreaseCoins(-100);
    world->SendApplicationQuit();
    const std::string saved = engine::Prefs::Player().GetString("lastActiveTime", "");
    EXPECT_EQ(saved, "2026-12-23T10:00:00");  // the half-second played is dropped by the text form

    // The next run gets a new world but the same store, so the stats can only come from what was
    // saved.
    Restart();
    // The offline refill reads the wall clock, so the closed time is made by moving it: 600 / 36
    // gives 16 whole points.
    engine::Clock::Shift(600);
    StartGame();
    EXPECT_EQ(stats->energy(), 5 + 16);
    EXPECT_EQ(stats->coins(), 99900);
}

}  // namespace
