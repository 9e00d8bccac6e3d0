// The process-wide player and engine stores.
#include <gtest/gtest.h>

#include "engine/storage/Prefs.h"
#include "tests/support/TempDir.h"

using engine::Prefs;
using engine::PrefsStore;
using hwtest::TempDir;

namespace {
// Walks the shared stores behind Prefs through their life: use in memory before Open, files in a
// data folder after it, and a flush on Close or on opening another folder. Player and Engine are
// reached through static calls, so the next test would see what one leaves open; the fixture
// therefore closes them before and after. What reached the disk is checked with separate
// PrefsStore objects on the same files.
class PrefsService : public ::testing::Test {
protected:
    void SetUp() override { Prefs::Close(); }
    void TearDown() override { Prefs::Close(); }
};
}  // namespace

TEST_F(PrefsService, BeforeOpenTheStoresWorkInMemory) {
    EXPECT_FALSE(Prefs::IsOpen());
    Prefs::Player().SetInt("coins", 5);
    Prefs::Engine().SetBool("sound_enabled", false);
    // With no file to write to, a flush still counts as success.
    EXPECT_TRUE(Prefs::FlushAll());
    EXPECT_EQ(Prefs::Player().GetInt("coins", 0), 5);
    EXPECT_FALSE(Prefs::Engine().GetBool("sound_enabled", true));
    Prefs::Close();
    // Close drops the values held in memory, so Player starts empty again.
    EXPECT_FALSE(Prefs::Player().HasKey("coins"));
}

TEST_F(PrefsService, TheTwoStoresLiveInTheirOwnFilesInTheDataFolder) {
    TempDir dir;
    // Neither folder exists yet, so both have to be created on the way to the first save.
    auto data = dir / "data" / "hearthwick";
    Prefs::Open(data);
    EXPECT_TRUE(Prefs::IsOpen());
    EXPECT_EQ(Prefs::Player().File(), data / "prefs.json");
    EXPECT_EQ(Prefs::Engine().File(), data / "engine-prefs.json");
    Prefs::Player().SetInt("level", 3);
    Prefs::Engine().SetInt("next_level", 4);
    Prefs::Engine().SetInt("level_stars_3", 2);
    EXPECT_FALSE(Prefs::Player().HasKey("next_level"));
    EXPECT_FALSE(Prefs::Engine().HasKey("level"));
    ASSERT_TRUE(Prefs::FlushAll());

    EXPECT_EQ(PrefsStore(data / "prefs.json").GetInt("level", 0), 3);
    EXPECT_EQ(PrefsStore(data / "engine-prefs.json").GetInt("level_stars_3", 0), 2);
}

TEST_F(PrefsService, CloseFlushesAndReopeningReadsTheValuesBack) {
    TempDir dir;
    Prefs::Open(dir.Path());
    Prefs::Player().SetString("currentGameVersion", "0.1.0");
    Prefs::Engine().SetBool("music_enabled", false);
    Prefs::Close();  // no explicit flush
    EXPECT_FALSE(Prefs::IsOpen());

    Prefs::Open(dir.Path());
    // The defaults differ from what was stored, so a lost value would show.
    EXPECT_EQ(Prefs::Player().GetString("currentGameVersion", "-1"), "0.1.0");
    EXPECT_FALSE(Prefs::Engine().GetBool("music_enabled", true));
}

TEST_F(PrefsService, OpeningAnotherFolderFlushesTheFirst) {
    TempDir a, b;
    Prefs::Open(a.Path());
    Prefs::Player().SetInt("coins", 7);
    // There is no Close in between: Open itself has to save coins to the first folder before it
    // switches.
    Prefs::Open(b.Path());
    EXPECT_FALSE(Prefs::Player().HasKey("coins"));
    EXPECT_EQ(PrefsStore(a / "prefs.json").GetInt("coins", 0), 7);
}
