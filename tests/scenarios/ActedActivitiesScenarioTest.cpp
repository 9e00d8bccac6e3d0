// Every activity the mother acts out in the house, through the console as a player plays it:
// its row's start button, the walk, the choreography, the completion popup. The popup comes the
// documented time after the moment the choreography shows (the animator flag it sets on arrival,
// or the tool in her hand), she is busy throughout and free afterwards, and her hands are empty.
#include <gtest/gtest.h>

#include <algorithm>

#include "ScenarioDriver.h"
#include "tests/support/TempDir.h"

using hwtest::TempDir;
using nlohmann::json;
using scenario::Game;

namespace {

constexpr const char* kCollect = "ActivityComplete/CompletePopupSubMenu/Card/Collect";
constexpr double kFrame = 1.0 / 60;

struct Acted {
    const char* activity;
    const char* category;
    // The sign the choreography has begun: an animator flag turning on (or off, with '!'), or a
    // prop name in her right hand.
    const char* mark;
    double markToPopup;  // documented seconds from the mark to the completion
    bool exact;          // false: a walk lies between the mark and the completion (a lower bound)
};

// In play order: each follow-up comes after the activity that unlocks it.
const Acted kActed[] = {
    {"Tidy up the house", "Family", "tool", 0, true},  // checked against the tool below
    {"Take a nap", "Health", "Sleep", 6 + 2 + 1, true},
    {"Read a novel", "Happiness", "BookReading", 7 + 3, true},
    {"Coffee for Husband", "Family", "!HoldCup", 3.3 + 0.5, true},
    {"Call a friend", "Happiness", "PhoneCalling", 2 + 4 + 2, true},
    {"Bedtime story", "Family", "BookReading", 7 + 3, true},
    {"Chat with a neighbour", "Happiness", "Chatting", 8 + 0.5, true},
    {"Take a shower", "Health", "!TakeShower", 2 + 0.5 + 1 + 1, false},
    {"Tend the garden", "Happiness", "HoldWaterCane|HoldPlantCutter", 3, false},
    {"Deep clean", "Family", "tool", 0, true},
    {"Birthday party", "Family", "Clapping", 5 + 0.5, true},
};

class ActedActivities : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<Game>(
            std::vector<std::string>{"--data-dir", dir.Path().string(), "--seed", "5", "--now", "2026-12-23T10:00:00"});
        for (int i = 0; i < 20 && Mode() != "GAMEPLAY"; ++i) Advance(1);
        ASSERT_EQ(Mode(), "GAMEPLAY");
        // Level 9 opens every acted activity of the ordinary catalogue; plenty of energy.
        for (int i = 0; i < 8; ++i) {
            game->Send("stat", {{"op", "IncreaseXp"}, {"value", 1000}});
            Advance(0.5);
            for (int k = 0; k < 5 && Mode() != "GAMEPLAY"; ++k) {
                game->Send("press", {{"path", "LevelUp/Close"}});
                Advance(0.5);
            }
        }
        game->Send("stat", {{"op", "SetEnergyIncreasingDelay"}, {"value", 0.05}});
    }
    void TearDown() override { EXPECT_EQ(game->Quit(), 0); }

    json State() { return game->Send("state")["state"]; }
    std::string Mode() { return State().value("mode", ""); }
    void Advance(double s) { game->Send("advance", {{"seconds", s}}); }
    // Closes what a completion may bring up (a level-up, the rating prompts).
    void CloseDialogs() {
        for (int k = 0; k < 8; ++k) {
            const std::string mode = Mode();
            if (mode == "GAMEPLAY") break;
            const char* close = mode == "LevelUp"    ? "LevelUp/Close"
                                : mode == "ENJOYING" ? "EnjoyingClose"
                                : mode == "RATEUS"   ? "ReviewLater"
                                                     : nullptr;
            if (close) game->Send("press", {{"path", close}});
            else game->Send("back");
            Advance(0.6);
        }
        Advance(0.6);
    }
    bool Shown(const std::string& path) {
        json r = game->Send("query", {{"path", path}});
        return r["ok"].get<bool>() && r["active"].get<bool>();
    }
    static bool Flag(const json& acts, const std::string& name) {
        for (const auto& f : acts["animator"])
            if (f.get<std::string>() == name) return true;
        return false;
    }
    // True when the mark of the choreography shows in this state.
    static bool MarkShows(const json& acts, const std::string& mark, std::string& seen) {
        if (mark == "tool") {
            if (acts["rightHand"].empty()) return false;
            seen = acts["rightHand"][0].get<std::string>();
            return true;
        }
        if (mark[0] == '!') return false;  // handled by the caller (an edge: on, then off)
        std::size_t from = 0;
        while (from <= mark.size()) {
            const std::size_t bar = mark.find('|', from);
            const std::string one = mark.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
            if (Flag(acts, one)) return true;
            if (bar == std::string::npos) break;
            from = bar + 1;
        }
        return false;
    }

    TempDir dir;
    std::unique_ptr<Game> game;
};

