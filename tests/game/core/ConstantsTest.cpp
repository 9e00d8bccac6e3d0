// Configuration: reading the asset, values read at call time, the experience draw, the activity
// text tables and the store links.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/storage/Paths.h"
#include "game/core/Constants.h"
#include "game/core/GameData.h"
#include "tests/support/game/GameFixture.h"

namespace {
using game::Constants;
using game::GameData;
using nlohmann::json;

using ConstantsTest = game_test::GameTest;

// Uses a default-built configuration without any file, so these numbers are the ones that stand in
// when the asset cannot be used.
TEST(GameDataTest, AFreshConfigurationHoldsTheDocumentedDefaults) {
    const game::GameConfiguration c;
    EXPECT_EQ(c.xpTarget, 100);
    EXPECT_EQ(c.energyIncreasingFactorAfterTimeUnit, 1);
    EXPECT_EQ(c.healthDecreasingFactorAfterTimeUnit, -1);
    EXPECT_EQ(c.gemsPer100Energy, 10);
    EXPECT_EQ(c.coinsPer70Energy, 5000);
    EXPECT_EQ(c.xpOnActivityComplete.x, 25.0f);
    EXPECT_EQ(c.xpOnActivityComplete.y, 36.0f);
    EXPECT_EQ(c.defaultCoins, 100000);
    EXPECT_EQ(c.defaultGems, 5000);
    EXPECT_EQ(c.defaultXp, 0);
    EXPECT_EQ(c.defaultLevel, 1);
    // Pins the sum of the four maxima, and below it that the four relations add up to maxFamily.
    // Moving points between two relations passes; raising one alone does not.
    EXPECT_EQ(c.maxEnergy + c.maxHealth + c.maxHappiness + c.maxFamily, 200);
    EXPECT_EQ(c.maxHusbandRelation + c.maxSonRelation + c.maxGrandpaRelation + c.maxGrandmaRelation, c.maxFamily);
    EXPECT_FALSE(c.appsFlyerDebugMode);
    EXPECT_TRUE(c.APPSFLYER_DEV_KEY.empty());
}

// Mixes usable and unusable fields in one object: a bad field must keep its default without
// stopping the others from being read.
TEST(GameDataTest, TheAssetReplacesOnlyTheFieldsItNamesAndReportsUnusableOnes) {
    std::vector<std::string> problems;
    auto data = GameData::FromJson(json::parse(R"({"configuration": {
        "maxEnergy": 60, "xpOnActivityComplete": [10, 20], "maxHealth": "lots", "iOSAppKey": 42,
        "completionText": [{"key": "Nap", "title": "Rested"}, {"key": 7}]}})"),
                                   &problems);
    ASSERT_TRUE(data);
    const auto& c = data->configuration;
    EXPECT_EQ(c.maxEnergy, 60);
    EXPECT_EQ(c.maxHealth, 50);  // wrong type: default kept
    EXPECT_EQ(c.xpOnActivityComplete.x, 10.0f);
    EXPECT_EQ(c.xpOnActivityComplete.y, 20.0f);
    EXPECT_EQ(c.iOSAppKey, "1000000000");
    EXPECT_EQ(c.xpTarget, 100);
    // The second entry has a number as its key and is dropped, leaving one of the two.
    ASSERT_EQ(c.completionText.size(), 1u);
    EXPECT_EQ(c.completionText[0].title, "Rested");
    // A missing text is simply empty and is not a problem, as the count of three below confirms.
    EXPECT_EQ(c.completionText[0].description, "");
    // The order of the reports is checked too, by index, so reading the fields in another order
    // changes the result.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].find("maxHealth"), std::string::npos);
    EXPECT_NE(problems[1].find("iOSAppKey"), std::string::npos);
    EXPECT_NE(problems[2].find("completionText[1].key"), std::string::npos);
}

// Covers the other accepted shapes: fields at the top level without the "configuration" wrapper,
// and a range written as x and y instead of an array. Passing null for the problem list is
// allowed, also when parsing is refused.
TEST(GameDataTest, ABareConfigurationObjectIsAcceptedAndANonObjectIsNot) {
    auto bare =
        GameData::FromJson(json::parse(R"({"xpTarget": 150, "xpOnActivityComplete": {"x": 5, "y": 6}})"), nullptr);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->configuration.xpTarget, 150);
    EXPECT_FALSE(GameData::FromJson(json::parse("[1, 2]"), nullptr));
    EXPECT_FALSE(GameData::FromJson(json::parse(R"({"configuration": 3})"), nullptr));
}

// The second read must see 80 with no call to Init in between, so a value copied at startup would
// fail.
TEST_F(ConstantsTest, ValuesAreReadFromTheConfigurationAtTheMomentOfTheCall) {
    EXPECT_EQ(Constants::maxEnergy(), 50);
    GameData data;
    data.configuration.maxEnergy = 80;
    Constants::SetGameData(data);
    EXPECT_EQ(Constants::maxEnergy(), 80);
}

