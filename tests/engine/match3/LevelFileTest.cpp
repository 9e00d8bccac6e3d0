// Level files: a good file reads into its level, and every kind of fault is refused with a
// message naming the file and the field, including text nested too deep or too large to parse.
#include <nlohmann/json.hpp>

#include "tests/engine/match3/Match3TestSupport.h"

namespace {
using namespace match3_test;
using nlohmann::json;

json Good() {
    return json::parse(R"({
      "name": "Morning loaves",
      "layout": [". . . . .", ". # . # .", ". . X . .", ". . . . .", "S . c . K"],
      "elements": [". . . . .", ". # . # .", ". i . I .", ". . . . .", ". . . . ."],
      "colors": ["Red", "Yellow", "Blue", "Green"],
      "moves": 18,
      "stars": [1000, 2500, 4000],
      "goals": [{"type": "CollectCandy", "color": "Yellow", "amount": 12},
                {"type": "CollectElement", "element": "Ice", "amount": 3},
                {"type": "CollectCollectable", "collectable": "Cherry", "amount": 2},
                {"type": "DestroyAllChocolate"}],
      "boosters": {"Hammer": 1, "Switch": 2},
      "collectables": [{"kind": "Cherry", "onBoard": 1, "total": 2}],
      "bonusCandies": false
    })");
}

TEST(LevelFile, AGoodFileReadsIntoItsLevel) {
    const LevelParse parsed = ParseLevel(Good().dump(), "match3/levels/1.json");
    // Stops the test on a failed parse, since the level is dereferenced next.
    ASSERT_TRUE(parsed.level) << parsed.error;
    const Level& level = *parsed.level;
    EXPECT_EQ(level.name, "Morning loaves");
    EXPECT_EQ(level.rows, 5);
    EXPECT_EQ(level.cols, 5);
    // The # in the second row of the layout is a hole.
    EXPECT_FALSE(level.At(1, 1).exists);
    EXPECT_EQ(level.At(2, 2).piece.kind, PieceKind::Chocolate);
    EXPECT_EQ(level.At(2, 3).ice, 2);
    EXPECT_EQ(level.At(4, 4).piece.hits, 2);
    EXPECT_EQ(level.limit, LimitType::Moves);
    EXPECT_EQ(level.moves, 18);
    EXPECT_EQ(level.boosters[static_cast<int>(BoosterType::Switch)], 2);
    EXPECT_FALSE(level.bonusCandies);
    // The names come in the order of the goals, and the chocolate goal, which has no colour or
    // kind of its own, is listed as Chocolate.
    EXPECT_EQ(level.TargetNames(), (std::vector<std::string>{"Yellow", "Ice", "Cherry", "Chocolate"}));
}

