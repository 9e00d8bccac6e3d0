// Reading data assets, and the file:line:column of JSON faults.
#include <gtest/gtest.h>

#include "engine/storage/Assets.h"
#include "engine/storage/Paths.h"
#include "tests/support/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using engine::Assets;
using engine::Paths;
using hwtest::LogCapture;
using hwtest::TempDir;
using hwtest::WriteFile;

namespace {

// Reads assets from a temporary root and checks the values returned together with the errors
// logged. SetUp() points Paths at the root, WriteFile() puts the content there, and a LogCapture
// created before the call collects what Assets reports. Failures come back as an empty optional
// with one logged error, so the tests check both.
class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Paths::Reset();
        Paths::SetAssetRoot(root_.Path());
        std::filesystem::create_directories(root_ / "Configurations");
    }
    // Runs before root_ is destroyed, so Paths stops naming the temporary directory before the
    // object behind it is gone.
    void TearDown() override { Paths::Reset(); }
    TempDir root_;
};

}  // namespace

TEST_F(AssetsTest, ReadsTextAndJsonFromTheAssetRoots) {
    WriteFile(root_ / "Configurations" / "GameData.json", "{\"maxEnergy\": 30, \"name\": \"Tavi\"}");
    // The length is passed because the text holds a zero byte: 5 characters, the zero and 9 more
    // make 15. Without it the string would end after the newline.
    WriteFile(root_ / "notes.txt", std::string("line\n\0binary ok", 15));
    LogCapture log;
    auto json = Assets::LoadJson("Configurations/GameData.json");
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ((*json)["maxEnergy"], 30);
    EXPECT_EQ((*json)["name"], "Tavi");
    EXPECT_EQ(Assets::ReadText("notes.txt"), std::string("line\n\0binary ok", 15));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AssetsTest, AMissingAssetIsOneErrorNamingIt) {
    LogCapture log;
    EXPECT_FALSE(Assets::ReadText("Configurations/Nothing.json").has_value());
    EXPECT_FALSE(Assets::LoadJson("Configurations/Nothing.json").has_value());
    auto errors = log.Errors();
    // One error for each of the two calls, so LoadJson() must not add its own on top of the failed
    // read.
    ASSERT_EQ(errors.size(), 2u);
    // rfind() with position 0 matches only at the start, which makes this a prefix test.
    EXPECT_EQ(errors[0].rfind("assets/Configurations/Nothing.json: asset not found", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(root_.Path().string()), std::string::npos) << "lists where it looked: " << errors[0];
}

TEST_F(AssetsTest, AnEscapingPathIsRefusedWithOneError) {
    // The file really exists, so the failure comes from the path leaving the root and not from a
    // missing file.
    WriteFile(root_.Path().parent_path() / "outside.json", "{}");
    LogCapture log;
    EXPECT_FALSE(Assets::LoadJson("../outside.json").has_value());
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(AssetsTest, AJsonFaultIsReportedWithFileLineAndColumn) {
    WriteFile(root_ / "Configurations" / "GameData.json", "{\n  \"maxEnergy\": 30,\n  \"maxHealth\" 100\n}\n");
    LogCapture log;
    EXPECT_FALSE(Assets::LoadJson("Configurations/GameData.json").has_value());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0].rfind("assets/Configurations/GameData.json:3:15: ", 0), 0u) << log.Errors()[0];
    EXPECT_EQ(log.Errors()[0].find("json.exception"), std::string::npos) << "no library noise: " << log.Errors()[0];
}

TEST(ParseJson, PositionsCountLinesAndCharactersFromOne) {
    struct Case {
        const char* name;
        std::string text;
        const char* position;  // expected "line:column"
    };
    const Case cases[] = {
        {"empty text", "", "1:1"},
        {"only blank lines", "\n\n", "3:1"},
        {"stops early", "{\"a\": 1", "1:8"},
        {"stops early after a line break", "{\"a\": 1\n", "2:1"},
        {"missing colon on line 3", "{\n  \"a\": 1,\n  \"b\" 2\n}", "3:7"},
        {"a long number points at its start", "{\"a\" 12345}", "1:6"},
        {"a misspelt word points at its start", "[true, fasle]", "1:8"},
        {"text after the value", "[1, 2]x", "1:7"},
        {"trailing comma", "{\"a\": 1,}", "1:9"},
        {"wide characters count once", "{\"\xC3\xA9t\xC3\xA9\": tru }", "1:12"},
        {"unclosed text across lines", "{\n\"a\": \"b\n\"}", "2:8"},
    };
    for (const auto& c : cases) {
        // A new capture per case keeps the count of one error from including earlier cases.
        LogCapture log;
        EXPECT_FALSE(Assets::ParseJson(c.text, "levels/7.json").has_value()) << c.name;
        ASSERT_EQ(log.Errors().size(), 1u) << c.name;
        // The closing colon and space matter: without them an expected 1:1 would also accept 1:12.
        const std::string prefix = std::string("levels/7.json:") + c.position + ": ";
        EXPECT_EQ(log.Errors()[0].rfind(prefix, 0), 0u) << c.name << ": " << log.Errors()[0];
    }
}

TEST(ParseJson, GoodTextParsesWithoutALogLine) {
    LogCapture log;
    // The second argument only names the source in error messages, so it need not be a file.
    auto value = Assets::ParseJson("{\"levels\": [1, 2, 3], \"name\": \"Tavi\xE2\x80\x99s\"}", "inline");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ((*value)["levels"].size(), 3u);
    EXPECT_TRUE(log.Errors().empty());
}
