// The house through the automation console: the cut-away shows from the default view, every
// furniture piece stands, and a tap on a floor spot walks the mother there round the furniture
// (the spot's screen point comes from the console's own query).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ScenarioDriver.h"
#include "tests/support/TempDir.h"

namespace {
using hwtest::TempDir;
using nlohmann::json;
using scenario::Game;

json Query(Game& game, const std::string& path) {
    json r = game.Send("query", {{"path", path}});
    EXPECT_TRUE(r["ok"].get<bool>()) << path << ": " << r.dump();
    return r;
}

float GroundDistance(const json& a, const json& b) {
    const float dx = a[0].get<float>() - b[0].get<float>(), dz = a[2].get<float>() - b[2].get<float>();
    return std::sqrt(dx * dx + dz * dz);
}

TEST(HouseScenario, TheHouseStandsWithItsPiecesAndItsFrontWallCutAway) {
    TempDir dir;
    Game game({"--data-dir", dir.Path().string(), "--seed", "5", "--now", "2026-12-23T10:00:00"});
    game.Send("advance", {{"seconds", 1}});
    for (const char* piece : {"DoubleBed", "KidsBed", "SofaLounge", "TVCabinet", "DiningTable", "Chairs", "RugD"})
        EXPECT_TRUE(Query(game, std::string("House/Furniture/") + piece)["active"].get<bool>()) << piece;
    EXPECT_FALSE(Query(game, "WallFront/Upper")["active"].get<bool>()) << "the wall facing the camera hides";
    EXPECT_TRUE(Query(game, "WallBackKitchen/Upper")["active"].get<bool>());
    EXPECT_EQ(game.Quit(), 0);
}

TEST(HouseScenario, AFloorTapWalksTheMotherToTheTappedSpotRoundTheFurniture) {
    TempDir dir;
    Game game({"--data-dir", dir.Path().string(), "--seed", "5", "--now", "2026-12-23T10:00:00"});
    game.Send("advance", {{"seconds", 2}});
    // Spots in three rooms: beyond the sofa, by the dining table, in the hall.
    for (const char* spot : {"House/Markers/CleaningPosition1", "House/Markers/BirthdayCelebrationPosition",
                             "House/Markers/CleaningPosition3"}) {
        SCOPED_TRACE(spot);
        json marker = Query(game, spot);
        ASSERT_TRUE(marker["screen"].is_array()) << "the spot is in view: " << marker.dump();
        json tap = game.Send("tap", {{"x", marker["screen"][0]}, {"y", marker["screen"][1]}});
        ASSERT_TRUE(tap["ok"].get<bool>()) << tap.dump();
        game.Send("advance", {{"seconds", 15}});
        json mother = game.Send("state")["state"]["people"]["mother"];
        EXPECT_LT(GroundDistance(mother["target"], marker["world"]), 0.1f) << "the tap put the marker on the spot";
        EXPECT_LE(GroundDistance(mother["position"], marker["world"]), mother["stoppingDistance"].get<float>() + 0.15f)
            << mother.dump();
    }
    EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
