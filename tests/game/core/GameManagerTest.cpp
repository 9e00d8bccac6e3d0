// The mode machine: history, previous mode, notifications, the discarded second manager, Restart.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "game/core/Constants.h"
#include "game/core/GameManager.h"
#include "game/core/Seams.h"
#include "tests/support/game/GameFixture.h"

namespace {
using game::GameManager;
using game::GameState;

// Each case drives a GameManager spawned in a fresh world and compares three views of a mode
// change: the manager's current and previous mode, its stack of earlier modes, and the list of
// modes the subscriber heard. SetUp subscribes after the spawn, so anything announced during
// creation is not recorded. The manager starts in NONE, so the first change puts NONE on the
// stack. The later cases fill hooks in Seams or load scenes to watch what the manager hands to
// other parts of the game.
class GameManagerTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        gm = Spawn<GameManager>("GameManager");
        token = GameManager::onStateChange.Subscribe([this](GameState s) { heard.push_back(s); });
    }
    // Returns a copy, so a test can hold it as a snapshot and compare it after further changes.
    std::vector<GameState> History() const { return gm->previousStateStack; }

    GameManager* gm = nullptr;
    engine::EventToken token = 0;
    std::vector<GameState> heard;
};

// Checks both directions for each case. Value 12 has no name of its own: it is written as the
// digits "12", and those digits read back as mode 12.
TEST(GameStateNames, AreTheStoredTextAndRoundTrip) {
    struct Case {
        GameState state;
        const char* name;
    } cases[] = {{GameState::NONE, "NONE"},
                 {GameState::GAMEPLAY, "GAMEPLAY"},
                 {GameState::NO_ADS_AVAILABLE, "NO_ADS_AVAILABLE"},
                 {GameState::PlayerCustomizationMenu, "PlayerCustomizationMenu"},
                 {GameState::LevelUp, "LevelUp"},
                 {static_cast<GameState>(12), "12"}};
    for (const auto& c : cases) {
        EXPECT_EQ(game::GameStateName(c.state), c.name);
        EXPECT_EQ(game::GameStateFromName(c.name), c.state) << c.name;
    }
    // Pins two raw values, so an enumerator inserted ahead of them without an explicit number
    // shows up here.
    EXPECT_EQ(static_cast<int>(GameState::LevelUp), 26);
    EXPECT_EQ(static_cast<int>(GameState::SHARE), 14);
    EXPECT_FALSE(game::GameStateFromName("gameplay"));  // letter case matters: names are stored text
    // Empty text gives no mode at all, which is different from giving NONE.
    EXPECT_FALSE(game::GameStateFromName(""));
}

TEST_F(GameManagerTest, EnteringTheCurrentModeNotifiesWithoutTouchingTheHistory) {
    gm->SetGameState(GameState::GAMEPLAY);
    // Taken after the first change, which has already pushed NONE; the repeat must add nothing to
    // it.
    const auto history = History();
    heard.clear();
    gm->SetGameState(GameState::GAMEPLAY);
    EXPECT_EQ(History(), history);
    // Stays NONE: a repeat that recorded itself would make GAMEPLAY its own previous mode.
    EXPECT_EQ(gm->previousState, GameState::NONE);
    EXPECT_EQ(heard, std::vector<GameState>{GameState::GAMEPLAY});
}

// After two changes the stack is NONE, GAMEPLAY with SETTINGS current. Back takes GAMEPLAY off as
// the new mode and reads the previous mode from the new top, NONE, which stays on the stack.
TEST_F(GameManagerTest, BackReturnsOneStepAndReadsThePreviousModeOffTheStack) {
    gm->SetGameState(GameState::GAMEPLAY);
    gm->SetGameState(GameState::SETTINGS);
    EXPECT_EQ(gm->previousState, GameState::GAMEPLAY);
    gm->OnClickBackButton();
    EXPECT_EQ(gm->currentState, GameState::GAMEPLAY);
    EXPECT_EQ(gm->previousState, GameState::NONE);
    EXPECT_EQ(History(), std::vector<GameState>{GameState::NONE});
    EXPECT_EQ(heard.back(), GameState::GAMEPLAY);
}

TEST_F(GameManagerTest, DialogsOpenedFromEachOtherUnwindOneStepPerBack) {
    gm->SetGameState(GameState::GAMEPLAY);
    gm->SetGameState(GameState::IMPROVEENERGY);
    gm->SetGameState(GameState::LevelUp);
    gm->OnClickBackButton();
    EXPECT_EQ(gm->currentState, GameState::IMPROVEENERGY);
    // Previous is the mode lying under the current one on the stack, not LevelUp, the mode just
    // left.
    EXPECT_EQ(gm->previousState, GameState::GAMEPLAY);
    gm->OnClickBackButton();
    EXPECT_EQ(gm->currentState, GameState::GAMEPLAY);
    EXPECT_EQ(gm->previousState, GameState::NONE);
}

