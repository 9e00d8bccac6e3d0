// The saved preferences: a fresh install, the stored keys, the time of the last quit, the
// item-name keys and the app-version switch.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/stats/UserPrefs.h"
#include "tests/support/game/GameFixture.h"

namespace {
using game::UserPrefs;

// Checks the two layers of the preferences: static members that hold the copy in memory, and the
// store beneath them. Load() fills the members from the store or from defaults, and Save() writes
// them back and flushes. The item-name functions and changeDB() need no Save() call for their
// writes to reach the store. Restart() moves to a next world in which the members are back at
// their defaults while the store keeps its content, so a Load() after it shows what was really
// saved.
class UserPrefsTest : public game_test::GameTest {
protected:
    engine::PrefsStore& store() { return engine::Prefs::Player(); }
};

// With nothing stored, the defaults come from the game configuration. It is therefore replaced
// before Load(): the two changed entries appear as 60 and 1234, and gems keep the standard 5000.
TEST_F(UserPrefsTest, AFreshInstallStartsFromTheConfigurationAndTheLoadTime) {
    game::GameData data;
    data.configuration.maxEnergy = 60;
    data.configuration.defaultCoins = 1234;
    game::Constants::SetGameData(data);
    UserPrefs::Load();
    EXPECT_TRUE(UserPrefs::showRateUs);
    EXPECT_TRUE(UserPrefs::isFirstlaunch);
    EXPECT_TRUE(UserPrefs::isMusic);
    EXPECT_TRUE(UserPrefs::isSound);
    EXPECT_FALSE(UserPrefs::isTutorialFinished);
    EXPECT_EQ(UserPrefs::jobsDoneCount, 1);
    EXPECT_EQ(UserPrefs::energy, 60);
    EXPECT_EQ(UserPrefs::coins, 1234);
    EXPECT_EQ(UserPrefs::gems, 5000);
    EXPECT_EQ(UserPrefs::level, 1);
    EXPECT_EQ(UserPrefs::husbandRelation, 15);
    EXPECT_EQ(UserPrefs::grandmaRelation, 10);
    EXPECT_EQ(UserPrefs::currentDBVersion, "-1");
    // Stops the test here if no time was set, since the next line dereferences it.
    ASSERT_TRUE(UserPrefs::lastActiveTime);
    EXPECT_EQ(*UserPrefs::lastActiveTime, game_test::At("2026-12-23T10:00:00"));
}

// The integer values differ from one another, so two keys swapped by mistake would show up.
TEST_F(UserPrefsTest, SaveWritesEveryKeyUnderItsNameAndFirstLaunchAsFalse) {
    UserPrefs::Load();
    // Set to true on purpose: the store must still receive false, so that the next run no longer
    // counts as the first.
    UserPrefs::isFirstlaunch = true;
    UserPrefs::isMusic = false;
    UserPrefs::showRateUs = false;
    UserPrefs::isEventsTutorialFinished = true;
    UserPrefs::nextTimeBasedEventIndex = 4;
    UserPrefs::jobsDoneCount = 7;
    UserPrefs::currentDBVersion = "2.0";
    UserPrefs::energy = 11;
    UserPrefs::health = 12;
    UserPrefs::happiness = 13;
    UserPrefs::family = 14;
    UserPrefs::husbandRelation = 1;
    UserPrefs::sonRelation = 2;
    UserPrefs::grandpaRelation = 3;
    UserPrefs::grandmaRelation = 4;
    UserPrefs::coins = 99;
    UserPrefs::gems = 98;
    UserPrefs::xp = 97;
    UserPrefs::level = 6;
    UserPrefs::lastActiveTime = game_test::At("2026-12-24T08:30:05");
    UserPrefs::Save();
    EXPECT_FALSE(store().IsDirty());  // flushed

    struct IntKey {
        const char* key;
        int value;
    } ints[] = {{"jobsDoneCount", 7},
                {"nextTimeBasedEventIndex", 4},
                {"energy", 11},
                {"health", 12},
                {"happiness", 13},
                {"family", 14},
                {"husbandRelation", 1},
                {"sonRelation", 2},
                {"grandpaRelation", 3},
                {"grandmaRelation", 4},
                {"coins", 99},
                {"gems", 98},
                {"xp", 97},
                {"level", 6}};
    // None of the expected values is -1, so a key that was not written fails.
    for (const auto& k : ints) EXPECT_EQ(store().GetInt(k.key, -1), k.value) << k.key;
    struct BoolKey {
        const char* key;
        bool value;
    } bools[] = {{"isMusic", false},
                 {"isSound", true},
                 {"showRateUs", false},
                 {"isFirstlaunch", false},
                 {"isSpeedUpTutorialFinished", false},
                 {"isTutorialFinished", false},
                 {"isJobTutorialFinished", false},
                 {"isEventsTutorialFinished", true}};
    // The default is the opposite of the expected value. For isMusic, expected false, a missing
    // key would read as true and fail.
    for (const auto& k : bools) EXPECT_EQ(store().GetBool(k.key, !k.value), k.value) << k.key;
    // The member currentDBVersion is stored under a different name, and changeDB() leaves the app
    // version under this same key.
    EXPECT_EQ(store().GetString("currentGameVersion", ""), "2.0");
    EXPECT_EQ(store().GetString("lastActiveTime", ""), "2026-12-24T08:30:05");
    EXPECT_FALSE(store().HasKey("isAmazonBuild"));

    // Clears the copy in memory, so the values below can only have come from the store.
    Restart();
    UserPrefs::Load();
    EXPECT_FALSE(UserPrefs::isFirstlaunch);
    EXPECT_FALSE(UserPrefs::isMusic);
    EXPECT_EQ(UserPrefs::level, 6);
    EXPECT_EQ(UserPrefs::coins, 99);
    EXPECT_EQ(*UserPrefs::lastActiveTime, game_test::At("2026-12-24T08:30:05"));
}

TEST_F(UserPrefsTest, AnUnreadableLastActiveTimeCountsAsNowAndLosesNothingElse) {
    // This day-first form is not the one Save() writes, such as 2026-12-24T08:30:05, and cannot be
    // read back.
    store().SetString("lastActiveTime", "23/12/2026 10:00:00 AM");
    store().SetInt("coins", 777);
    store().SetInt("level", 3);
    // Starts the log afresh, so that the error found below belongs to this Load().
    log.Restart();
    UserPrefs::Load();
    // The fallback is the test clock's time, the same as for a time that was never saved.
    EXPECT_EQ(*UserPrefs::lastActiveTime, game_test::At("2026-12-23T10:00:00"));
    EXPECT_EQ(UserPrefs::coins, 777);
    EXPECT_EQ(UserPrefs::level, 3);
    EXPECT_TRUE(log.Contains("lastActiveTime", engine::LogLevel::Error));
}

// An unknown key returns whatever default the caller gives, which is why the same item reads first
// as true and then as false. Reading it does not store the default.
TEST_F(UserPrefsTest, ItemNameKeysAreWrittenAtOnceAndReadWithTheCallersDefault) {
    EXPECT_TRUE(UserPrefs::GetFurnitureItemUnlockStatus("Sofa2", true));
    EXPECT_FALSE(UserPrefs::GetFurnitureItemUnlockStatus("Sofa2", false));
    EXPECT_EQ(UserPrefs::GetCurrentFurnitureIndex("SofaLounge"), 0);
    EXPECT_EQ(UserPrefs::GetCurrentCustomizationObjectIndex("Dress", 2), 2);
    UserPrefs::SetFurnitureItemUnlockStatus("Sofa2", true);
    UserPrefs::SetCurrentFurnitureIndex("SofaLounge", 3);
    UserPrefs::SetCurrentCustomizationObjectIndex("Dress", 4);
    UserPrefs::SetCurrentCustomizationObjectUnlockStatus("Dress3", true);
    // The setters flush by themselves, so an unlock survives even if the game ends without a
    // Save().
    EXPECT_FALSE(store().IsDirty());
    Restart();
    // The defaults passed here differ from the values set above, so a lost key cannot look like a
    // success.
    EXPECT_TRUE(UserPrefs::GetFurnitureItemUnlockStatus("Sofa2", false));
    EXPECT_EQ(UserPrefs::GetCurrentFurnitureIndex("SofaLounge"), 3);
    EXPECT_EQ(UserPrefs::GetCurrentCustomizationObjectIndex("Dress", 0), 4);
    EXPECT_TRUE(UserPrefs::GetCurrentCustomizationObjectUnlockStatus("Dress3", false));
}

// changeDB() answers and records in one call: it compares the app version with the recorded one
// and, if they differ, stores the new one. A second call therefore returns false, and a caller has
// to act on the first true.
TEST_F(UserPrefsTest, ChangeDbIsTrueOnceAfterEachVersionChange) {
    UserPrefs::Load();
    engine::Application::SetVersion("1.0.0");
    EXPECT_TRUE(UserPrefs::changeDB());
    EXPECT_FALSE(UserPrefs::changeDB());
    EXPECT_EQ(store().GetString("currentGameVersion", ""), "1.0.0");
    engine::Application::SetVersion("1.1.0");
    EXPECT_TRUE(UserPrefs::changeDB());
    EXPECT_FALSE(UserPrefs::changeDB());
    // The version is set on the application and not on the fixture, so it is not left at 1.1.0
    // when the test ends.
    engine::Application::SetVersion("0.1.0");
}

// The changes are made in memory only, without Save(). After Restart() the members show the
// defaults even before a Load(), and the last active time is empty until one runs.
TEST_F(UserPrefsTest, TheInMemoryCopyIsBackToItsDefaultsInTheNextWorld) {
    UserPrefs::Load();
    UserPrefs::coins = 5;
    UserPrefs::isTutorialFinished = true;
    Restart();
    EXPECT_EQ(UserPrefs::coins, 100000);
    EXPECT_FALSE(UserPrefs::isTutorialFinished);
    EXPECT_FALSE(UserPrefs::lastActiveTime);
}

}  // namespace
