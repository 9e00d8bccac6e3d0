// The casino through the automation console, played as a player would: the Casino row, the
// lobby, and each table to its result. Slots: every pull changes the coins by exactly minus the
// stake plus the win and reports one completed activity (the high roller's gems buy double pay).
// Roulette: chips dragged and tapped onto a column, a dozen, red, odd and a single number, the
// wheel spun, and the coins paid as the rules say for the pocket the wheel reports. Blackjack:
// hands played with the table's own money, the coins, gems and stats left untouched.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "ScenarioDriver.h"
#include "tests/support/TempDir.h"

using scenario::Install;
using scenario::TempDir;
using nlohmann::json;
using scenario::Game;

namespace {

int SlotWin(const std::string& outcome, int stake, int multiplier) {
    if (outcome == "FullWin") return stake * multiplier * 2;
    if (outcome == "HalfWin") return (stake >= 2 ? stake / 2 : stake) * multiplier;
    return 0;
}
float SlotRatio(const std::string& outcome) {
    return outcome == "FullWin" ? 1.0f : outcome == "HalfWin" ? 0.2f : -0.5f;
}

// What the board pays for these bets when the ball stops on `pocket` ("0", "00", "17"): twice the
// stake of each winning bet, 00 odd, in the first half and the second dozen.
int RoulettePayout(const std::vector<std::pair<std::string, int>>& bets, const std::string& pocket) {
    const bool zero = pocket == "0", doubleZero = pocket == "00";
    const int n = zero || doubleZero ? 0 : std::stoi(pocket);
    static const int reds[] = {1, 3, 5, 7, 9, 12, 14, 16, 18, 19, 21, 23, 25, 27, 30, 32, 34, 36};
    const bool red = std::find(std::begin(reds), std::end(reds), n) != std::end(reds) && !zero && !doubleZero;
    int paid = 0;
    for (const auto& [target, stake] : bets) {
        bool wins = false;
        if (target == "col_2") wins = n >= 1 && n % 3 == 2;
        else if (target == "quarter_2") wins = doubleZero || (n >= 13 && n <= 24);
        else if (target == "red") wins = red;
        else if (target == "odd") wins = doubleZero || n % 2 == 1;
        else wins = target == pocket;
        if (wins) paid += 2 * stake;
    }
    return paid;
}

class CasinoScenario : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<Game>(std::vector<std::string>{"--data-dir", dir.Path().string(), "--seed", "21",
                                                               "--now", "2026-12-23T10:00:00"});
        for (int i = 0; i < 20 && Mode() != "GAMEPLAY"; ++i) Advance(1);
        ASSERT_EQ(Mode(), "GAMEPLAY");
        // The casino opens at level 3; stats hold still so that only the casino moves them.
        for (int i = 0; i < 10 && Stats()["level"].get<int>() < 3; ++i) {
            game->Send("stat", {{"op", "IncreaseXp"}, {"value", 100}});
            Advance(0.5);
        }
        for (int k = 0; k < 10 && Mode() != "GAMEPLAY"; ++k) {
            game->Send("press", {{"path", "LevelUp/Close"}});
            Advance(0.5);
        }
        game->Send("stat", {{"op", "SetHealthDecreasingDelay"}, {"value", 1.0e6}});
        Advance(40);  // the decay step already under way
    }
    void TearDown() override { EXPECT_EQ(game->Quit(), 0); }

    json State() { return game->Send("state")["state"]; }
    json Casino() { return State()["casino"]; }
    json Stats() { return State()["stats"]; }
    std::string Mode() { return State().value("mode", ""); }
    void Advance(double s) { game->Send("advance", {{"seconds", s}}); }
    void Press(const std::string& path) {
        json r = game->Send("press", {{"path", path}});
        ASSERT_TRUE(r["ok"].get<bool>()) << path << ": " << r.dump();
        Advance(0.1);
    }
    std::string Text(const std::string& path) {
        json r = game->Send("query", {{"path", path}});
        return r["ok"].get<bool>() && r["text"].is_string() ? r["text"].get<std::string>() : "<" + path + ">";
    }
    std::vector<double> Screen(const std::string& path) {
        json r = game->Send("query", {{"path", path}});
        EXPECT_TRUE(r["ok"].get<bool>()) << path;
        return r["ok"].get<bool>() ? r["screen"].get<std::vector<double>>() : std::vector<double>{0, 0};
    }
    bool Shown(const std::string& path) {
        json r = game->Send("query", {{"path", path}});
        return r["ok"].get<bool>() && r["active"].get<bool>();
    }
    // The Casino row of the happiness panel (scrolled into view), then the lobby's choice.
    void OpenCasino(const std::string& choice) {
        for (int k = 0; k < 3 && State()["openPanel"] != "Happiness"; ++k) {
            game->Send("press", {{"path", "HUD/Happiness"}});
            Advance(0.6);
        }
        json start = game->Send("press", {{"path", "Casino/Start"}});
        for (int k = 0; k < 6 && !start["ok"].get<bool>() && start["error"] == "covered"; ++k) {
            const double x = Screen("Casino")[0] - 250;
            game->Send("drag", {{"from", {x, 420}}, {"to", {x, 260}}, {"seconds", 0.3}});
            Advance(0.8);
            start = game->Send("press", {{"path", "Casino/Start"}});
        }
        ASSERT_TRUE(start["ok"].get<bool>()) << start.dump();
        Advance(0.3);
        ASSERT_EQ(Casino()["game"], "Lobby");
        Press("Casino/CasinoLobbySubMenu/Card/" + choice);
        Advance(0.2);
    }
    void LeaveCasino(const std::string& tableClose) {
        Press(tableClose);
        Advance(0.2);
        ASSERT_EQ(Casino()["game"], "Lobby");
        Press("Casino/CasinoLobbySubMenu/Card/Close");
        Advance(0.3);
        EXPECT_FALSE(Casino()["open"].get<bool>());
        EXPECT_FALSE(State()["busy"].get<bool>());
        EXPECT_EQ(Mode(), "GAMEPLAY");
    }
    // Pulls the lever with the stake placed and plays until the result shows.
    json Pull() {
        Press("Casino/SlotsSubMenu/LeverHolder/roll");
        for (int i = 0; i < 40 && !Shown("Casino/SlotsSubMenu/Machine/ResultPanel"); ++i) Advance(0.25);
        EXPECT_TRUE(Shown("Casino/SlotsSubMenu/Machine/ResultPanel"));
        Advance(1.6);  // the stake buttons come back
        return Casino();
    }
    void PlaySlots(int multiplier) {
        const std::string machine = "Casino/SlotsSubMenu/Machine/";
        int pulls = 0;
        for (int pull = 0; pull < 6; ++pull) {
            const json before = Stats();
            Press(machine + "Controls/Bets/1");  // 100
            Press(machine + "Controls/add");
            EXPECT_EQ(Casino()["stake"], 101);
            EXPECT_EQ(Stats()["coins"], before["coins"].get<int>() - 101);
            const json c = Pull();
            const std::string outcome = c["outcome"];
            const int win = SlotWin(outcome, 101, multiplier);
            EXPECT_EQ(c["slots"]["lastWin"], win);
            EXPECT_EQ(c["slots"]["reels"], c["slots"]["drawn"]);
            const json after = Stats();
            EXPECT_EQ(after["coins"], before["coins"].get<int>() - 101 + win) << outcome;
            EXPECT_EQ(after["gems"], before["gems"]);
            // The pull reported a completion: happiness 5 scaled by the pull's ratio.
            const int happiness = std::clamp(
                before["happiness"].get<int>() + static_cast<int>(std::floor(5 * SlotRatio(outcome))), 0, 50);
            EXPECT_EQ(after["happiness"], happiness) << outcome;
            const std::string result = Text(machine + "ResultPanel/Text");
            EXPECT_EQ(result, outcome == "Loss" ? "You Lost!" : "Jackpot!\nYou Won " + std::to_string(win) + " Coins");
            Press(machine + "ResultPanel/Continue");
            ++pulls;
        }
        EXPECT_EQ(Casino()["slots"]["pulls"], pulls);
    }

    TempDir dir{Install::TutorialDone};
    std::unique_ptr<Game> game;
};

