// A save killed at any moment still opens cleanly with the last completed flush (or the one in
// flight). A child process saves in a loop and reports each completed flush over a pipe; the
// parent reads the save after each report (a reader must always find a whole one), kills the
// child after a seeded random number of reports, then opens the store.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <random>

#include "engine/storage/PrefsStore.h"
#include "engine/storage/SafeFile.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using engine::PrefsStore;
using hwtest::LogCapture;
using hwtest::TempDir;

namespace {

// Sizes vary from save to save, so a torn or mixed write could not pass for a whole one.
std::string PayloadFor(std::int32_t value) {
    std::string digits = std::to_string(value);
    std::string text;
    std::size_t length = 200 + static_cast<std::size_t>(value) * 7919 % 6000;
    while (text.size() < length) text += digits + ";";
    return text;
}

[[noreturn]] void SaveForever(const std::filesystem::path& file, int reportFd) {
    engine::Log::SetEcho(false);
    PrefsStore store(file);
    std::int32_t value = store.GetInt("counter", 0);
    for (int i = 0; i < 100000; ++i) {
        ++value;
        store.SetInt("counter", value);
        store.SetString("payload", PayloadFor(value));
        store.SetBool("even", value % 2 == 0);
        if (!store.Flush()) _exit(3);
        if (::write(reportFd, &value, sizeof value) != sizeof value) _exit(4);
    }
    _exit(0);
}

// Reads one report; false at the end of the pipe.
bool ReadReport(int fd, std::int32_t* value) {
    std::size_t got = 0;
    char* out = reinterpret_cast<char*>(value);
    while (got < sizeof *value) {
        ssize_t n = ::read(fd, out + got, sizeof *value - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

std::int32_t CounterIn(const std::filesystem::path& file, bool* ok) {
    auto read = engine::ReadWholeFile(file);
    *ok = false;
    if (read.status != engine::ReadStatus::Ok) return -1;
    try {
        auto j = nlohmann::json::parse(read.text);
        *ok = j.is_object() && j.contains("counter");
        return *ok ? j["counter"].get<std::int32_t>() : -1;
    } catch (const nlohmann::json::exception&) {
        return -1;
    }
}

}  // namespace

TEST(PrefsCrash, AStoreKilledWhileSavingOpensWithTheLastCompletedFlush) {
    TempDir dir;
    const auto file = dir / "prefs.json";
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> reportsBeforeKill(1, 150);
    std::int32_t previous = 0;

    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveForever(file, fds[1]);
        }
        ::close(fds[1]);

        const int wanted = reportsBeforeKill(random);
        std::int32_t last = -1;
        for (int i = 0; i < wanted && ReadReport(fds[0], &last); ++i) {
            // Reading the save while it is being replaced must always find a whole one. The read
            // also takes a varying while, so the kill below lands at any step of a flush rather
            // than just after the report.
            bool whole = false;
            std::int32_t seen = CounterIn(file, &whole);
            ASSERT_TRUE(whole) << "a reader found a broken save";
            ASSERT_GE(seen, last);
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Reports written before the kill are still in the pipe; the last one is the last flush
        // that completed.
        for (std::int32_t v; ReadReport(fds[0], &v);) last = v;
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself with status " << status;
        ASSERT_GT(last, previous) << "the child made no progress";

        LogCapture log;
        PrefsStore store(file);
        ASSERT_TRUE(log.Errors().empty()) << log.Errors()[0];
        const std::int32_t value = store.GetInt("counter", -1);
        // The flush in flight may have landed before its report was written.
        ASSERT_TRUE(value == last || value == last + 1) << "stored " << value << ", last completed " << last;
        ASSERT_EQ(store.GetString("payload", ""), PayloadFor(value));
        ASSERT_EQ(store.GetBool("even", value % 2 != 0), value % 2 == 0);
        EXPECT_FALSE(std::filesystem::exists(PrefsStore::TempOf(file)));

        // The backup is the save before the main one, or the same one when the kill came between
        // refreshing the backup and replacing the main file.
        if (std::filesystem::exists(PrefsStore::BackupOf(file))) {
            bool ok = false;
            std::int32_t backup = CounterIn(PrefsStore::BackupOf(file), &ok);
            ASSERT_TRUE(ok) << "the backup is not a whole save";
            ASSERT_TRUE(backup == value || backup == value - 1) << "backup " << backup << ", main " << value;
        }
        previous = value;
    }
}
