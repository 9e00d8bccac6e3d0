// The local social SDK: app events as JSON lines and in memory, initialisation on a later
// frame, failing on demand, activation only once initialised.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/platform/LocalSocialSdk.h"
#include "engine/storage/Paths.h"
#include "tests/support/Files.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using engine::LocalSocialSdk;
using engine::SocialSdk;
using nlohmann::json;

namespace {

// Follows app events to the two places LocalSocialSdk puts them, the file app-events.jsonl in its
// folder and the in-memory list that EventsSince reads by running number. Logging takes effect
// within the call, while Initialize finishes only when the world steps, so those tests step before
// checking the result. The fixture installs an SDK on its own temporary folder and keeps the
// returned pointer for the test.
class SocialSdkTest : public ::testing::Test {
protected:
    hwtest::TempDir dir;
    hwtest::LogCapture log;
    engine::World world;
    // Declared last on purpose: it needs dir, and it has to follow world because each new world
    // starts with a fresh SDK of its own.
    LocalSocialSdk* sdk = SocialSdk::Install(std::make_unique<LocalSocialSdk>(dir.Path()));
};

}  // namespace

TEST_F(SocialSdkTest, EventsAreWrittenAsParseableJsonLinesAndKeptInOrder) {
    engine::Clock::UseVirtualClock(*engine::Clock::ParseLocal("2026-12-23T10:00:00"));
    sdk->LogAppEvent("RateUs:Yes");
    sdk->LogAppEvent("HappinessMissionComplete", 1.0, {{"Name", "TakeAShower"}});
    // The quote, the line break and the non-ASCII character must be escaped or kept so that the
    // event still fills exactly one line; a raw line break would give more than three.
    sdk->LogAppEvent("Odd \"name\"\nwith Tavi\u2019s line", -2.5, {{"a", "1"}, {"b", "x\"y"}});

    const auto lines = hwtest::ReadLines(dir / "app-events.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    struct Want {
        const char* name;
        json value;
        json params;
    };
    // An event logged without a value is written as null, not 0, and one without parameters as an
    // empty object. The nested braces become objects because nlohmann json reads a list of pairs
    // that start with a string as key and value.
    const Want want[] = {{"RateUs:Yes", nullptr, json::object()},
                         {"HappinessMissionComplete", 1.0, {{"Name", "TakeAShower"}}},
                         {"Odd \"name\"\nwith Tavi\u2019s line", -2.5, {{"a", "1"}, {"b", "x\"y"}}}};
    for (std::size_t i = 0; i < 3; ++i) {
        const json j = json::parse(lines[i]);
        EXPECT_EQ(j.at("name"), want[i].name);
        EXPECT_EQ(j.at("value"), want[i].value);
        EXPECT_EQ(j.at("params"), want[i].params);
        EXPECT_EQ(j.at("time"), "2026-12-23T10:00:00");
    }

    std::size_t next = 0;
    auto all = sdk->EventsSince(0, &next);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(next, 3u);
    EXPECT_EQ(engine::ToJson(all[0]), json({{"name", "RateUs:Yes"}, {"value", nullptr}, {"params", json::object()}}));
    EXPECT_EQ(all[1].value, 1.0);
    EXPECT_EQ(all[1].params.at("Name"), "TakeAShower");
    // Numbers start at 0, so asking from 2 returns only the third event. Asking from the end or
    // far past it gives an empty list, not an error.
    auto tail = sdk->EventsSince(2, &next);
    ASSERT_EQ(tail.size(), 1u);
    EXPECT_EQ(tail[0].value, -2.5);
    EXPECT_TRUE(sdk->EventsSince(3, &next).empty());
    EXPECT_TRUE(sdk->EventsSince(99).empty());
    engine::Clock::Reset();
}

// JSON has no way to write NaN or infinity, and an event without a name is refused as well.
// Refusal comes before any writing, so the file is not even created.
TEST_F(SocialSdkTest, EventsThatJsonCannotHoldAreDroppedWithAnError) {
    sdk->LogAppEvent("");
    sdk->LogAppEvent("Bad", std::nan(""));
    sdk->LogAppEvent("Worse", INFINITY);
    EXPECT_TRUE(sdk->EventsSince(0).empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3) << log.Joined();
    EXPECT_FALSE(std::filesystem::exists(dir / "app-events.jsonl"));
}

