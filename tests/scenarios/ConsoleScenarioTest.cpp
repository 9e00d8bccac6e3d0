// The executable's console end to end: a headless run answers the documented commands, keeps
// going after malformed lines, and exits 0 after quit.
#include <gtest/gtest.h>

#include "ScenarioDriver.h"
#include "tests/support/TempDir.h"

using hwtest::TempDir;
using nlohmann::json;
using scenario::Game;

TEST(ConsoleScenario, AnswersCommandsAndMalformedLinesThenQuitsCleanly) {
    TempDir dir;
    Game game({"--data-dir", dir.Path().string(), "--seed", "7", "--now", "2026-12-23T10:00:00"});
    json r = game.Send("advance", {{"seconds", 1.5}});
    ASSERT_TRUE(r["ok"].get<bool>()) << r.dump();
    // Nothing advanced the game before this, so the reported time equals the 1.5 s just requested.
    EXPECT_NEAR(r["time"].get<double>(), 1.5, 1e-6);

    r = game.SendRaw("this is not json");
    EXPECT_FALSE(r["ok"].get<bool>());
    // Valid JSON with an unknown command: the refusal must still carry the request's own id, so a
    // caller can match it.
    r = game.SendRaw(R"({"id": 99, "cmd": "no-such-command"})");
    EXPECT_EQ(r["id"], 99);
    EXPECT_FALSE(r["ok"].get<bool>());

    r = game.Send("state");
    ASSERT_TRUE(r["ok"].get<bool>());
    EXPECT_TRUE(r["state"].is_object());

    // A search without a match gives an empty list, while a query for one missing path is an
    // error.
    r = game.Send("find", {{"name", "there-is-no-such-object"}});
    EXPECT_TRUE(r["paths"].empty());
    r = game.Send("query", {{"path", "there-is-no-such-object"}});
    EXPECT_EQ(r["error"], "not found");

    EXPECT_EQ(game.Quit(), 0);
}

TEST(ConsoleScenario, SigtermQuitsGracefully) {
    TempDir dir;
    Game game({"--data-dir", dir.Path().string(), "--seed", "7"});
    // Waiting for this reply proves the game is up and serving commands before the signal arrives.
    game.Send("advance", {{"seconds", 0.5}});
    game.Kill(SIGTERM);
    // Exit code 0 means the game handled SIGTERM and ended by itself; the signal's default action
    // would have terminated it.
    EXPECT_EQ(game.Wait(), 0);
}
