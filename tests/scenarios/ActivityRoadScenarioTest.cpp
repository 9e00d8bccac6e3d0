// The play loop through the console, pressing widgets as a player would: one activity from the
// category button to the saved completion count, an event fired, performed and completed, and
// another that runs out and takes its activity's amount. (Jobs: Match3ScenarioTest.cpp.)
#include <gtest/gtest.h>

#include "ScenarioDriver.h"
#include "tests/support/TempDir.h"

using nlohmann::json;
using scenario::Game;
using scenario::Install;
using scenario::TempDir;

namespace {

class PlayLoopScenario : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<Game>(std::vector<std::string>{"--data-dir", dir.Path().string(), "--seed", "11",
                                                               "--now", "2026-12-23T10:00:00"});
        // The intro, then the gameplay scene.
        for (int i = 0; i < 20 && Mode() != "GAMEPLAY"; ++i) Advance(1);
        ASSERT_EQ(Mode(), "GAMEPLAY");
    }
    void TearDown() override { EXPECT_EQ(game->Quit(), 0); }

    json State() { return game->Send("state")["state"]; }
    std::string Mode() { return State().value("mode", ""); }
    json Stats() { return State()["stats"]; }
    void Advance(double seconds) { ASSERT_TRUE(game->Send("advance", {{"seconds", seconds}})["ok"].get<bool>()); }
    void Press(const std::string& path) {
        json r = game->Send("press", {{"path", path}});
        ASSERT_TRUE(r["ok"].get<bool>()) << path << ": " << r.dump();
        Advance(0.1);
    }
    int Completions(int activityId) {
        json r = game->Send("database", {{"op", "GetActivity"}, {"activityId", activityId}});
        return r["row"]["CompletionCount"].get<int>();
    }
    // Plays on until the widget is on screen (the mother's action takes its time).
    void WaitFor(const std::string& path, double maxSeconds = 40) {
        for (double t = 0; t < maxSeconds; t += 0.5) {
            json r = game->Send("query", {{"path", path}});
            if (r["ok"].get<bool>() && r["active"].get<bool>()) return;
            Advance(0.5);
        }
        FAIL() << path << " did not appear";
    }
    bool Logged(const std::string& fragment) {
        json r = game->Send("log", {{"since", 0}});
        for (const auto& line : r["lines"])
            if (line["text"].get<std::string>().find(fragment) != std::string::npos) return true;
        return false;
    }
    // Decay off, so that the stats move only by what the test does.
    void StopDecay() {
        game->Send("stat", {{"op", "SetHealthDecreasingDelay"}, {"value", 1.0e6}});
        Advance(40);  // the step already under way
    }

    TempDir dir{Install::TutorialDone};
    std::unique_ptr<Game> game;
};

TEST_F(PlayLoopScenario, ActivityFromCategoryButtonToSavedCompletion) {
    StopDecay();
    const json before = Stats();
    // Tidy up the house: energy 5, happiness 1, family 4 to both grandparents.
    Press("Family");
    Advance(0.6);
    Press("Tidy up the house/Start");
    EXPECT_TRUE(State()["busy"].get<bool>());
    EXPECT_EQ(State()["currentActivity"], "Tidy up the house");
    EXPECT_EQ(Stats()["energy"].get<int>(), before["energy"].get<int>() - 5);
    WaitFor("ActivityComplete/CompletePopupSubMenu/Card/Collect");
    json popup = game->Send("query", {{"path", "ActivityComplete/CompletePopupSubMenu/Card/Title"}});
    ASSERT_TRUE(popup["ok"].get<bool>()) << popup.dump();
    EXPECT_EQ(popup["text"], "SPICK AND SPAN!");
    Press("Collect");
    Advance(0.2);

    const json after = Stats();
    EXPECT_FALSE(State()["busy"].get<bool>());
    EXPECT_EQ(after["happiness"].get<int>(), std::min(50, before["happiness"].get<int>() + 1));
    EXPECT_EQ(after["grandpaRelation"].get<int>(), std::min(10, before["grandpaRelation"].get<int>() + 4));
    EXPECT_EQ(after["coins"], before["coins"]);
    const int xp = after["xp"].get<int>() + 100 * (after["level"].get<int>() - 1) - before["xp"].get<int>();
    EXPECT_GE(xp, 25);
    EXPECT_LT(xp, 36);
    EXPECT_EQ(Completions(1), 1);
    // Its dependent is listed now.
    json family = State()["catalogue"]["Family"];
    EXPECT_NE(std::find(family.begin(), family.end(), "Deep clean"), family.end());
}

TEST_F(PlayLoopScenario, EventFiredPerformedAndCompleted) {
    StopDecay();
    json r = game->Send("fireEvent", {{"index", 0}});  // Make tea, offering Serve the tea
    ASSERT_EQ(r["eventCards"].size(), 1u) << r.dump();
    EXPECT_EQ(State()["eventBadges"]["Family"], 1);
    Advance(1);                     // the card slides in
    Press("EventCard0/Card/Face");  // points at the activity: the family panel opens
    Advance(0.6);
    const int happiness = Stats()["happiness"].get<int>();
    Press("Serve the tea/Start");
    EXPECT_TRUE(State()["eventCards"][0]["happening"].get<bool>());
    WaitFor("ActivityComplete/CompletePopupSubMenu/Card/Collect");  // the walk, then the action
    Press("Collect");
    Advance(1);
    EXPECT_TRUE(State()["eventCards"].empty());
    EXPECT_EQ(State()["eventBadges"]["Family"], 0);
    EXPECT_EQ(Stats()["happiness"].get<int>(), std::min(50, happiness + 1));
    EXPECT_TRUE(Logged("FB:Event:Maketea:Completed"));
    EXPECT_EQ(Completions(38), 1);
    EXPECT_FALSE(game->Send("database", {{"op", "GetActivity"}, {"activityId", 38}})["row"]["IsActive"].get<bool>());
}

TEST_F(PlayLoopScenario, EventRunsOutAndTakesItsActivitysAmount) {
    StopDecay();
    game->Send("stat", {{"op", "IncreaseDecreaseHappiness"}, {"value", -20}});
    json r = game->Send("fireEvent", {{"index", 1}});  // Rainy afternoon, 4 minutes, Cosy reading hour (+5)
    ASSERT_EQ(r["eventCards"].size(), 1u);
    EXPECT_EQ(State()["eventBadges"]["Happiness"], 1);
    Advance(230);
    const int happiness = Stats()["happiness"].get<int>();
    EXPECT_EQ(State()["eventCards"].size(), 1u);
    Advance(20);
    EXPECT_TRUE(State()["eventCards"].empty());
    EXPECT_EQ(Stats()["happiness"].get<int>(), happiness - 5);
    EXPECT_EQ(State()["eventBadges"]["Happiness"], 0);
    json list = State()["catalogue"]["Happiness"];
    EXPECT_EQ(std::find(list.begin(), list.end(), "Cosy reading hour"), list.end());
    EXPECT_TRUE(Logged("FB:Event:Rainyafternoon:Expired"));
}

}  // namespace
