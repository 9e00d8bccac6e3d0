// The house's people through the console: a tap on the floor walks the mother there (within her
// stopping distance), a tap while she acts out an activity does not, and over an hour of game
// time the husband's free choices follow the documented shares and he never sits twice running.
#include <gtest/gtest.h>

#include <cmath>

#include "ScenarioDriver.h"
#include "tests/support/TempDir.h"

using hwtest::TempDir;
using nlohmann::json;
using scenario::Game;

namespace {

class PeopleScenario : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<Game>(std::vector<std::string>{"--data-dir", dir.Path().string(), "--seed", "21",
                                                               "--now", "2026-12-23T10:00:00"});
        for (int i = 0; i < 20 && State().value("mode", "") != "GAMEPLAY"; ++i) Advance(1);
        ASSERT_EQ(State().value("mode", ""), "GAMEPLAY");
        ASSERT_TRUE(State()["people"].contains("mother")) << "the gameplay scene has lost its people";
    }
    void TearDown() override {
        if (game) {
            EXPECT_EQ(game->Quit(), 0);
        }
    }

    json State() { return game->Send("state")["state"]; }
    json Mother() { return State()["people"]["mother"]; }
    void Advance(double seconds) { ASSERT_TRUE(game->Send("advance", {{"seconds", seconds}})["ok"].get<bool>()); }
    json Query(const std::string& path) {
        json r = game->Send("query", {{"path", path}});
        EXPECT_TRUE(r["ok"].get<bool>()) << path << ": " << r.dump();
        return r;
    }
    void Tap(const json& screen) {
        ASSERT_TRUE(game->Send("tap", {{"x", screen[0]}, {"y", screen[1]}})["ok"].get<bool>());
    }
    static double Flat(const json& a, const json& b) {
        return std::hypot(a[0].get<double>() - b[0].get<double>(), a[2].get<double>() - b[2].get<double>());
    }

    TempDir dir;
    std::unique_ptr<Game> game;
};

TEST_F(PeopleScenario, ATapOnTheFloorWalksTheMotherThere) {
    // Across the hall and back to her own place in the living room, both open floor.
    for (const char* marker : {"House/Floors/Hall", "People/Markers/PlayerDefaultPosition"}) {
        const json spot = Query(marker);
        ASSERT_TRUE(spot["screen"].is_array()) << spot.dump();
        Tap(spot["screen"]);
        Advance(0.2);
        EXPECT_LT(Flat(Mother()["target"], spot["world"]), 0.3) << marker;
        double distance = 1e9;
        for (int i = 0; i < 40 && distance > Mother()["stoppingDistance"].get<double>() + 0.05; ++i) {
            Advance(0.5);
            distance = Flat(Mother()["position"], spot["world"]);
        }
        EXPECT_LE(distance, Mother()["stoppingDistance"].get<double>() + 0.05) << marker;
    }
}

TEST_F(PeopleScenario, ATapWhileSheIsBusyDoesNotMoveHer) {
    game->Send("press", {{"path", "Family"}});
    Advance(0.7);
    ASSERT_TRUE(game->Send("press", {{"path", "Tidy up the house/Start"}})["ok"].get<bool>());
    Advance(0.1);
    ASSERT_TRUE(State()["busy"].get<bool>());
    const json spot = Query("People/Markers/HusbandStanding2");
    Tap(spot["screen"]);
    Advance(0.2);
    EXPECT_GT(Flat(Mother()["target"], spot["world"]), 0.5);
}

TEST_F(PeopleScenario, OverAnHourTheHusbandFollowsTheSharesAndNeverSitsTwiceRunning) {
    for (int i = 0; i < 60; ++i) Advance(60);
    const json husband = State()["people"]["husband"];
    const json fresh = husband["freshChoices"];
    const double total = fresh["Standing"].get<double>() + fresh["Sitting"].get<double>() +
                         fresh["Sleeping"].get<double>() + fresh["OutOfHome"].get<double>();
    ASSERT_GT(total, 40) << husband.dump();
    EXPECT_EQ(husband["sittingAfterSitting"], 0);
    // Free rolls of an hour (stays of 10 to 21 s and the walks between: some sixty to a hundred)
    // give the shares of 60 / 20 / 6 / 14 % within their sampling spread: three standard
    // deviations of a share of that many rolls, plus a point.
    const struct {
        const char* state;
        double share;
    } shares[] = {{"Standing", 60}, {"Sitting", 20}, {"Sleeping", 6}, {"OutOfHome", 14}};
    for (const auto& s : shares) {
        const double p = s.share / 100;
        const double spread = 100 * 3 * std::sqrt(p * (1 - p) / total) + 1;
        EXPECT_NEAR(100 * fresh[s.state].get<double>() / total, s.share, spread) << s.state << " " << husband.dump();
    }
    // Every other state is followed by standing: standing choices outnumber all the others.
    const json all = husband["choices"];
    EXPECT_GE(all["Standing"].get<int>() + 1,
              all["Sitting"].get<int>() + all["Sleeping"].get<int>() + all["OutOfHome"].get<int>());
}

}  // namespace
