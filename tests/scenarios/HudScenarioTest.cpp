// The HUD and its dialogs through the automation console, pressing widgets as a player would: the
// energy offer bought with coins, and the rate-us prompt after completed activities.
#include <gtest/gtest.h>

#include <string>

#include "ScenarioDriver.h"
#include "tests/support/TempDir.h"

namespace {
using hwtest::TempDir;
using nlohmann::json;
using scenario::Game;

std::vector<std::string> Args(const TempDir& dir) {
    return {"--data-dir", dir.Path().string(), "--seed", "5", "--now", "2026-12-23T10:00:00"};
}

json State(Game& game) {
    json r = game.Send("state");
    EXPECT_TRUE(r["ok"].get<bool>()) << r.dump();
    return r["state"];
}

void Press(Game& game, const std::string& path) {
    json r = game.Send("press", {{"path", path}});
    ASSERT_TRUE(r["ok"].get<bool>()) << path << ": " << r.dump();
}

void Advance(Game& game, double seconds) { game.Send("advance", {{"seconds", seconds}}); }

std::string Text(Game& game, const std::string& path) {
    json r = game.Send("query", {{"path", path}});
    return r.value("text", json("")).is_string() ? r["text"].get<std::string>() : "";
}

bool Logged(Game& game, const std::string& text) {
    json r = game.Send("log", {{"since", 0}});
    for (const auto& line : r["lines"])
        if (line["text"] == text) return true;
    return false;
}

TEST(HudScenario, TheEnergyOfferBoughtWithCoins) {
    TempDir dir;
    Game game(Args(dir));
    Advance(game, 4);  // past the intro and the HUD's first seconds
    json s = State(game);
    ASSERT_EQ(s["mode"], "GAMEPLAY");
    const int coins = s["stats"]["coins"];
    game.Send("stat", {{"op", "IncreaseDecreaseEnergy"}, {"value", -40}});
    Advance(game, 5);  // the bar drains behind its glow, then the countdown shows
    EXPECT_EQ(Text(game, "HUD/Energy/EnergyBar/EnergyText"), "10/50");
    EXPECT_TRUE(game.Send("query", {{"path", "HUD/Energy/RemainingTime"}})["active"].get<bool>());

    Press(game, "HUD/ImproveEnergy");
    Advance(game, 0.2);
    s = State(game);
    EXPECT_EQ(s["mode"], "IMPROVEENERGY");
    EXPECT_EQ(s["dialogs"], json::array({"IMPROVEENERGY"}));
    EXPECT_EQ(Text(game, "IMPROVEENERGY/improveEnergy/ImproveEnergyCoins/Price/Value"), "5000");
    Press(game, "IMPROVEENERGY/improveEnergy/ImproveEnergyCoins");
    Advance(game, 3);

    s = State(game);
    EXPECT_EQ(s["stats"]["energy"], 45);  // 70 % of 50 on top of 10
    EXPECT_EQ(s["stats"]["coins"], coins - 5000);
    EXPECT_EQ(s["dialogs"], json::array());  // the offer closes itself (the mode is left as it is)
    EXPECT_EQ(Text(game, "HUD/Wallet/Coins/Value"), std::to_string(coins - 5000));  // the counter ran down
    EXPECT_EQ(Text(game, "HUD/Energy/EnergyBar/EnergyText"), "45/50");
    EXPECT_TRUE(Logged(game, "FB:ImproveEnergy:Coins"));
    EXPECT_TRUE(Logged(game, "FB:ImproveEnergy:CoinsSuccess"));

    // Too poor for a second refill: nothing changes hands and the offer closes.
    game.Send("stat", {{"op", "IncreaseDecreaseCoins"}, {"value", -(coins - 5000) + 100}});
    Press(game, "HUD/ImproveEnergy");
    Advance(game, 0.2);
    Press(game, "IMPROVEENERGY/improveEnergy/ImproveEnergyCoins");
    Advance(game, 0.5);
    s = State(game);
    EXPECT_EQ(s["stats"]["energy"], 45);
    EXPECT_EQ(s["stats"]["coins"], 100);
    EXPECT_EQ(s["dialogs"], json::array());
    EXPECT_EQ(game.Quit(), 0);
}

// One activity of the happiness panel, from the category button to the completion popup's collect.
void CompleteOneActivity(Game& game, const std::string& activity) {
    Press(game, "HUD/Happiness");
    Advance(game, 0.5);
    Press(game, "HUD/TaskPanel/TaskScroll/Viewport/Content/" + activity + "/Start");
    for (int i = 0; i < 40 && State(game)["busy"].get<bool>(); ++i) Advance(game, 0.5);
    Advance(game, 0.5);
    Press(game, "ActivityComplete/CompletePopupSubMenu/Card/Collect");
    Advance(game, 1.0);
}

TEST(HudScenario, TheRatePromptComesAtTheFourthCompletionAndNeverAgainOnceRated) {
    TempDir dir;
    Game game(Args(dir));
    Advance(game, 4);
    for (int i = 1; i <= 3; ++i) {
        CompleteOneActivity(game, i % 2 ? "Read a novel" : "Call a friend");
        EXPECT_EQ(State(game)["mode"], "GAMEPLAY") << "completion " << i;
    }
    CompleteOneActivity(game, "Call a friend");
    // A level-up announced meanwhile sits on top for its three seconds, then the question returns.
    json s = State(game);
    for (int i = 0; i < 10 && s["mode"] != "ENJOYING"; ++i) {
        Advance(game, 0.5);
        s = State(game);
    }
    ASSERT_EQ(s["mode"], "ENJOYING") << s.dump();
    EXPECT_EQ(s["dialogs"], json::array({"ENJOYING"}));

    Press(game, "ENJOYING/Enjoying");
    Advance(game, 0.2);
    EXPECT_EQ(State(game)["dialogs"], json::array({"RATEUS"}));
    Press(game, "RATEUS/ReviewConfirm");
    Advance(game, 0.2);
    s = State(game);
    EXPECT_EQ(s["mode"], "GAMEPLAY");
    EXPECT_EQ(s["dialogs"], json::array());
    EXPECT_TRUE(Logged(game, "FB:RateUs:Yes"));
    EXPECT_TRUE(Logged(game, "FB:GamePlay:Review:RateUS"));
    EXPECT_TRUE(Logged(game, "Open URL: https://play.google.com/store/apps/details?id=com.hearthwick.game"));

    game.Send("stat", {{"op", "IncreaseDecreaseEnergy"}, {"value", 50}});
    for (int i = 0; i < 4; ++i) {
        CompleteOneActivity(game, i % 2 ? "Read a novel" : "Call a friend");
        Advance(game, 3.5);
        EXPECT_NE(State(game)["mode"], "ENJOYING") << "after rating, completion " << i + 1;
        EXPECT_EQ(State(game)["dialogs"], json::array()) << "after rating, completion " << i + 1;
    }
    EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
