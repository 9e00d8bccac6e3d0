// Files and text as an attacker or a broken disk leaves them: JSON nested without bound, a save
// gone while its backup is whole, values of the wrong type, links planted where temporary files
// go, a log that cannot be opened, and a second game on the same folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>

#include "StorageTestSupport.h"
#include "engine/storage/FolderLock.h"
#include "engine/storage/JsonText.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/SafeFile.h"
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
// Puts the storage code in front of damaged or planted input and judges it by what the calls hand
// back, what is left on disk and which lines a LogCapture collected. The save tests flush known
// numbers, spoil or remove the file, then construct another PrefsStore on it, because recovery
// runs during construction. Two flushes leave two generations, so the number read back tells which
// file it came from. The folder lock test forks a second process and uses a pipe to learn when
// that one holds the lock.
std::string Nested(int depth, const std::string& inner = "") {
    return std::string(static_cast<std::size_t>(depth), '[') + inner +
           std::string(static_cast<std::size_t>(depth), ']');
}
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
}  // namespace

TEST(JsonDepth, NestingBeyondTheLimitIsRefusedWithItsPlace) {
    struct Case {
        const char* name;
        std::string text;
        bool ok;
        const char* where;  // line:column of the bracket one level too deep
    };
    const std::string deepInString = "{\"a\": \"" + Nested(100) + "\"}";
    for (const Case& c : {
             Case{"at the limit", Nested(engine::maxJsonDepth), true, ""},
             Case{"one past the limit", Nested(engine::maxJsonDepth + 1), false, "t:1:33:"},
             Case{"100 000 deep in a member", "{\"a\": " + Nested(100000) + "}", false, "t:1:38:"},
             Case{"objects on a second line", "{\n" + std::string(40, '{'), false, "t:2:32:"},
             Case{"brackets inside a text do not count", deepInString, true, ""},
             Case{"an escaped quote keeps the text open", "[\"\\\"" + Nested(50) + "\"]", true, ""},
             Case{"siblings do not add up", "[" + std::string(200, ' ') + Nested(20) + "," + Nested(20) + "]", true,
                  ""},
         }) {
        SCOPED_TRACE(c.name);
        auto parsed = engine::ParseJsonText(c.text, "t");
        EXPECT_EQ(parsed.value.has_value(), c.ok) << parsed.error;
        if (!c.ok) {
            EXPECT_TRUE(Has(parsed.error, c.where)) << parsed.error;
            EXPECT_TRUE(Has(parsed.error, "nested deeper than 32 levels")) << parsed.error;
        } else {
            EXPECT_LE(engine::JsonDepth(*parsed.value), engine::maxJsonDepth);
        }
    }
}

TEST(HostilePrefs, ADeeplyNestedSaveIsSetAsideAndTheGameStartsEveryTime) {
    TempDir dir;
    const auto file = dir / "prefs.json";
    {
        PrefsStore store(file);
        store.SetInt("coins", 10);
        ASSERT_TRUE(store.Flush());
        // The second flush pushes the first save into the backup: main file 11, backup 10.
        store.SetInt("coins", 11);
        ASSERT_TRUE(store.Flush());
    }
    WriteFile(file, "{\"coins\": 99, \"x\": " + Nested(100000) + "}");
    // The first start sets the file aside, restores 10 and logs one error. The second finds a
    // readable main file, so it logs none and the folder still holds one file set aside.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        LogCapture log;
        PrefsStore store(file);
        EXPECT_EQ(store.GetInt("coins", 0), 10);
        EXPECT_EQ(log.Errors().size(), start == 0 ? 1u : 0u);
        store.SetInt("gems", start);
        EXPECT_TRUE(store.Flush());
    }
    EXPECT_EQ(FilesStartingWith(dir.Path(), "prefs.json.unreadable-").size(), 1u);
}

