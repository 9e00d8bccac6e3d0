// What opening does with damaged saves, leftovers of an interrupted save, and file modes.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <set>

#include "StorageTestSupport.h"
#include "engine/core/Clock.h"
#include "engine/storage/PrefsStore.h"
#include "tests/support/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using engine::PrefsStore;
using hwtest::LogCapture;
using hwtest::ReadFile;
using hwtest::TempDir;
using hwtest::WriteFile;
using storage_test::FilesStartingWith;

namespace {

// Spoils save files directly on disk and checks what constructing a PrefsStore on them makes of
// it. Constructing is the step that repairs: it moves an unreadable file aside, falls back on the
// backup or on defaults, writes restored values back, clears leftovers and reports trouble through
// the log. MakeSaveWithBackup gives a starting point with 20 in the main file and 10 in the
// backup, so a value read later shows its source. A LogCapture has to exist before the store, or
// the lines from opening would be missed.
struct Damage {
    const char* name;
    std::string bytes;
};

// Built from a real save so that "truncated" is what a torn write would leave.
std::vector<Damage> DamagedVersionsOf(const std::string& good) {
    // The array and the number are valid JSON, so they fail for not being an object. The garbage
    // gets an explicit length of 9 because it starts with a zero byte, at which a plain C string
    // would end.
    return {
        {"truncated", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"not an object", "[1, 2, 3]"},
        {"a bare number", "42"},
        {"binary garbage", std::string("\x00\xFF\x13\x37prefs", 9)},
        {"invalid utf-8 in a text", "{\"name\": \"\xFF\"}"},
    };
}

// A store whose main file says coins 20 and whose backup says coins 10.
std::string MakeSaveWithBackup(const std::filesystem::path& file) {
    PrefsStore store(file);
    store.SetInt("coins", 10);
    store.SetString("currentGameVersion", "0.1.0");
    EXPECT_TRUE(store.Flush());
    store.SetInt("coins", 20);
    // This flush turns the save holding 10 into the backup. EXPECT is used because ASSERT returns
    // without a value, which a function returning a string cannot do.
    EXPECT_TRUE(store.Flush());
    return ReadFile(file);
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

}  // namespace

TEST(PrefsRecovery, AFlushKeepsThePreviousSaveAsBackup) {
    TempDir dir;
    auto file = dir / "prefs.json";
    MakeSaveWithBackup(file);
    // Read through new stores, so the numbers come from the files and not from the writer's
    // memory.
    EXPECT_EQ(PrefsStore(file).GetInt("coins", 0), 20);
    EXPECT_EQ(PrefsStore(PrefsStore::BackupOf(file)).GetInt("coins", 0), 10);
    EXPECT_FALSE(std::filesystem::exists(PrefsStore::TempOf(file)));
}

TEST(PrefsRecovery, AnUnreadableSaveIsKeptAsideAndTheBackupRestored) {
    TempDir probe;
    const std::string good = MakeSaveWithBackup(probe / "prefs.json");
    for (const auto& damage : DamagedVersionsOf(good)) {
        SCOPED_TRACE(damage.name);
        TempDir dir;
        auto file = dir / "prefs.json";
        MakeSaveWithBackup(file);
        WriteFile(file, damage.bytes);

        LogCapture log;
        PrefsStore store(file);
        // 10 is the backup's number; the version was set before the first flush, so both saves
        // carry it.
        EXPECT_EQ(store.GetInt("coins", 0), 10);
        EXPECT_EQ(store.GetString("currentGameVersion", ""), "0.1.0");

        auto aside = FilesStartingWith(dir.Path(), "prefs.json.unreadable-");
        ASSERT_EQ(aside.size(), 1u);
        // The stamp is eight digits for the date and six for the time, and regex_match lets
        // nothing follow it.
        EXPECT_TRUE(
            std::regex_match(aside[0].filename().string(), std::regex(R"(prefs\.json\.unreadable-\d{8}-\d{6})")))
            << aside[0];
        EXPECT_EQ(ReadFile(aside[0]), damage.bytes);

        auto errors = log.Errors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(Contains(errors[0], file.string())) << errors[0];
        EXPECT_TRUE(Contains(errors[0], aside[0].filename().string())) << errors[0];
        EXPECT_TRUE(Contains(errors[0], "restored the backup")) << errors[0];

        // The restored values are back in the main file at once, and the backup is untouched, so
        // the next run starts from them even if this one stops before saving.
        EXPECT_EQ(PrefsStore(file).GetInt("coins", 0), 10);
        EXPECT_EQ(PrefsStore(PrefsStore::BackupOf(file)).GetInt("coins", 0), 10);
    }
}

TEST(PrefsRecovery, WithNoUsableBackupTheStoreStartsFromDefaults) {
    TempDir probe;
    const std::string good = MakeSaveWithBackup(probe / "prefs.json");
    const char* backups[] = {"missing", "unreadable"};
    for (const char* backupState : backups) {
        SCOPED_TRACE(backupState);
        TempDir dir;
        auto file = dir / "prefs.json";
        MakeSaveWithBackup(file);
        // Seven characters are too few to reach the closing brace, so the main file cannot be
        // parsed.
        WriteFile(file, good.substr(0, 7));
        if (std::string(backupState) == "missing") std::filesystem::remove(PrefsStore::BackupOf(file));
        else WriteFile(PrefsStore::BackupOf(file), "{\"coins\": ");

        LogCapture log;
        PrefsStore store(file);
        EXPECT_FALSE(store.HasKey("coins"));
        EXPECT_EQ(store.GetInt("coins", 250), 250);
        ASSERT_EQ(FilesStartingWith(dir.Path(), "prefs.json.unreadable-").size(), 1u);
        auto errors = log.Errors();
        // Still one error when both files are bad: the line about the main file also tells the
        // outcome.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(Contains(errors[0], "starting with defaults")) << errors[0];

        // The game goes on: its next save works and does not replace the backup with the bad file.
        store.SetInt("coins", 1);
        ASSERT_TRUE(store.Flush());
        EXPECT_EQ(PrefsStore(file).GetInt("coins", 0), 1);
    }
}

TEST(PrefsRecovery, TheParseErrorInTheMessageGivesLineAndColumn) {
    TempDir dir;
    auto file = dir / "prefs.json";
    WriteFile(file, "{\n  \"coins\": 5,\n  \"gems\" 2\n}\n");
    LogCapture log;
    PrefsStore store(file);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(Contains(log.Errors()[0], file.string() + ":3:10:")) << log.Errors()[0];
}

TEST(PrefsRecovery, RepeatedRecoveriesNeverOverwriteAFileKeptAside) {
    // A fixed wall clock gives every recovery the same time stamp.
    engine::Clock::UseVirtualClock(engine::Clock::FromTimeT(1798020000));
    TempDir dir;
    auto file = dir / "prefs.json";
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        WriteFile(file, "broken " + std::to_string(i));
        PrefsStore store(file);
    }
    // Put back before the first ASSERT, which could leave the test early and let the fixed time
    // reach later tests.
    engine::Clock::Reset();
    auto aside = FilesStartingWith(dir.Path(), "prefs.json.unreadable-");
    ASSERT_EQ(aside.size(), 3u);
    // A set ignores the order of the listing and merges equal contents, so three different entries
    // show that no file was overwritten.
    std::set<std::string> contents;
    for (const auto& p : aside) contents.insert(ReadFile(p));
    EXPECT_EQ(contents, (std::set<std::string>{"broken 0", "broken 1", "broken 2"}));
}