TEST_F(ConstantsTest, ABrokenAssetIsReportedOnceAndTheDefaultsStandIn) {
    hwtest::TempDir assets;
    std::filesystem::create_directories(assets.Path() / "Configurations");
    // The text breaks off after a comma, so it is not valid JSON, although maxEnergy has already
    // been given as 7.
    std::ofstream(assets.Path() / "Configurations" / "GameData.json") << "{\"configuration\": {\"maxEnergy\": 7,";
    engine::Paths::SetAssetRoot(assets.Path());
    // The cache is cleared after the root is switched, so that the next read has to load from the
    // temporary folder.
    Constants::ClearCache();
    log.Restart();
    int sum = 0;
    for (int i = 0; i < 5; ++i) sum += Constants::maxEnergy();
    // Five defaults of 50 make 250; a 7 taken from the broken text would lower the sum.
    EXPECT_EQ(sum, 5 * 50);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "built-in defaults"), 1) << log.Joined();
    // The root is shared state, so the override is removed before later tests run. The checks
    // above are EXPECTs, which do not leave the test early and skip this line.
    engine::Paths::SetAssetRoot({});
}

TEST_F(ConstantsTest, TheShippedAssetLoadsWithoutProblems) {
    Constants::ClearCache();
    // Restarted just before the first read, so the error list checked at the end covers this load
    // and not the setup.
    log.Restart();
    EXPECT_GT(Constants::maxEnergy(), 0);
    EXPECT_FALSE(Constants::completionText().empty());
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

// The default range is 25 to 36 with the upper end left out, which gives the 11 values 25 to 35.
TEST_F(ConstantsTest, ExperienceDrawsCoverTheRangeEvenlyAndTheLastDrawIsKept) {
    std::map<int, int> counts;
    for (int i = 0; i < 10000; ++i) {
        const int v = Constants::XPOnActivityComplete();
        ASSERT_GE(v, 25);
        ASSERT_LE(v, 35);
        ASSERT_EQ(Constants::xpOnActivityComplete, v);
        ++counts[v];
    }
    ASSERT_EQ(counts.size(), 11u);
    for (const auto& [value, n] : counts) {
        // The spread of each count is about 29, so both limits lie some seven spreads away from
        // 909. An even draw practically never fails, while a value drawn clearly too seldom or too
        // often does.
        EXPECT_GT(n, 700) << value;  // 909 expected each
        EXPECT_LT(n, 1120) << value;
    }
}

// The bounds round to the nearest whole number: 25.4 gives 25 and 35.6 gives 36. The 12.5 case
// expects 13, so halves go up and not to the even neighbour, 12.
TEST_F(ConstantsTest, ExperienceRangeBoundsAreRoundedAndAnEmptyRangeGivesItsLowEnd) {
    struct Case {
        float x, y;
        int min, max;
    } cases[] = {{25.4f, 35.6f, 25, 36}, {30, 30, 30, 30}, {12.5f, 12.5f, 13, 13}};
    for (const auto& c : cases) {
        GameData data;
        data.configuration.xpOnActivityComplete = {c.x, c.y};
        Constants::SetGameData(data);
        EXPECT_EQ(Constants::xpOnActivityMin(), c.min);
        EXPECT_EQ(Constants::xpOnActivityMax(), c.max);
        // With equal bounds and the upper one left out there would be nothing to draw, so the low
        // end has to come back each time.
        if (c.min == c.max) {
            for (int i = 0; i < 20; ++i) EXPECT_EQ(Constants::XPOnActivityComplete(), c.min);
        }
    }
}

// Three entries with two different keys must give two table rows, and the first "Take a shower"
// wins in the title and description tables.
TEST_F(ConstantsTest, InitBuildsTheSameTablesTwiceAndKeepsTheFirstOfARepeatedKey) {
    GameData data;
    data.configuration.completionText = {{"Take a shower", "Fresh", "Clean", "Showering..."},
                                         {"Meditate", "Calm", "", "Breathing..."},
                                         {"Take a shower", "Second", "Other", "Other..."}};
    Constants::SetGameData(data);
    log.Restart();
    Constants::Init();
    Constants::Init();
    EXPECT_EQ(Constants::activityTitle.size(), 2u);
    EXPECT_EQ(Constants::activityTitle.at("Take a shower"), "Fresh");
    EXPECT_EQ(Constants::activityDescription.at("Take a shower"), "Clean");
    EXPECT_EQ(Constants::activityProgressBarText.at("Meditate"), "Breathing...");
    EXPECT_EQ(Constants::activityDescription.at("Meditate"), "");
    // Shows that Init starts from empty tables: if the first run's entries were still there, the
    // second run would meet this key twice and the count would be 3.
    EXPECT_EQ(log.Count("\"Take a shower\""), 2) << log.Joined();  // once per Init
}

// The identifier is set first because the links are built from it. The 1000000000 expected in the
// iOS links is the default iOSAppKey, not a value set here.
TEST_F(ConstantsTest, StoreLinksAreBuiltFromThePackageIdentifierAndTheIosKey) {
    engine::Application::SetIdentifier("com.hearthwick.game");
    EXPECT_EQ(Constants::ANDROID_RATEUS_LINK(), "https://play.google.com/store/apps/details?id=com.hearthwick.game");
    EXPECT_EQ(Constants::AMAZON_RATEUS_LINK(), "https://www.amazon.com/gp/mas/dl/android?p=com.hearthwick.game");
    EXPECT_NE(Constants::ANDROID_SHARE_LINK().find("com.hearthwick.game"), std::string::npos);
    EXPECT_NE(Constants::iOS7AppStoreURLFormat().find("1000000000"), std::string::npos);
    EXPECT_NE(Constants::iOSAppStoreURLFormat().find("1000000000"), std::string::npos);
    EXPECT_NE(Constants::iOS_SHARE_LINK().find("1000000000"), std::string::npos);
    EXPECT_STREQ(Constants::DatabaseName, "Orrindale.db");
}

}  // namespace