TEST(HostilePrefs, AMissingSaveWithAGoodBackupIsRestoredWithAnInformationLine) {
    TempDir dir;
    const auto file = dir / "prefs.json";
    {
        PrefsStore store(file);
        store.SetInt("coins", 10);
        ASSERT_TRUE(store.Flush());
        store.SetInt("coins", 20);
        ASSERT_TRUE(store.Flush());
    }
    std::filesystem::remove(file);
    LogCapture log;
    PrefsStore store(file);
    EXPECT_EQ(store.GetInt("coins", 0), 10);
    EXPECT_TRUE(log.Errors().empty());
    const auto infos = log.Lines(engine::LogLevel::Info);
    ASSERT_FALSE(infos.empty());
    EXPECT_TRUE(Has(infos.back(), "were missing; restored the backup")) << infos.back();
    // Written back at once, and two more saves keep a good backup rather than losing it.
    EXPECT_EQ(PrefsStore(file).GetInt("coins", 0), 10);
    // Main is back at 10. Flushing 30 makes 10 the backup, then flushing 40 makes 30 the backup.
    store.SetInt("coins", 30);
    ASSERT_TRUE(store.Flush());
    store.SetInt("coins", 40);
    ASSERT_TRUE(store.Flush());
    EXPECT_EQ(PrefsStore(PrefsStore::BackupOf(file)).GetInt("coins", 0), 30);

    std::filesystem::remove(file);
    // Cut off after the colon, the backup is not valid JSON, so neither file can supply a value.
    // With no main file present this is expected as one warning.
    WriteFile(PrefsStore::BackupOf(file), "{\"coins\": ");
    LogCapture broken;
    PrefsStore fresh(file);
    EXPECT_FALSE(fresh.HasKey("coins"));
    ASSERT_EQ(broken.Lines(engine::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(Has(broken.Lines(engine::LogLevel::Warning)[0], "starting with defaults"));
}

TEST(HostilePrefs, EachValueReadAsItsDefaultBecauseOfItsTypeIsWarnedOnce) {
    struct Case {
        const char* json;
        char read;  // b(ool), i(nt), s(tring)
        bool warned;
    };
    // An int has to be stored as a JSON integer in the 32-bit range: 2147483647 and -2147483648
    // still pass, one step beyond either is warned, and so is 250.0 although it is a whole number.
    // A stored null is a wrong type too.
    for (const Case& c : {
             Case{"\"250\"", 'i', true},
             Case{"250.0", 'i', true},
             Case{"2147483648", 'i', true},
             Case{"-2147483649", 'i', true},
             Case{"true", 'i', true},
             Case{"[1]", 'i', true},
             Case{"-2147483648", 'i', false},
             Case{"2147483647", 'i', false},
             Case{"1", 'b', true},
             Case{"null", 'b', true},
             Case{"false", 'b', false},
             Case{"5", 's', true},
             Case{"\"x\"", 's', false},
         }) {
        SCOPED_TRACE(std::string(c.json) + " read as " + c.read);
        TempDir dir;
        WriteFile(dir / "prefs.json", std::string("{\"key\": ") + c.json + "}");
        PrefsStore store(dir / "prefs.json");
        // Started after the store is open, so lines logged while opening do not count towards the
        // one expected warning.
        LogCapture log;
        // Three reads of the same key must add up to one warning; the returned values are not
        // looked at.
        for (int i = 0; i < 3; ++i) {
            if (c.read == 'i') store.GetInt("key", 7);
            if (c.read == 'b') store.GetBool("key", true);
            if (c.read == 's') store.GetString("key", "d");
        }
        const auto warnings = log.Lines(engine::LogLevel::Warning);
        ASSERT_EQ(warnings.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_TRUE(Has(warnings[0], "\"key\" holds")) << warnings[0];
        }
    }
}

TEST(HostileFiles, LinksPlantedBesideASaveAreNeverFollowed) {
    TempDir dir;
    const auto file = dir / "prefs.json";
    const auto victim = dir / "victim";
    WriteFile(victim, "keep me");
    // The name older versions used, and one of the new form: neither is written through.
    std::filesystem::create_symlink(victim, PrefsStore::TempOf(file));
    std::filesystem::create_symlink(victim, dir / "prefs.json.tmp-AAAAAA");
    PrefsStore store(file);
    // exists() follows links and the victim is still there, so false means that the link itself is
    // gone.
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.tmp-AAAAAA")) << "a leftover is removed at open";
    // Planted again while the store is open, out of reach of the cleanup at opening, so the saves
    // below have to work around it.
    std::filesystem::create_symlink(victim, dir / "prefs.json.tmp-AAAAAA");
    for (int i = 0; i < 20; ++i) {
        store.SetInt("coins", i);
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(ReadFile(victim), "keep me");
    // is_symlink looks at the link and not at its target: the twenty saves neither replaced nor
    // removed it.
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "prefs.json.tmp-AAAAAA"));

    // Fresh temporaries are exclusive and user-only, even with umask 0.
    storage_test::ScopedUmask open(0);
    std::string error;
    engine::TempFile a = engine::CreateTempFileFor(file, &error), b = engine::CreateTempFileFor(file, &error);
    ASSERT_GE(a.fd, 0) << error;
    ASSERT_GE(b.fd, 0) << error;
    EXPECT_NE(a.path, b.path);
    EXPECT_TRUE(std::regex_match(a.path.filename().string(), std::regex(R"(prefs\.json\.tmp-[A-Za-z0-9]{6})")));
    EXPECT_EQ(storage_test::ModeOf(a.path), 0600u);
    ::close(a.fd);
    ::close(b.fd);
    EXPECT_EQ(engine::LeftoverTempFilesOf(file).size(), 3u) << "the two made and the planted link";
}

TEST(HostileFiles, TheLogIsUserOnlyStampedAndAFolderInItsPlaceIsOneError) {
    storage_test::ScopedUmask open(0);
    TempDir dir;
    const auto file = dir / "hearthwick.log";
    ASSERT_TRUE(engine::Log::SetFile(file.string()));
    engine::Log::Info("first line");
    engine::Log::CloseFile();
    EXPECT_EQ(storage_test::ModeOf(file), 0600u);
    EXPECT_TRUE(std::regex_search(ReadFile(file), std::regex(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3} first line\n)")))
        << ReadFile(file);

    const auto folder = dir / "folder.log";
    std::filesystem::create_directory(folder);
    LogCapture log;
    EXPECT_FALSE(engine::Log::SetFile(folder.string()));
    // The failed SetFile has used up the one expected error; logging on must not add a second.
    engine::Log::Info("goes on without the file");
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(Has(log.Errors()[0], folder.string())) << log.Errors()[0];
    engine::Log::CloseFile();

    const auto linked = dir / "linked.log";
    // The link points at a name that does not exist. Opening through it for writing would create
    // the target, so its absence shows that the link was not followed.
    std::filesystem::create_symlink(dir / "target", linked);
    EXPECT_FALSE(engine::Log::SetFile(linked.string()));
    EXPECT_FALSE(std::filesystem::exists(dir / "target"));
    engine::Log::CloseFile();
}

TEST(FolderLock, OneHolderAtATimeAndAKilledHolderLetsGo) {
    TempDir dir;
    engine::FolderLock first;
    std::string why;
    ASSERT_TRUE(first.Acquire(dir.Path(), &why)) << why;
    // Both locks live in one process, so a lock owned by the process as a whole, as fcntl record
    // locks are, would let the second in. The refusal names the holder, here this very process.
    engine::FolderLock second;
    EXPECT_FALSE(second.Acquire(dir.Path(), &why));
    EXPECT_TRUE(Has(why, "another Hearthwick (process " + std::to_string(::getpid()) + ")")) << why;
    first.Release();
    ASSERT_TRUE(second.Acquire(dir.Path(), &why)) << why;
    second.Release();

    // A holder killed outright: the kernel lets go, and the next start gets the folder.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // Both locks were released above, so the child inherits none and has to take its own.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        engine::FolderLock held;
        std::string ignored;
        char ok = held.Acquire(dir.Path(), &ignored) ? 'y' : 'n';
        // The byte is sent after the attempt, so the parent's read waits until the outcome is
        // known. The child ends through _exit or the kill, which skip destructors, so those of dir
        // and the locks do not also run in the child.
        if (::write(ready[1], &ok, 1) != 1) _exit(3);
        ::pause();
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    EXPECT_FALSE(first.Acquire(dir.Path(), &why));
    EXPECT_TRUE(Has(why, "(process " + std::to_string(child) + ")")) << why;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // waitpid has returned, so the child has ended and its descriptors are closed; without that
    // wait this call could come too early.
    EXPECT_TRUE(first.Acquire(dir.Path(), &why)) << why;
}