TEST(PrefsRecovery, AMissingFileIsAFirstRunWithoutErrors) {
    TempDir dir;
    LogCapture log;
    PrefsStore store(dir / "prefs.json");
    EXPECT_FALSE(store.HasKey("isFirstlaunch"));
    EXPECT_TRUE(log.Errors().empty());
    // Opening alone leaves no file behind, not even a backup or a temporary one.
    EXPECT_TRUE(FilesStartingWith(dir.Path(), "prefs.json").empty());
}

TEST(PrefsRecovery, LeftoversOfAnInterruptedSaveAreIgnoredAndRemoved) {
    TempDir dir;
    auto file = dir / "prefs.json";
    MakeSaveWithBackup(file);
    WriteFile(PrefsStore::TempOf(file), "{\"coins\": 99");
    WriteFile(PrefsStore::TempOf(PrefsStore::BackupOf(file)), "{\"coi");

    LogCapture log;
    PrefsStore store(file);
    EXPECT_TRUE(log.Errors().empty());
    // 20 is the main file's number: neither the half-written 99 nor the backup's 10 is taken.
    EXPECT_EQ(store.GetInt("coins", 0), 20);
    EXPECT_FALSE(std::filesystem::exists(PrefsStore::TempOf(file)));
    EXPECT_FALSE(std::filesystem::exists(PrefsStore::TempOf(PrefsStore::BackupOf(file))));
}

TEST(PrefsRecovery, SavesAreUserOnlyWhateverTheUmask) {
    storage_test::ScopedUmask open(0);
    TempDir dir;
    auto file = dir / "prefs.json";
    // An older file with loose permissions is replaced by a user-only one at the next save.
    WriteFile(file, "{}");
    std::filesystem::permissions(file, std::filesystem::perms::all);
    PrefsStore store(file);
    store.SetInt("coins", 1);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(storage_test::ModeOf(file), 0600u);
    // The backup comes from the file just opened to 0777, so a mode copied along with it would
    // show here.
    EXPECT_EQ(storage_test::ModeOf(PrefsStore::BackupOf(file)), 0600u);
    store.SetInt("coins", 2);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(storage_test::ModeOf(file), 0600u);
    EXPECT_EQ(storage_test::ModeOf(PrefsStore::BackupOf(file)), 0600u);
}