TEST_F(SocialSdkTest, MemoryKeepsTheLatestEventsAndNumberingGoesOn) {
    // Five events more than memory holds: E0 to E4 drop out and E5 becomes the oldest one kept.
    // Numbers count all events logged, not positions in memory, so next equals total; the file
    // keeps every line.
    const std::size_t total = LocalSocialSdk::memoryLimit + 5;
    for (std::size_t i = 0; i < total; ++i) sdk->LogAppEvent("E" + std::to_string(i));
    std::size_t next = 0;
    auto kept = sdk->EventsSince(0, &next);
    EXPECT_EQ(next, total);
    ASSERT_EQ(kept.size(), LocalSocialSdk::memoryLimit);
    EXPECT_EQ(kept.front().name, "E5");
    EXPECT_EQ(sdk->EventsSince(total - 1)[0].name, "E" + std::to_string(total - 1));
    EXPECT_EQ(hwtest::ReadLines(dir / "app-events.jsonl").size(), total);
}

TEST_F(SocialSdkTest, InitialisationCompletesOnALaterFrameAndCanBeMadeToFail) {
    int calls = 0;
    // Starts as the opposite of what is expected, so the check below fails if the callback leaves
    // it untouched.
    bool initialisedInCallback = true;
    sdk->SetFailNextInitialize(true);
    // The callback runs after a failed initialisation too, so a caller has to ask IsInitialized to
    // learn the outcome.
    sdk->Initialize([&] {
        ++calls;
        initialisedInCallback = sdk->IsInitialized();
    });
    EXPECT_EQ(calls, 0);
    world.Step(1.0f / 60);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(initialisedInCallback);
    EXPECT_FALSE(sdk->IsInitialized());

    // Only the next initialisation fails: the retry comes up.
    sdk->Initialize([&] {
        ++calls;
        initialisedInCallback = sdk->IsInitialized();
    });
    world.Step(1.0f / 60);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(initialisedInCallback);
    // Both attempts count, the failed one included.
    EXPECT_EQ(sdk->initializeCount(), 2);
}

TEST_F(SocialSdkTest, ActivationCountsOnlyOnceInitialised) {
    // An activation that comes too early is dropped with a warning and not saved up; otherwise the
    // final count would be 3 instead of 2.
    sdk->ActivateApp();
    EXPECT_EQ(sdk->activationCount(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "before initialisation"), 1);
    sdk->Initialize(nullptr);
    world.Step(1.0f / 60);
    sdk->ActivateApp();
    sdk->ActivateApp();
    EXPECT_EQ(sdk->activationCount(), 2);
    // Activations are not app events.
    EXPECT_TRUE(sdk->EventsSince(0).empty());
}

TEST_F(SocialSdkTest, UnwritableFolderIsReportedOnceAndEventsStayInMemory) {
    hwtest::TempDir other;
    // A plain file standing where the folder should be makes writing fail whatever rights the test
    // runs with.
    hwtest::WriteFile(other / "not-a-folder", "x");
    auto* stuck = SocialSdk::Install(std::make_unique<LocalSocialSdk>(other / "not-a-folder"));
    stuck->LogAppEvent("A");
    stuck->LogAppEvent("B");
    EXPECT_EQ(stuck->EventsSince(0).size(), 2u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Social SDK: cannot write"), 1) << log.Joined();
}

// Works without the fixture, which would install an SDK of its own and hide the default one. The
// data folder is set before the world is made, so the default SDK picks it up.
TEST(SocialSdkService, DefaultIsTheLocalSdkInTheDataFolderAndEachWorldStartsFresh) {
    hwtest::TempDir dir;
    engine::Paths::SetDataDir(dir.Path());
    {
        engine::World world;
        ASSERT_NE(LocalSocialSdk::Current(), nullptr);
        SocialSdk::Instance().LogAppEvent("First");
        EXPECT_EQ(LocalSocialSdk::Current()->EventFile(), dir / "app-events.jsonl");
        EXPECT_EQ(hwtest::ReadLines(dir / "app-events.jsonl").size(), 1u);
    }
    {
        engine::World world;
        // The first world's file is still in the same folder, but its events are not read back
        // into memory.
        EXPECT_TRUE(SocialSdk::Instance().EventsSince(0).empty());
        EXPECT_FALSE(SocialSdk::Instance().IsInitialized());
    }
    engine::Paths::Reset();
}
