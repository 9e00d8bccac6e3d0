// The game's state across runs, through the automation console: a fresh install plays ten
// minutes, spends energy and gains a level, quits; started again ten minutes later (by the wall
// clock) it shows the energy refilled by one point per 36 s closed, everything else as saved, and
// the content database copied only on the first run, with its completion counts kept.
#include <gtest/gtest.h>

#include <string>

#include "ScenarioDriver.h"
#include "tests/support/TempDir.h"

namespace {
using hwtest::TempDir;
using nlohmann::json;
using scenario::Game;

json State(Game& game) {
    json r = game.Send("state");
    EXPECT_TRUE(r["ok"].get<bool>()) << r.dump();
    return r["state"];
}

json Stat(Game& game, const std::string& op, int value) {
    json r = game.Send("stat", {{"op", op}, {"value", value}});
    EXPECT_TRUE(r["ok"].get<bool>()) << r.dump();
    return r["stats"];
}

bool Logged(Game& game, const std::string& text) {
    json r = game.Send("log", {{"since", 0}});
    for (const auto& line : r["lines"])
        if (line["text"] == text) return true;
    return false;
}

std::vector<std::string> Args(const TempDir& dir, const char* now) {
    return {"--data-dir", dir.Path().string(), "--seed", "11", "--now", now};
}

TEST(GameStateScenario, TenMinutesClosedRefillSixteenEnergyAndKeepEverythingElse) {
    TempDir dir;
    json saved;
    int activityId = 0;
    {
        Game game(Args(dir, "2026-12-23T10:00:00"));
        game.Send("frames", {{"n", 4}});
        json s = State(game);
        EXPECT_EQ(s["mode"], "GAMEPLAY");
        EXPECT_EQ(s["previousMode"], "NONE");
        EXPECT_EQ(s["history"], json::array({"NONE"}));
        EXPECT_EQ(s["busy"], false);
        EXPECT_EQ(s["timeScale"], 1.0);
        EXPECT_EQ(s["stats"]["energy"], 50);
        EXPECT_EQ(s["stats"]["coins"], 100000);
        EXPECT_TRUE(Logged(game, "Database written"));

        // The decay cadence, measured before the first event can run out (events take their
        // amounts when they expire, the first after three minutes): health and happiness lose a
        // point every 36 s, the relations take turns (husband, son, both grandparents).
        game.Send("advance", {{"seconds", 110}});
        s = State(game);
        EXPECT_EQ(s["stats"]["health"], 47);
        EXPECT_EQ(s["stats"]["happiness"], 47);
        EXPECT_EQ(s["stats"]["husbandRelation"], 14);
        EXPECT_EQ(s["stats"]["sonRelation"], 14);
        EXPECT_EQ(s["stats"]["grandpaRelation"], 9);
        EXPECT_EQ(s["stats"]["grandmaRelation"], 9);
        EXPECT_EQ(s["stats"]["family"], 46);
        // The rest of ten minutes of play.
        game.Send("advance", {{"seconds", 490}});
        s = State(game);
        EXPECT_LT(s["stats"]["health"].get<int>(), 47);
        EXPECT_EQ(s["stats"]["energy"], 50);

        // Clamps, the level curve and the level-up mode one second later.
        EXPECT_EQ(Stat(game, "IncreaseDecreaseHealth", 500)["health"], 50);
        EXPECT_EQ(Stat(game, "IncreaseDecreaseCoins", -200000)["coins"], 0);
        json after = Stat(game, "IncreaseXp", 130);
        EXPECT_EQ(after["level"], 2);
        EXPECT_EQ(after["xp"], 30);
        EXPECT_TRUE(Logged(game, "FB:PlayerStats:LevelUp:2"));
        json events = game.Send("events", {{"since", 0}});
        int levelUps = 0;
        for (const auto& e : events["events"]) levelUps += e["name"] == "PlayerStats:LevelUp:2";
        EXPECT_EQ(levelUps, 1) << events.dump();
        game.Send("advance", {{"seconds", 0.5}});
        EXPECT_EQ(State(game)["mode"], "GAMEPLAY");
        game.Send("advance", {{"seconds", 0.6}});
        s = State(game);
        EXPECT_EQ(s["mode"], "LevelUp");
        EXPECT_EQ(s["previousMode"], "GAMEPLAY");
        json back = game.Send("mode", {{"back", true}});
        EXPECT_EQ(back["mode"], "GAMEPLAY");

        EXPECT_EQ(Stat(game, "IncreaseDecreaseEnergy", -40)["energy"], 10);
        s = State(game);
        EXPECT_LE(s["refillSeconds"].get<double>(), 36.0);
        EXPECT_GT(s["refillSeconds"].get<double>(), 0.0);

        json family = game.Send("database", {{"op", "GetAllEligibleActivities"}, {"type", "Family"}});
        ASSERT_FALSE(family["rows"].empty()) << family.dump();
        activityId = family["rows"][0]["Id"].get<int>();
        json done = game.Send("database", {{"op", "CompleteActivity"}, {"activityId", activityId}});
        EXPECT_EQ(done["row"]["CompletionCount"], 1);

        saved = State(game)["stats"];
        EXPECT_EQ(game.Quit(), 0);  // quit time: 10:10:01 on the game's clock
    }
    {
        Game game(Args(dir, "2026-12-23T10:20:01"));
        game.Send("frames", {{"n", 4}});
        json stats = State(game)["stats"];
        EXPECT_EQ(stats["energy"], saved["energy"].get<int>() + 16);
        for (const auto& [key, value] : saved.items()) {
            if (key == "energy") continue;
            EXPECT_EQ(stats[key], value) << key;
        }
        EXPECT_FALSE(Logged(game, "Database not in Persistent path"));
        json row = game.Send("database", {{"op", "GetActivity"}, {"activityId", activityId}});
        EXPECT_EQ(row["row"]["CompletionCount"], 1);

        EXPECT_EQ(Stat(game, "IncreaseDecreaseEnergy", 14)["energy"], 40);
        EXPECT_EQ(game.Quit(), 0);
    }
    {
        Game game(Args(dir, "2026-12-23T10:30:02"));
        game.Send("frames", {{"n", 4}});
        EXPECT_EQ(State(game)["stats"]["energy"], 50);  // 40 + 16, capped
        EXPECT_EQ(game.Quit(), 0);
    }
}

TEST(GameStateScenario, ConsoleCommandsRefuseBadArguments) {
    TempDir dir;
    Game game(Args(dir, "2026-12-23T10:00:00"));
    game.Send("frames", {{"n", 4}});
    struct Case {
        const char* cmd;
        json fields;
    } cases[] = {{"stat", {{"op", "IncreaseXp"}}},
                 {"stat", {{"op", "Teleport"}, {"value", 1}}},
                 {"stat", {{"op", "IncreaseXp"}, {"value", 1.5}}},
                 {"mode", {{"set", "NOSUCHMODE"}}},
                 {"mode", json::object()},
                 {"database", {{"op", "DropEverything"}}},
                 {"database", {{"op", "CompleteActivity"}, {"activityId", 99999}}}};
    for (const auto& c : cases) {
        json r = game.Send(c.cmd, c.fields);
        EXPECT_FALSE(r["ok"].get<bool>()) << c.cmd << " " << c.fields.dump();
        EXPECT_TRUE(r["error"].is_string());
    }
    EXPECT_EQ(game.Send("mode", {{"set", "SETTINGS"}})["history"], json::array({"NONE", "GAMEPLAY"}));
    EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
