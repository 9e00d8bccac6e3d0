// Advertising through the automation console: the ad SDK starts with the game and loads the
// cross-promotion pictures and a rewarded video in turn; the main menu shows the overall card
// whose button reports a click; a rewarded video pauses the game until its close button is
// pressed; the energy offer's video choice pays its energy once the ad is closed; with no
// inventory anywhere the "no ads" mode opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScenarioDriver.h"
#include "tests/support/TempDir.h"

namespace {
using hwtest::TempDir;
using nlohmann::json;
using scenario::Game;

// The fixed seed and start time make each run repeat. Each test declares its TempDir before its
// Game, so the directory outlives the game that uses it.
std::vector<std::string> Args(const TempDir& dir) {
    return {"--data-dir", dir.Path().string(), "--seed", "5", "--now", "2026-12-23T10:00:00"};
}

// Uses EXPECT rather than ASSERT because it must return the reply, so a refused command is
// reported and the test carries on. Where a refusal is the expected result, the tests call
// game.Send directly instead.
json Ok(Game& game, const std::string& cmd, json fields = json::object()) {
    json r = game.Send(cmd, std::move(fields));
    EXPECT_TRUE(r["ok"].get<bool>()) << cmd << ": " << r.dump();
    return r;
}

// Returns a snapshot, so it has to be fetched again after each command that may change the game.
json State(Game& game) { return Ok(game, "state")["state"]; }

// The names of the analytics events sent since `since` (moved on to the next unread one).
std::vector<std::string> Events(Game& game, int& since, const std::string& prefix = "") {
    json r = Ok(game, "events", {{"since", since}});
    // The cursor passes every event in the reply, including those the prefix filters out below, so
    // a later call cannot find them again.
    since = r["next"].get<int>();
    std::vector<std::string> names;
    for (const auto& e : r["events"]) {
        const std::string name = e["name"].get<std::string>();
        if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
}

// Tells only that the name occurs, not in what order or how often. Tests that care about order
// compare the whole vector.
bool Has(const std::vector<std::string>& v, const std::string& s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

TEST(AdsScenario, StartUpLoadsInTurnAndTheMainMenuCardReportsItsClick) {
    TempDir dir;
    Game game(Args(dir));
    int since = 0;
    Ok(game, "advance", {{"seconds", 9}});
    // An exact comparison: a missing, extra or reordered Tapdaq event fails, so the eight must
    // come in this order within the nine seconds.
    EXPECT_EQ(Events(game, since, "Tapdaq:"),
              (std::vector<std::string>{"Tapdaq:Init", "Tapdaq:Initialized", "Tapdaq:Overall:Request",
                                        "Tapdaq:Overall:Loaded", "Tapdaq:rAd:Request", "Tapdaq:rAd:Loaded",
                                        "Tapdaq:Category:Request", "Tapdaq:Category:Loaded"}));
    json ads = State(game)["ads"];
    EXPECT_EQ(ads["loaded"]["rewarded"], true);
    // Loaded is not shown: the card stays hidden until the main menu opens.
    EXPECT_EQ(ads["crossPromotion"]["overall"], false);

    Ok(game, "mode", {{"set", "MAINMENU"}});
    EXPECT_EQ(State(game)["ads"]["crossPromotion"]["overall"], true);
    // The start-up events were consumed by the call above, so the list holds just what the mode
    // change caused.
    EXPECT_EQ(Events(game, since, "Tapdaq:"), std::vector<std::string>{"Tapdaq:Overall:ShowCall"});
    Ok(game, "press", {{"path", "CrossPromotion/OverallPanel/GetItNow"}});
    EXPECT_EQ(Events(game, since, "Tapdaq:"), std::vector<std::string>{"Tapdaq:Overall:Click"});

    Ok(game, "mode", {{"set", "GAMEPLAY"}});
    EXPECT_EQ(State(game)["ads"]["crossPromotion"]["overall"], false);
    // Sent without Ok, since the press must fail once the card has gone.
    json gone = game.Send("press", {{"path", "CrossPromotion/OverallPanel/GetItNow"}});
    EXPECT_FALSE(gone["ok"].get<bool>());
    EXPECT_EQ(game.Quit(), 0);
}

TEST(AdsScenario, ARewardedVideoPausesTheGameUntilItsCloseButtonIsPressed) {
    TempDir dir;
    Game game(Args(dir));
    int since = 0;
    Ok(game, "advance", {{"seconds", 9}});
    // Empties the start-up events, which already include a rewarded request. Otherwise the check
    // for a new request at the end would pass without one.
    Events(game, since);

    json ads = Ok(game, "ads", {{"show", "EnergyOnVideo"}})["ads"];
    EXPECT_EQ(ads["rewardType"], "EnergyOnVideo");
    Ok(game, "frames", {{"n", 2}});
    json s = State(game);
    EXPECT_EQ(s["ads"]["showing"], true);
    EXPECT_EQ(s["ads"]["showingKind"], "REWARD_AD");
    EXPECT_EQ(s["timeScale"], 0.0);
    // The baseline is read with the ad already up. The ad runs on during this second, so by the
    // successful press it has had 1 + 4.2 = 5.2 seconds.
    const double pausedAt = Ok(game, "advance", {{"seconds", 1}})["time"].get<double>();

    // The close button appears only after a few seconds of the ad; game time stands still.
    EXPECT_FALSE(game.Send("press", {{"path", "AdOverlay/Backdrop/CloseButton"}})["ok"].get<bool>());
    EXPECT_DOUBLE_EQ(Ok(game, "advance", {{"seconds", 4.2}})["time"].get<double>(), pausedAt);
    Ok(game, "press", {{"path", "AdOverlay/Backdrop/CloseButton"}});
    Ok(game, "frames", {{"n", 2}});
    s = State(game);
    EXPECT_EQ(s["ads"]["showing"], false);
    EXPECT_EQ(s["timeScale"], 1.0);
    const auto events = Events(game, since);
    EXPECT_TRUE(Has(events, "rAdShowTime:0"));
    EXPECT_TRUE(Has(events, "Tapdaq:rAd:Displayed"));
    EXPECT_TRUE(Has(events, "Tapdaq:rAd:Request")) << "the next rewarded video is asked for after the close";
    EXPECT_EQ(game.Quit(), 0);
}

TEST(AdsScenario, TheEnergyOffersVideoPaysTwentyPercentAfterTheAdIsClosed) {
    TempDir dir;
    Game game(Args(dir));
    int since = 0;
    Ok(game, "advance", {{"seconds", 12}});
    // Makes room for the reward: 50 - 30 = 20, so the 10 points paid later are not cut off by the
    // top of the bar.
    Ok(game, "stat", {{"op", "IncreaseDecreaseEnergy"}, {"value", -30}});
    Ok(game, "press", {{"path", "ImproveEnergy"}});
    Ok(game, "frames", {{"n", 2}});
    EXPECT_EQ(State(game)["mode"], "IMPROVEENERGY");
    // Drops what came before, so the success event looked for at the end must follow the video
    // choice.
    Events(game, since);

    Ok(game, "press", {{"path", "IMPROVEENERGY/improveEnergy/ImproveEnergyVideo"}});
    Ok(game, "frames", {{"n", 2}});
    json s = State(game);
    EXPECT_EQ(s["ads"]["showing"], true);
    EXPECT_EQ(s["timeScale"], 0.0);
    EXPECT_EQ(s["stats"]["energy"], 20) << "nothing is paid while the ad shows";

    Ok(game, "advance", {{"seconds", 5.2}});
    Ok(game, "press", {{"path", "AdOverlay/Backdrop/CloseButton"}});
    Ok(game, "frames", {{"n", 3}});
    s = State(game);
    EXPECT_EQ(s["ads"]["showing"], false);
    EXPECT_EQ(s["timeScale"], 1.0);
    EXPECT_EQ(s["stats"]["energy"], 30);  // 20 % of the 50-point bar
    EXPECT_TRUE(Has(Events(game, since), "ImproveEnergy:VideoSuccess"));
    EXPECT_EQ(game.Quit(), 0);
}

TEST(AdsScenario, WithNoInventoryTheChainRunsDownAndTheNoAdsModeOpens) {
    TempDir dir;
    Game game(Args(dir));
    int since = 0;
    // Set before any time is advanced, so the start-up requests already meet empty inventory.
    Ok(game, "ads", {{"fill", {{"REWARD_AD", 0}, {"VIDEO", 0}, {"INTERSTITIAL", 0}, {"NATIVE_AD", 0}}}});
    // A kind the console does not accept is refused, hence the plain Send.
    EXPECT_FALSE(game.Send("ads", {{"fill", {{"BANNER", 1}}}})["ok"].get<bool>());
    Ok(game, "advance", {{"seconds", 10}});
    // Kept in a variable because reading moves the cursor: a second call would not return these
    // events again.
    const auto tapdaq = Events(game, since, "Tapdaq:");
    for (const char* e :
         {"Tapdaq:Overall:NoInventory", "Tapdaq:rAd:NoInventory", "Tapdaq:vAd:Request", "Tapdaq:vAd:NoInventory",
          "Tapdaq:iAd:Request", "Tapdaq:iAd:NoInventory", "Tapdaq:Category:NoInventory"})
        EXPECT_TRUE(Has(tapdaq, e)) << e;

    // The command itself still succeeds with nothing to show. The outcome appears in the mode,
    // while the time scale stays at 1.
    Ok(game, "ads", {{"show", "EnergyOnVideo"}});
    json s = State(game);
    EXPECT_EQ(s["mode"], "NO_ADS_AVAILABLE");
    EXPECT_EQ(s["ads"]["showing"], false);
    EXPECT_EQ(s["timeScale"], 1.0);

    // The main menu then shows the default card, whose button opens the default link.
    Ok(game, "mode", {{"set", "MAINMENU"}});
    EXPECT_TRUE(Has(Events(game, since, "Tapdaq:"), "Tapdaq:Overall:Show_D"));
    Ok(game, "press", {{"path", "CrossPromotion/OverallPanel/GetItNow"}});
    // Reads the log from its start and matches only the beginning of the line, so the id that
    // follows is not checked.
    json log = Ok(game, "log", {{"since", 0}});
    bool opened = false;
    for (const auto& line : log["lines"])
        if (line["text"].get<std::string>().rfind("Open URL: market://details?id=", 0) == 0) opened = true;
    EXPECT_TRUE(opened);
    EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
