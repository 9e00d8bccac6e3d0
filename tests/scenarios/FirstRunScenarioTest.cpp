// The first run and making the house hers, through the automation console only, pressing, holding
// and lifting as a player would: a fresh install plays the whole tutorial (its design events in
// order, ending in "Tutorial:Complete") and never again; one quit halfway starts over; a coffee
// table bought and accepted stays after a restart while a preview left unaccepted changes nothing;
// a dress colour chosen in the menu shows on the mother; the speed-up reads 3x while a finger or
// the Space key is held and 1x once lifted.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScenarioDriver.h"

namespace {
using nlohmann::json;
using scenario::Game;
using scenario::Install;
using scenario::TempDir;

std::vector<std::string> Args(const TempDir& dir) {
    return {"--data-dir", dir.path(), "--seed", "9", "--now", "2026-12-23T10:00:00"};
}

json Ok(Game& game, const std::string& cmd, json fields = json::object()) {
    json r = game.Send(cmd, std::move(fields));
    EXPECT_TRUE(r["ok"].get<bool>()) << cmd << " " << fields.dump() << ": " << r.dump();
    return r;
}
json State(Game& game) { return Ok(game, "state")["state"]; }
void Advance(Game& game, double seconds) { Ok(game, "advance", {{"seconds", seconds}}); }
void Press(Game& game, const std::string& path) { Ok(game, "press", {{"path", path}}); }
bool Active(Game& game, const std::string& path) {
    json r = game.Send("query", {{"path", path}});
    return r["ok"].get<bool>() && r["active"].get<bool>();
}

// Runs the game until `done` holds, half a second at a time (at most `seconds`).
template <typename Done>
bool WaitFor(Game& game, Done done, double seconds = 60) {
    for (double t = 0; t < seconds; t += 0.5) {
        if (done(State(game))) return true;
        Advance(game, 0.5);
    }
    return done(State(game));
}

// The tutorial's design events sent so far, in order.
std::vector<std::string> TutorialEvents(Game& game) {
    std::vector<std::string> names;
    const json reply = Ok(game, "events", {{"since", 0}});  // kept: the loop reads into it
    for (const auto& e : reply["events"]) {
        const std::string name = e["name"].get<std::string>();
        if (name.rfind("Tutorial:", 0) == 0) names.push_back(name);
    }
    return names;
}

// The tutorial's step, or -1 while the gameplay scene (and its tutorial) is not there yet.
int StepOf(const json& s) {
    const json& step = s["tutorial"]["step"];
    return step.is_number() ? step.get<int>() : -1;
}
int Step(Game& game) { return StepOf(State(game)); }

// Lets the bubble finish typing its text, then presses Next.
void ReadAndNext(Game& game) {
    ASSERT_TRUE(WaitFor(
        game, [](const json& s) { return s["tutorial"]["text"].is_string() && !s["tutorial"]["typing"].get<bool>(); }));
    Press(game, "Tutorial/SpeechBubble/Next");
}

void WaitForStep(Game& game, int step) {
    ASSERT_TRUE(WaitFor(
        game, [step](const json& s) { return StepOf(s) >= step; }, 90))
        << "stuck before step " << step << ": " << State(game)["tutorial"].dump();
}

// Starts an activity from its category's panel and collects its completion popup.
void PlayActivity(Game& game, const std::string& category, const std::string& activity) {
    Press(game, "HUD/" + category);
    Advance(game, 0.5);
    Press(game, "HUD/TaskPanel/TaskScroll/Viewport/Content/" + activity + "/Start");
    ASSERT_TRUE(WaitFor(
        game, [&](const json&) { return Active(game, "ActivityComplete/CompletePopupSubMenu/Card/Collect"); }, 60));
    Advance(game, 0.5);
    Press(game, "ActivityComplete/CompletePopupSubMenu/Card/Collect");
}

// A long press on a piece of furniture, where the console says it is on screen.
void LongPress(Game& game, const std::string& type) {
    json q = Ok(game, "query", {{"path", "House/Furniture/" + type + "/PressPoint"}});
    ASSERT_TRUE(q["screen"].is_array()) << q.dump();
    Ok(game, "hold", {{"x", q["screen"][0]}, {"y", q["screen"][1]}, {"seconds", 1.1}});
    Advance(game, 0.5);
}

void PlayTutorialToStep6(Game& game) {
    WaitForStep(game, 0);
    ReadAndNext(game);  // 0: text 1
    ReadAndNext(game);  // 1: she walks to the mess; the arrival types text 2
    WaitForStep(game, 3);
    ReadAndNext(game);  // 3: the family button
    Advance(game, 0.5);
    PlayActivity(game, "Family", "Tidy up the house");  // 4 and 5: started, collected; she walks on
    WaitForStep(game, 6);
}

void PlayTutorialFromStep6(Game& game) {
    WaitForStep(game, 7);
    ReadAndNext(game);  // 7: "Press and hold the coffee table."
    Advance(game, 3);
    LongPress(game, "CoffeeTableLounge");
    ASSERT_EQ(State(game)["mode"], "FURNITUREUIMANAGER");
    EXPECT_FALSE(Active(game, "FURNITUREUIMANAGER/Exit")) << "the tutorial's panel has no exit";
    Press(game, "FURNITUREUIMANAGER/Options/Option1");
    Press(game, "FURNITUREUIMANAGER/Accept");  // 8: a new table
    ASSERT_TRUE(WaitFor(game, [](const json& s) { return s["mode"] == "GAMEPLAY" && s["dialogs"].empty(); }));
    ReadAndNext(game);  // 9: the health button
    Advance(game, 0.5);
    PlayActivity(game, "Health", "Take a shower");  // 10 and 11
    WaitForStep(game, 12);
    ReadAndNext(game);  // 12: the character editor
    Advance(game, 0.5);
    Press(game, "HUD/EditCharacter");
    Advance(game, 0.5);
    Press(game, "PlayerCustomizationMenu/Panel/HairPanel/Option4");
    Press(game, "PlayerCustomizationMenu/Panel/Unlock");  // the tutorial's gift
    Press(game, "PlayerCustomizationMenu/BackButton");    // 13: the speed-up hint
    Advance(game, 0.5);
    ASSERT_TRUE(State(game)["speedUp"]["hint"].get<bool>());
    // Holding a finger anywhere on the house speeds her walk back to the table up.
    Ok(game, "finger", {{"down", true}, {"x", 640}, {"y", 300}});
    Advance(game, 0.6);
    json s = State(game);
    EXPECT_EQ(s["timeScale"], 3.0);
    EXPECT_FALSE(s["speedUp"]["hint"].get<bool>());
    ASSERT_TRUE(WaitFor(
        game, [](const json& st) { return st["tutorial"]["completePopup"].get<bool>(); }, 60));
    Ok(game, "finger", {{"down", false}, {"x", 640}, {"y", 300}});
    Advance(game, 0.2);
    EXPECT_EQ(State(game)["timeScale"], 1.0);
    Press(game, "Tutorial/TutorialComplete/Card/Continue");
    Advance(game, 0.5);
}

TEST(FirstRunScenario, AFreshInstallPlaysTheWholeTutorialOnceAndNeverAgain) {
    TempDir dir;
    {
        Game game(Args(dir));
        Advance(game, 3);
        json s = State(game);
        EXPECT_EQ(s["tutorial"]["step"], 0);
        EXPECT_TRUE(s["tutorial"]["active"].get<bool>());
        EXPECT_EQ(s["tutorial"]["text"], "Hi there!\nI just moved into this neighbourhood with my family!");
        PlayTutorialToStep6(game);
        PlayTutorialFromStep6(game);
        const std::vector<std::string> expected = {"Tutorial:Start",
                                                   "Tutorial:StartingText1",
                                                   "Tutorial:StartingText2",
                                                   "Tutorial:CleaningPosition",
                                                   "Tutorial:CleaningText",
                                                   "Tutorial:FamilyActivityButton",
                                                   "Tutorial:FamilyActivityPanel",
                                                   "Tutorial:FurniturePosition",
                                                   "Tutorial:FurnitureText1",
                                                   "Tutorial:FurnitureText2",
                                                   "Tutorial:ShowerText",
                                                   "Tutorial:HealthActivityButton",
                                                   "Tutorial:HealthActivityPanel",
                                                   "Tutorial:DressUpText",
                                                   "Tutorial:CustomizationButton",
                                                   "Tutorial:EndPosition",
                                                   "Tutorial:CompletePopup",
                                                   "Tutorial:Complete"};
        EXPECT_EQ(TutorialEvents(game), expected);
        s = State(game);
        EXPECT_TRUE(s["tutorial"]["finished"].get<bool>());
        EXPECT_FALSE(s["tutorial"]["active"].get<bool>());
        EXPECT_EQ(s["furniture"]["CoffeeTableLounge"], 1);
        EXPECT_EQ(s["look"]["Hair"], 4) << "the hair style the tutorial gave";
        // After the end popup: the jobs pointer at 10 s.
        EXPECT_FALSE(Active(game, "HUD/JobsTutorialArrow"));
        Advance(game, 10.5);
        EXPECT_TRUE(Active(game, "HUD/JobsTutorialArrow"));
        EXPECT_EQ(game.Quit(), 0);
    }
    Game game(Args(dir));
    Advance(game, 5);
    json s = State(game);
    EXPECT_FALSE(s["tutorial"]["active"].get<bool>());
    EXPECT_TRUE(s["tutorial"]["finished"].get<bool>());
    EXPECT_TRUE(TutorialEvents(game).empty());
    EXPECT_TRUE(Active(game, "HUD/Family"));
    EXPECT_EQ(game.Quit(), 0);
}

TEST(FirstRunScenario, ATutorialQuitAtStepSixStartsAgainFromStepZero) {
    TempDir dir;
    {
        Game game(Args(dir));
        PlayTutorialToStep6(game);
        EXPECT_EQ(Step(game), 6);
        EXPECT_EQ(game.Quit(), 0);
    }
    Game game(Args(dir));
    Advance(game, 3);
    json s = State(game);
    EXPECT_EQ(s["tutorial"]["step"], 0);
    EXPECT_TRUE(s["tutorial"]["active"].get<bool>());
    EXPECT_FALSE(s["tutorial"]["finished"].get<bool>());
    EXPECT_EQ(TutorialEvents(game), (std::vector<std::string>{"Tutorial:Start", "Tutorial:StartingText1"}));
    EXPECT_TRUE(Active(game, "House/Tutorial/Dirt")) << "the mess is back to be cleaned again";
    EXPECT_EQ(game.Quit(), 0);
}

TEST(FirstRunScenario, ACoffeeTableBoughtWithCoinsAndAcceptedStaysAfterARestart) {
    TempDir dir{Install::TutorialDone};
    int coins = 0;
    {
        Game game(Args(dir));
        Advance(game, 4);
        coins = State(game)["stats"]["coins"].get<int>();
        LongPress(game, "CoffeeTableLounge");
        ASSERT_EQ(State(game)["mode"], "FURNITUREUIMANAGER");
        Press(game, "FURNITUREUIMANAGER/Options/Option2");
        Press(game, "FURNITUREUIMANAGER/Options/Option2/Unlock");  // "Glass and brass", 2500 coins
        Press(game, "FURNITUREUIMANAGER/Accept");
        ASSERT_TRUE(WaitFor(game, [](const json& s) { return s["dialogs"].empty(); }));
        json s = State(game);
        EXPECT_EQ(s["stats"]["coins"], coins - 2500);
        EXPECT_EQ(s["furniture"]["CoffeeTableLounge"], 2);
        EXPECT_EQ(game.Quit(), 0);
    }
    Game game(Args(dir));
    Advance(game, 3);
    json s = State(game);
    EXPECT_EQ(s["furniture"]["CoffeeTableLounge"], 2);
    EXPECT_EQ(s["furnitureShown"]["CoffeeTableLounge"], 2) << "the house shows the table bought";
    EXPECT_TRUE(Active(game, "House/Furniture/CoffeeTableLounge/Model/Glass"));
    EXPECT_EQ(s["stats"]["coins"], coins - 2500);
    EXPECT_EQ(game.Quit(), 0);
}

TEST(FirstRunScenario, APreviewThatIsNotAcceptedLeavesTheSavedChoice) {
    TempDir dir{Install::TutorialDone};
    Game game(Args(dir));
    Advance(game, 4);
    LongPress(game, "SofaLounge");
    ASSERT_EQ(State(game)["mode"], "FURNITUREUIMANAGER");
    Press(game, "FURNITUREUIMANAGER/Options/Option3");
    EXPECT_EQ(State(game)["furnitureShown"]["SofaLounge"], 3);
    Ok(game, "back");  // the device's back key: leaves without accepting
    ASSERT_TRUE(WaitFor(game, [](const json& s) { return s["dialogs"].empty(); }));
    json s = State(game);
    EXPECT_EQ(s["furniture"]["SofaLounge"], 0);
    EXPECT_EQ(s["furnitureShown"]["SofaLounge"], 0);
    EXPECT_EQ(s["mode"], "GAMEPLAY");
    EXPECT_EQ(game.Quit(), 0);
}

TEST(FirstRunScenario, ADressColourChosenInTheMenuShowsOnTheMotherInTheHouse) {
    TempDir dir{Install::TutorialDone};
    Game game(Args(dir));
    Advance(game, 4);
    EXPECT_EQ(State(game)["look"]["DressColor"], 0);
    Press(game, "HUD/EditCharacter");
    Advance(game, 0.5);
    Press(game, "PlayerCustomizationMenu/Panel/Tabs/DressColor");
    Press(game, "PlayerCustomizationMenu/Panel/DressColorPanel/Option1");  // "Ocean"
    Press(game, "PlayerCustomizationMenu/BackButton");
    Advance(game, 0.5);
    json s = State(game);
    EXPECT_EQ(s["dialogs"], json::array());
    EXPECT_EQ(s["look"]["DressColor"], 1);
    EXPECT_EQ(s["look"]["dressColor"]["hue"], 195.0);
    EXPECT_EQ(game.Quit(), 0);
}

TEST(FirstRunScenario, TheSpeedUpReadsThreeTimesWhileHeldAndOnceWhenLifted) {
    TempDir dir{Install::TutorialDone};
    Game game(Args(dir));
    Advance(game, 4);
    for (const bool key : {false, true}) {
        SCOPED_TRACE(key ? "the Space key" : "a finger");
        if (key) Ok(game, "key", {{"name", "Space"}, {"down", true}});
        else Ok(game, "finger", {{"down", true}, {"x", 640}, {"y", 330}});
        Advance(game, 0.25);
        EXPECT_EQ(State(game)["timeScale"], 1.0) << "not before 40 % of the long press";
        Advance(game, 0.3);
        json s = State(game);
        EXPECT_EQ(s["timeScale"], 3.0);
        EXPECT_TRUE(s["speedUp"]["fast"].get<bool>());
        if (key) Ok(game, "key", {{"name", "Space"}, {"down", false}});
        else Ok(game, "finger", {{"down", false}, {"x", 640}, {"y", 330}});
        Advance(game, 0.1);
        EXPECT_EQ(State(game)["timeScale"], 1.0);
    }
    EXPECT_EQ(game.Quit(), 0);
}

}  // namespace