TEST(LevelFile, FaultsNameTheFileAndTheField) {
    struct Case {
        const char* name;
        // Changes one thing in a fresh copy of the good level. Null means the case does not start
        // from that level and uses broken text instead.
        std::function<void(json&)> spoil;
        const char* message;  // part of the error
    };
    // In the messages rows and list entries count from 0 but cells count from 1, so the Q in the
    // third place of the first row is "layout[0] cell 3". Some cases break more than one rule, and
    // then the message shows which check comes first: eleven layout rows no longer fit the five
    // element rows, yet the row limit is reported.
    const std::vector<Case> cases = {
        {"not JSON", nullptr, "match3/levels/7.json:1:"},
        {"no layout", [](json& d) { d.erase("layout"); }, "match3/levels/7.json: layout: is missing"},
        {"ragged rows", [](json& d) { d["layout"][2] = ". . X ."; },
         "layout[2]: has 4 cells where the first row has 5"},
        {"unknown cell", [](json& d) { d["layout"][0] = ". . Q . ."; }, "layout[0] cell 3: \"Q\" is not a cell"},
        {"too many rows", [](json& d) { d["layout"] = std::vector<std::string>(11, ". . . . ."); },
         "layout: must have 3 to 10 rows"},
        {"ice on a hole", [](json& d) { d["elements"][1] = ". i . I ."; },
         "elements[1] cell 2: ice cannot lie on a hole"},
        {"ice under chocolate", [](json& d) { d["elements"][2] = ". . i . ."; },
         "elements[2] cell 3: ice can only lie under a candy"},
        {"unknown colour", [](json& d) { d["colors"][1] = "Pink"; }, "colors[1]: \"Pink\" is not a candy colour"},
        {"a colour twice", [](json& d) { d["colors"][1] = "Red"; }, "colors[1]: \"Red\" is listed twice"},
        {"both limits", [](json& d) { d["time"] = 60; }, "exactly one"},
        {"no limit", [](json& d) { d.erase("moves"); }, "moves: a level has either"},
        {"moves not whole", [](json& d) { d["moves"] = 12.5; }, "moves: must be a whole number"},
        {"moves out of range", [](json& d) { d["moves"] = 0; }, "moves: must be from 1 to 99"},
        {"stars not rising", [](json& d) { d["stars"][2] = 2000; }, "stars[2]: must be more than the score before it"},
        {"unknown goal", [](json& d) { d["goals"][0]["type"] = "CollectGold"; },
         "goals[0].type: \"CollectGold\" is not a goal"},
        {"goal without amount", [](json& d) { d["goals"][0].erase("amount"); }, "goals[0].amount: is missing"},
        {"goal colour not falling", [](json& d) { d["goals"][0]["color"] = "Purple"; },
         "goals[0].color: \"Purple\" is not one of the level's colours"},
        {"more ice asked than lies", [](json& d) { d["goals"][1]["amount"] = 4; },
         "goals[1].amount: asks for 4 but the board has 3 ice"},
        {"more cherries than come", [](json& d) { d["goals"][2]["amount"] = 3; },
         "goals[2].amount: asks for 3 but only 2 ever come"},
        {"no chocolate to destroy", [](json& d) { d["layout"][2] = ". . . . ."; },
         "goals[3]: the board has no chocolate"},
        {"the same goal twice", [](json& d) { d["goals"][1] = d["goals"][0]; },
         "goals[1]: asks for the same as an earlier goal"},
        {"unknown booster", [](json& d) { d["boosters"]["Rocket"] = 1; }, "boosters.Rocket: is not a booster"},
        {"a typo'd field", [](json& d) { d["bonusCandy"] = true; }, "bonusCandy: unknown field"},
        {"a typo'd goal field", [](json& d) { d["goals"][0]["colour"] = "Red"; }, "goals[0].colour: unknown field"},
        {"wrong type deep inside", [](json& d) { d["collectables"][0]["kind"] = 3; },
         "collectables[0].kind: must be a text"},
        {"a candy colour not falling", [](json& d) { d["layout"][0] = ". P . . ."; }, "layout: places a Purple candy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cut off in the middle of a list, so it cannot be parsed. It is replaced unless the case
        // has no spoil function.
        std::string text = "{\"layout\": [";
        if (c.spoil) {
            // Built anew for each case so that one fault does not carry over into the next.
            json doc = Good();
            c.spoil(doc);
            text = doc.dump();
        }
        const LevelParse parsed = ParseLevel(text, "match3/levels/7.json");
        EXPECT_FALSE(parsed.level);
        EXPECT_NE(parsed.error.find(c.message), std::string::npos) << parsed.error;
        // Searching backwards from position 0 can only match at the very start, so this checks
        // that the message begins with the file name.
        EXPECT_EQ(parsed.error.rfind("match3/levels/7.json", 0), 0u) << parsed.error;
    }
}

TEST(LevelFile, DeepOrHugeTextIsRefusedBeforeParsing) {
    // The brackets are balanced, so the depth of 30000 is what gets refused and not a missing
    // bracket.
    const std::string deep = std::string(30000, '[') + std::string(30000, ']');
    LevelParse parsed = ParseLevel(deep, "deep.json");
    EXPECT_FALSE(parsed.level);
    EXPECT_NE(parsed.error.find("nested deeper than 8"), std::string::npos) << parsed.error;
    // Brackets inside texts are not nesting.
    json doc = Good();
    // Fifty open brackets are far beyond the depth of 8, so a check that counted them inside
    // quotes would refuse this file. It also shows that a field called comment is accepted,
    // although other unknown fields are faults.
    doc["comment"] = std::string(50, '[');
    const LevelParse withBrackets = ParseLevel(doc.dump(), "ok.json");
    EXPECT_TRUE(withBrackets.level) << withBrackets.error;
    // One byte over the limit is enough. The fault belongs to no single field, so "(file)" stands
    // where the field name would be.
    parsed = ParseLevel(std::string(kMaxLevelBytes + 1, ' '), "big.json");
    EXPECT_NE(parsed.error.find("big.json: (file): is larger than 64 KiB"), std::string::npos) << parsed.error;
}

TEST(LevelFile, AMissingFileIsAnError) {
    // The level number becomes part of the path. A level that cannot be found has to come back as
    // an error naming that path, with no level set.
    const LevelParse parsed = LoadLevel(987654);
    EXPECT_FALSE(parsed.level);
    EXPECT_NE(parsed.error.find("match3/levels/987654.json"), std::string::npos);
}

}  // namespace