TEST_F(GameManagerTest, BackWithAnEmptyHistoryKeepsTheModeAndStillNotifies) {
    gm->SetGameState(GameState::GAMEPLAY);
    gm->OnClickBackButton();  // pops NONE
    EXPECT_EQ(gm->currentState, GameState::NONE);
    heard.clear();
    // Nothing is left to pop, so the mode stays NONE, yet subscribers are told once more.
    gm->OnClickBackButton();
    EXPECT_EQ(gm->currentState, GameState::NONE);
    EXPECT_EQ(gm->previousState, GameState::NONE);
    EXPECT_TRUE(History().empty());
    EXPECT_EQ(heard, std::vector<GameState>{GameState::NONE});
}

// The number passes through unchecked: 13 is stored and sent on as it is, so a subscriber has to
// cope with values that have no name.
TEST_F(GameManagerTest, ModesOutsideTheTableAreStoredAndBroadcast) {
    gm->SetGameState(static_cast<GameState>(13));
    EXPECT_EQ(static_cast<int>(gm->currentState), 13);
    EXPECT_EQ(static_cast<int>(heard.back()), 13);
}

// The fields are plain data, and assigning them bypasses the event. Code that needs listeners told
// has to go through SetGameState.
TEST_F(GameManagerTest, WritingTheModeDirectlyDoesNotNotify) {
    gm->currentState = GameState::PAUSED;
    gm->previousState = GameState::GAMEPLAY;
    EXPECT_TRUE(heard.empty());
}

// A separate event from the mode change; its argument is the mode current at the moment of the
// call.
TEST_F(GameManagerTest, TransitionCompleteCarriesTheCurrentMode) {
    std::vector<GameState> done;
    GameManager::onTransitionComplete.Subscribe([&](GameState s) { done.push_back(s); });
    gm->SetGameState(GameState::MAINMENU);
    gm->OnTransitionComplete();
    EXPECT_EQ(done, std::vector<GameState>{GameState::MAINMENU});
}

TEST_F(GameManagerTest, ButtonEntryPointsReachMenuNavigationAndTheAdPolicy) {
    std::vector<int> next;
    int previous = 0, ads = 0;
    game::Seams::menuNext = [&](int i) { next.push_back(i); };
    game::Seams::menuPrevious = [&] { ++previous; };
    game::Seams::showAdOnActivityComplete = [&] { ++ads; };
    gm->Next(3);
    gm->Previous();
    // Starts NextLevel from a mode other than GAMEPLAY, so the final check proves that NextLevel
    // made the switch.
    gm->SetGameState(GameState::TASKCOMPLETE);
    gm->NextLevel();
    EXPECT_EQ(next, std::vector<int>{3});
    EXPECT_EQ(previous, 1);
    EXPECT_EQ(ads, 1);
    EXPECT_EQ(gm->currentState, GameState::GAMEPLAY);
}

// No hook is filled here. The menu and ad requests go nowhere, but NextLevel still performs its
// own change from NONE to GAMEPLAY.
TEST_F(GameManagerTest, EntryPointsWithoutTheirTargetsDoNothing) {
    gm->Next(1);
    gm->Previous();
    gm->NextLevel();
    EXPECT_EQ(gm->currentState, GameState::GAMEPLAY);
}

TEST_F(GameManagerTest, RestartReloadsTheActiveSceneThroughLoadingAndReturnsToPlayTwoSecondsLater) {
    // The scene builds nothing; it exists so that there is an active scene whose name Restart can
    // pass on.
    engine::SceneManager::Register("RestartTestScene", [](engine::World&) {});
    world->scenes().LoadScene("RestartTestScene");
    gm->SetGameState(GameState::GAMEPLAY);
    gm->Restart();
    EXPECT_EQ(game::Seams::loadingSceneName, "RestartTestScene");
    EXPECT_EQ(gm->currentState, GameState::LOADING);
    // The two waits bracket the delay: still LOADING at 1.9 s, back in GAMEPLAY by 2.1 s.
    Play(1.9);
    EXPECT_EQ(gm->currentState, GameState::LOADING);
    Play(0.2);
    EXPECT_EQ(gm->currentState, GameState::GAMEPLAY);
}

TEST_F(GameManagerTest, ASecondManagerFromALaterSceneIsDiscardedButRebuildsTheTextTables) {
    game::GameData data;
    // The first text is the key looked up at the end of the test and the second is the title
    // stored for it.
    data.configuration.completionText = {{"Take a shower", "Fresh", "Clean and warm", "Showering..."}};
    game::Constants::SetGameData(data);

    engine::SceneManager::Register(
        "SecondManagerScene", [](engine::World& w) { w.CreateObject("GameManager")->AddComponent<GameManager>(); });
    gm->SetGameState(GameState::GAMEPLAY);
    gm->SetGameState(GameState::SETTINGS);
    // Emptied by hand after the data is set, so the title found at the end can only have come from
    // the second manager's creation.
    game::Constants::activityTitle.clear();

    world->scenes().LoadScene("SecondManagerScene");
    // Runs some frames so that the duplicate is gone before the managers are counted.
    Play(0.1);
    EXPECT_EQ(GameManager::Instance.Get(), gm);
    EXPECT_EQ(world->FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(gm->currentState, GameState::SETTINGS);
    // The surviving manager keeps its whole history, so Back still works across the scene load.
    EXPECT_EQ(gm->previousStateStack, (std::vector<GameState>{GameState::NONE, GameState::GAMEPLAY}));
    EXPECT_EQ(game::Constants::activityTitle.at("Take a shower"), "Fresh");
}

}  // namespace
