// The data folder's location and creation, and where assets are looked for.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "StorageTestSupport.h"
#include "engine/storage/Paths.h"
#include "tests/support/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using engine::Paths;
using hwtest::LogCapture;
using hwtest::TempDir;
using hwtest::WriteFile;

namespace {

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string, since the pointer from getenv may go stale once setenv or unsetenv
        // runs.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Kept as a pointer and read again in the destructor, so the name has to outlive the object;
    // the callers pass literals.
    const char* name_;
    // No value means the variable was not set, so the destructor removes it instead of leaving it
    // empty.
    std::optional<std::string> old_;
};

// Paths holds a chosen data folder and asset root for the whole process. Resetting before and
// after keeps one test's choice out of the next, even when a test stops early.
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override { Paths::Reset(); }
    void TearDown() override { Paths::Reset(); }
};

// The link names the running binary, so the result does not depend on the current folder.
std::filesystem::path ExeDir() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

}  // namespace

TEST_F(PathsTest, TheDataFolderFollowsTheEnvironment) {
    TempDir dir;
    const std::string xdg = (dir / "xdg").string();
    const std::string home = (dir / "home").string();
    struct Case {
        const char* name;
        const char* xdg;
        const char* home;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME wins", xdg.c_str(), home.c_str(), dir / "xdg" / "hearthwick"},
        {"HOME without XDG_DATA_HOME", nullptr, home.c_str(), dir / "home" / ".local/share/hearthwick"},
        {"empty XDG_DATA_HOME is unset", "", home.c_str(), dir / "home" / ".local/share/hearthwick"},
        {"relative XDG_DATA_HOME is ignored", "relative/dir", home.c_str(), dir / "home" / ".local/share/hearthwick"},
    };
    // There is no Reset between the cases, so DataDir has to follow a change of environment by
    // itself: xdg/hearthwick in the first case, the folder under home from the second on. Both
    // variables are put back at the end of each turn.
    for (const auto& c : cases) {
        ScopedEnv x("XDG_DATA_HOME", c.xdg);
        ScopedEnv h("HOME", c.home);
        EXPECT_EQ(Paths::DefaultDataDir(), c.expected) << c.name;
        EXPECT_EQ(Paths::DataDir(), c.expected) << c.name;
        EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << c.name;
    }
}

TEST_F(PathsTest, TheDataFolderAndItsNewParentsAreUserOnly) {
    storage_test::ScopedUmask open(0);
    TempDir dir;
    ScopedEnv h("HOME", dir.Path().c_str());
    ScopedEnv x("XDG_DATA_HOME", nullptr);
    auto data = Paths::DataDir();
    EXPECT_EQ(data, dir / ".local/share/hearthwick");
    for (auto p : {dir / ".local", dir / ".local/share", data}) EXPECT_EQ(storage_test::ModeOf(p), 0700u) << p;
    // Folders that already exist are the user's and keep their mode.
    EXPECT_EQ(storage_test::ModeOf(dir.Path()), 0700u);  // as mkdtemp made it
    // Owner all plus group read and execute is 0700 + 0040 + 0010 = 0750. It differs from the 0700
    // given to new folders, so a mode set again on an existing folder would show.
    std::filesystem::permissions(data, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                           std::filesystem::perms::group_exec);
    Paths::Reset();
    Paths::DataDir();
    EXPECT_EQ(storage_test::ModeOf(data), 0750u);
}

TEST_F(PathsTest, AnExplicitDataFolderOverridesAndCanBeRelative) {
    TempDir dir;
    Paths::SetDataDir(dir / "chosen" / "deep");
    EXPECT_EQ(Paths::DataDir(), dir / "chosen" / "deep");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "chosen" / "deep"));

    auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    Paths::SetDataDir("rel");
    // The old folder is back before DataDir runs; a path resolved on use would come out below cwd
    // instead.
    std::filesystem::current_path(cwd);
    // Taken from the folder that was current when it was set, not when it is used.
    EXPECT_EQ(Paths::DataDir(), dir / "rel");

    // An empty path takes the choice back, and the environment decides again.
    Paths::SetDataDir("");
    EXPECT_EQ(Paths::DataDir(), Paths::DefaultDataDir());
}