TEST_F(ActedActivities, EveryActedActivityPlaysFromItsRowToTheCompletionPopup) {
    for (const Acted& a : kActed) {
        SCOPED_TRACE(a.activity);
        CloseDialogs();
        // Open the activity's panel (a press on an open panel's button would close it).
        for (int k = 0; k < 3 && State()["openPanel"].get<std::string>() != a.category; ++k) {
            json r = game->Send("press", {{"path", std::string("HUD/") + a.category}});
            Advance(0.6);
            if (!r["ok"].get<bool>()) ADD_FAILURE() << r.dump() << " mode " << Mode();
        }
        const std::string row = std::string(a.activity) + "/Start";
        json start = game->Send("press", {{"path", row}});
        // A row below the panel's visible part: scroll the list up a little and try again.
        for (int k = 0; k < 6 && !start["ok"].get<bool>() && start["error"] == "covered"; ++k) {
            json at = game->Send("query", {{"path", std::string(a.activity)}});
            const double x = at["screen"][0].get<double>() - 250;  // on the row, clear of its button
            game->Send("drag", {{"from", {x, 420}}, {"to", {x, 260}}, {"seconds", 0.3}});
            Advance(0.8);
            start = game->Send("press", {{"path", row}});
        }
        ASSERT_TRUE(start["ok"].get<bool>()) << start.dump() << State()["catalogue"].dump() << State()["openPanel"];
        const double t0 = game->Send("frames", {{"n", 1}})["time"].get<double>();
        const std::string mark = a.mark;
        const bool edge = mark[0] == '!';
        bool wasOn = false, allBusy = true;
        double markAt = -1, popupAt = -1;
        std::string tool;
        for (int i = 0; i < 60 * 60 && popupAt < 0; ++i) {
            const double now = game->Send("frames", {{"n", 1}})["time"].get<double>();
            const json s = State();
            allBusy = allBusy && s["busy"].get<bool>();
            const json& acts = s["actions"];
            if (markAt < 0) {
                if (edge) {
                    const bool on = Flag(acts, mark.substr(1));
                    if (wasOn && !on) markAt = now;
                    wasOn = wasOn || on;
                } else if (MarkShows(acts, mark, tool)) {
                    markAt = now;
                }
            }
            if (Shown(kCollect)) popupAt = now;
        }
        ASSERT_GE(popupAt, 0) << "no completion popup";
        ASSERT_GE(markAt, 0) << "the choreography never showed";
        double expected = a.markToPopup;
        if (mark == "tool") {
            // The tool comes 0.3 s (vacuum) or 0.5 s (broom) into the work; completion after 2 s.
            ASSERT_TRUE(tool == "VacuumCleaner" || tool == "Brush") << tool;
            expected = tool == "VacuumCleaner" ? 7.8 - 0.3 + 2 : 6 - 0.5 + 2;
            EXPECT_NEAR(markAt - t0, tool == "VacuumCleaner" ? 0.8 : 1.0, 4 * kFrame);
        }
        if (a.exact) {
            EXPECT_NEAR(popupAt - markAt, expected, 3 * kFrame) << "from " << a.mark;
        } else {
            EXPECT_GE(popupAt - markAt, expected - kFrame);
        }
        EXPECT_TRUE(allBusy) << "free before the popup";

        ASSERT_TRUE(game->Send("press", {{"path", kCollect}})["ok"].get<bool>());
        Advance(0.5);
        const json after = State();
        EXPECT_FALSE(after["busy"].get<bool>());
        EXPECT_TRUE(after["actions"]["rightHand"].empty()) << after["actions"].dump();
        EXPECT_TRUE(after["actions"]["leftHand"].empty()) << after["actions"].dump();
        EXPECT_FALSE(after["actions"]["holding"].get<bool>());
        EXPECT_TRUE(after["actions"]["animator"].empty()) << after["actions"].dump();
        EXPECT_TRUE(after["actions"]["dressed"].get<bool>());
        Advance(2);  // the energy tops up meanwhile
    }
}

}  // namespace
