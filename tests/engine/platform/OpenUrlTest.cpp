// Opening links: only the game's schemes, the link as a single argument of an argument vector,
// no shell anywhere, and headless runs only log.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/platform/OpenUrl.h"
#include "tests/support/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using engine::UrlOpener;

namespace {

// Drives OpenUrl with the process start replaced by a function that records the argument vector
// and reports success, so an accepted link ends up as one entry in spawned instead of a running
// program. Two tests put the real spawn back with SetSpawn(nullptr) and choose the program with
// SetProgram. Headless mode is a static switch, so it is set before each test and put back after
// it.
class OpenUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Application::SetHeadless(false);
        // The function holds a pointer to this fixture, so it must not stay installed once the
        // test is over.
        UrlOpener::SetSpawn([this](const std::vector<std::string>& argv, std::string*) {
            spawned.push_back(argv);
            return true;
        });
    }
    void TearDown() override { engine::Application::SetHeadless(false); }
    hwtest::LogCapture log;
    engine::World world;  // its teardown puts the real spawn back
    std::vector<std::vector<std::string>> spawned;
};

// The scheme is an allowed one, so the link gets as far as the opener, while the rest is full of
// characters a shell would act on: separators, substitutions, a pipe, a redirect, spaces and both
// kinds of quotes.
const char* const kHostile = "https://example.com/?q=a;rm -rf ~ && echo $(id) `id` | cat > /tmp/x 'quoted' \"dq\"";

}  // namespace

TEST_F(OpenUrlTest, OnlyTheGamesSchemesAreOpened) {
    struct Case {
        std::string url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.com/privacy", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"market://details?id=com.hearthwick.game", true},
        {"amzn://apps/android?p=com.hearthwick.game", true},
        {"mailto:support@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"", false},
        {"https://", false},
        {"market:", false},
        {"https://example.com/\nrm -rf /", false},
        {"https://example.com/\x1b[2J", false},
        {" https://example.com", false},
        {"https:/example.com", false},
        {"https://" + std::string(9000, 'a'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        hwtest::LogCapture one;
        spawned.clear();
        EXPECT_EQ(engine::OpenUrl(c.url), c.allowed);
        EXPECT_EQ(spawned.size(), c.allowed ? 1u : 0u);
        EXPECT_EQ(one.Count(engine::LogLevel::Error, "Open URL: refused"), c.allowed ? 0 : 1) << one.Joined();
    }
}

TEST_F(OpenUrlTest, TheLinkIsOneArgumentOfTheOpenerNeverAShellLine) {
    ASSERT_TRUE(engine::OpenUrl(kHostile));
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", kHostile}));
    EXPECT_TRUE(log.Has(std::string("Open URL: ") + kHostile));
}

TEST_F(OpenUrlTest, HeadlessRunsOnlyLogTheLink) {
    engine::Application::SetHeadless(true);
    EXPECT_TRUE(engine::OpenUrl("market://details?id=com.hearthwick.game"));
    EXPECT_TRUE(spawned.empty());
    EXPECT_TRUE(log.Has("Open URL: market://details?id=com.hearthwick.game"));
    // The scheme check applies in headless runs as well: a refused link returns false, while an
    // accepted one returns true although nothing was started.
    EXPECT_FALSE(engine::OpenUrl("file:///etc/passwd"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Open URL: refused"), 1);
}

// The real spawn: a stand-in opener writes each argument it got on a line of its own.
TEST_F(OpenUrlTest, RealSpawnHandsTheLinkOverUntouched) {
    hwtest::TempDir dir;
    const auto out = dir / "args.txt";
    const auto opener = dir / "fake-opener";
    // The quoted "$@" keeps each argument whole, so a link that had been split at its spaces would
    // show up as several lines in args.txt.
    hwtest::WriteFile(opener, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + out.string() + "'\n");
    ::chmod(opener.c_str(), 0700);
    UrlOpener::SetSpawn(nullptr);
    UrlOpener::SetProgram(opener.string());
    // Carries two touch commands, one after a semicolon and one in a substitution. Had a shell
    // interpreted the link, the files they name would exist afterwards.
    const std::string url =
        "https://example.com/?a=1;touch '" + (dir / "pwned").string() + "' $(touch " + (dir / "pwned2").string() + ")";
    ASSERT_TRUE(engine::OpenUrl(url)) << log.Joined();
    // The opener is a child process, so args.txt is read only after that child has been reaped.
    UrlOpener::ReapChildren(true);
    EXPECT_EQ(UrlOpener::RunningChildren(), 0u);
    EXPECT_EQ(hwtest::ReadLines(out), std::vector<std::string>{url});
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned2"));
}

// A program that cannot be started has to show in OpenUrl's own return value, as well as in one
// error naming the program.
TEST_F(OpenUrlTest, AnOpenerThatCannotStartIsAnError) {
    UrlOpener::SetSpawn(nullptr);
    UrlOpener::SetProgram("/nonexistent/hw-opener");
    EXPECT_FALSE(engine::OpenUrl("https://example.com"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Open URL: could not start /nonexistent/hw-opener"), 1)
        << log.Joined();
}