TEST_F(PathsTest, ADataFolderThatCannotBeMadeIsAnError) {
    TempDir dir;
    WriteFile(dir / "file", "x");
    LogCapture log;
    // A folder cannot be made below a regular file, so creation fails whatever the permissions
    // are.
    Paths::SetDataDir(dir / "file" / "data");
    Paths::DataDir();
    Paths::DataDir();
    EXPECT_EQ(log.Errors().size(), 1u) << "one line, not one per call";
}

TEST_F(PathsTest, AssetRootsComeInSearchOrder) {
    TempDir dir;
    // This folder is never created: roots are listed whether they exist or not.
    Paths::SetAssetRoot(dir / "mine");
    const std::vector<std::filesystem::path> expected = {
        dir / "mine",
        std::filesystem::path(HW_BINARY_DIR "/assets").lexically_normal(),
        ExeDir() / "assets",
        (ExeDir() / "../share/hearthwick/assets").lexically_normal(),
        std::filesystem::path(HW_SOURCE_DIR "/assets").lexically_normal(),
    };
    EXPECT_EQ(Paths::AssetRoots(), expected);
    Paths::SetAssetRoot("");
    EXPECT_EQ(Paths::AssetRoots().front(), expected[1]);
}

TEST_F(PathsTest, FindAssetTakesTheFirstRootThatHasTheFile) {
    // Probe files under a name no real asset uses, in the roots this test may write to.
    TempDir mine;
    const std::string rel = "storage-test-" + std::to_string(::getpid()) + "/probe.txt";
    const std::vector<std::filesystem::path> roots = {mine.Path(), HW_BINARY_DIR "/assets", ExeDir() / "assets"};
    Paths::SetAssetRoot(mine.Path());
    for (const auto& root : roots) {
        std::filesystem::create_directories((root / rel).parent_path());
        // The content is the root's own path, so reading a found file tells which root it came
        // from.
        WriteFile(root / rel, root.string());
    }
    // The found copy is deleted each turn, which uncovers the next root: mine first, then the
    // build folder, then the one beside the binary.
    for (const auto& root : roots) {
        auto found = Paths::FindAsset(rel);
        ASSERT_TRUE(found.has_value()) << root;
        EXPECT_EQ(hwtest::ReadFile(*found), root.string());
        std::filesystem::remove_all((root / rel).parent_path());
    }
    EXPECT_FALSE(Paths::FindAsset(rel).has_value());
    // A folder of that name is not a file.
    std::filesystem::create_directories(mine / "adir");
    EXPECT_FALSE(Paths::FindAsset("adir").has_value());
}

TEST_F(PathsTest, PathsThatCouldLeaveTheAssetFolderAreRefused) {
    TempDir root;
    Paths::SetAssetRoot(root / "assets");
    std::filesystem::create_directories(root / "assets" / "sub");
    WriteFile(root / "secret.txt", "outside");
    WriteFile(root / "assets" / "sub" / "a..b.json", "inside");
    WriteFile(root / "assets" / "ok.json", "inside");

    // "sub/.." is refused although it would stay inside the assets folder. The last entry is 9
    // characters with a zero after ok.json; cut off there, as a C call would do, it would name a
    // file that exists.
    const std::string refused[] = {"../secret.txt", "sub/../../secret.txt",         "..", "sub/..",
                                   "/etc/passwd",   (root / "secret.txt").string(), "",   std::string("ok.json\0x", 9)};
    for (const auto& rel : refused) {
        LogCapture log;
        EXPECT_FALSE(Paths::FindAsset(rel).has_value()) << rel;
        EXPECT_EQ(log.Errors().size(), 1u) << rel;
    }
    // Two dots inside a name such as a..b.json are no parent step, so a plain search for them in
    // the text would refuse too much.
    const std::string accepted[] = {"ok.json", "./ok.json", "sub/a..b.json", "sub//a..b.json"};
    for (const auto& rel : accepted) {
        LogCapture log;
        EXPECT_TRUE(Paths::FindAsset(rel).has_value()) << rel;
        EXPECT_TRUE(log.Errors().empty()) << rel;
    }
}