TEST_F(CasinoScenario, SlotsPullsPayExactlyFromTheCasinoRow) {
    const json start = Stats();
    OpenCasino("Slots");
    EXPECT_EQ(Stats()["energy"], start["energy"].get<int>() - 6);
    EXPECT_EQ(Casino()["multiplier"], 1);
    PlaySlots(1);
    LeaveCasino("Casino/SlotsSubMenu/close");
    EXPECT_EQ(Stats()["gems"], start["gems"]);
}

TEST_F(CasinoScenario, TheHighRollerPaysTwentyFiveGemsForDoublePay) {
    const json start = Stats();
    OpenCasino("HighRoller");
    EXPECT_EQ(Stats()["gems"], start["gems"].get<int>() - 25);
    EXPECT_EQ(Casino()["multiplier"], 2);
    EXPECT_TRUE(Shown("Casino/SlotsSubMenu/Machine/HighRoller"));
    PlaySlots(2);
    EXPECT_EQ(Stats()["gems"], start["gems"].get<int>() - 25);
    LeaveCasino("Casino/SlotsSubMenu/close");
}

TEST_F(CasinoScenario, RouletteBetsPayAsTheRulesSayForThePocketTheWheelReports) {
    OpenCasino("Roulette");
    const std::string bets = "Casino/RouletteSubMenu/BetPanel/";
    const double lift = Casino()["roulette"]["chipLift"];
    auto drop = [&](int chip, const std::string& target) {
        const auto from = Screen(bets + "Chips/" + std::to_string(chip));
        const auto to = Screen(bets + "Board/" + target);
        json r = game->Send("drag", {{"from", from}, {"to", {to[0], to[1] + lift}}, {"seconds", 0.4}});
        ASSERT_TRUE(r["ok"].get<bool>()) << r.dump();
        Advance(0.1);
    };
    std::set<std::string> pockets;
    for (int turn = 0; turn < 3; ++turn) {
        const int coins = Stats()["coins"];
        drop(2, "Areas/col_2");                 // 10 on the middle column, dragged
        Press(bets + "Board/Areas/quarter_2");  // the chosen 10 tapped on the second dozen, red and odd
        Press(bets + "Board/Areas/red");
        Press(bets + "Board/Areas/odd");
        drop(3, "Cells/17");  // 25 on 17
        const json placed = Casino();
        EXPECT_EQ(placed["roulette"]["bets"], json::array({"col_2:10", "quarter_2:10", "red:10", "odd:10", "17:25"}));
        EXPECT_EQ(placed["stake"], 65);
        EXPECT_EQ(Stats()["coins"], coins - 65);
        EXPECT_EQ(Text(bets + "TopBar/Bet/Value"), "65");

        Press(bets + "Buttons/done");
        Advance(0.8);
        ASSERT_TRUE(Casino()["roulette"]["spinner"].is_object());
        const std::string side = "Casino/RouletteSubMenu/RouletteSpinner/SidePanel/";
        EXPECT_EQ(Text(side + "Amount/Value"), "65");
        Press(side + "spin");
        for (int i = 0; i < 120 && Casino()["roulette"]["spinner"]["pocket"].is_null(); ++i) Advance(0.25);
        const json done = Casino();
        ASSERT_TRUE(done["pocket"].is_string()) << done.dump();
        const std::string pocket = done["pocket"];
        pockets.insert(pocket);
        const int paid =
            RoulettePayout({{"col_2", 10}, {"quarter_2", 10}, {"red", 10}, {"odd", 10}, {"17", 25}}, pocket);
        EXPECT_EQ(done["outcome"], paid) << pocket;
        EXPECT_EQ(Stats()["coins"], coins - 65 + paid) << "pocket " << pocket;
        EXPECT_EQ(Text("Casino/RouletteSubMenu/RouletteSpinner/NumberPanel/Text"), "Number : " + pocket);
        EXPECT_EQ(Text(side + "Amount/Value"), std::to_string(paid));
        EXPECT_TRUE(Shown(side + "WinTitle"));
        Press(side + "done");
        Advance(0.8);
        EXPECT_TRUE(Casino()["roulette"]["spinner"].is_null());
        EXPECT_TRUE(Shown(bets + "Board"));
    }
    LeaveCasino(bets + "close");
}

TEST_F(CasinoScenario, BlackjackPlaysWithTheTablesMoneyAndLeavesCoinsAlone) {
    const json start = Stats();
    OpenCasino("Blackjack");
    const std::string table = "Casino/BlackjackSubMenu/";
    EXPECT_EQ(Casino()["money"], 1000);
    EXPECT_EQ(Text(table + "SidePanel/Money/Value"), "$1000");
    const json opened = Stats();
    for (int hand = 0; hand < 4; ++hand) {
        const int money = Casino()["money"];
        Press(table + "SidePanel/DealHit");
        json c = Casino();
        EXPECT_EQ(c["hands"]["player"].size(), 2u);
        EXPECT_EQ(c["hands"]["dealerShown"][0], "back");
        if (c["outcome"].is_null()) {
            if (c["hands"]["playerPoints"].get<int>() < 14) Press(table + "SidePanel/DealHit");
            if (Casino()["outcome"].is_null()) Press(table + "SidePanel/Stand");
        }
        c = Casino();
        ASSERT_TRUE(c["outcome"].is_string()) << c.dump();
        // The bet was taken at the deal; a win gives back twice it, a draw the bet.
        static const std::map<std::string, int> returned = {{"Blackjack", 100},  {"DealerBusted", 100},
                                                            {"PlayerWin", 100},  {"Draw", 50},
                                                            {"PlayerBusted", 0}, {"DealerWin", 0}};
        const std::string outcome = c["outcome"];
        ASSERT_TRUE(returned.count(outcome)) << outcome;
        EXPECT_EQ(c["money"], money - 50 + returned.at(outcome)) << outcome;
        Press(table + "SidePanel/NewHand");
    }
    const json after = Stats();
    EXPECT_EQ(after["coins"], opened["coins"]);
    EXPECT_EQ(after["gems"], opened["gems"]);
    EXPECT_EQ(after["happiness"], opened["happiness"]);
    LeaveCasino(table + "Close");
    EXPECT_EQ(Stats()["coins"], start["coins"]);
    // Leaving the casino without a reported completion pays nothing.
    EXPECT_EQ(Stats()["happiness"], start["happiness"]);
}

}  // namespace
