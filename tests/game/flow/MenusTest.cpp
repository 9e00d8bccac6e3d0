// Menu navigation and the sub-menu (dialog) list.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "game/core/GameManager.h"
#include "game/core/Seams.h"
#include "game/dialogs/PopUp.h"
#include "game/intro/Loading.h"
#include "game/menus/MenuManager.h"
#include "game/menus/SubMenuManager.h"
#include "tests/support/game/GameFixture.h"

namespace {
using game::GameState;
using game::Menu;
using game::MenuManager;

// The initialiser of this constant runs during static initialisation, so the scenes and templates
// are registered before any test starts. The value true only gives the constant something to hold.
const bool registered = [] {
    engine::SceneManager::Register("MenuSceneA", [](engine::World&) {});
    engine::SceneManager::Register("MenuSceneB", [](engine::World&) {});
    engine::Resources::RegisterTemplate(
        "Test/Menu", [](engine::World& w, engine::Transform* parent) { return w.CreateObject("MenuScreen", parent); });
    // The template makes a bare PopUp without buttons or text, which is enough for counting
    // dialogs and reading their entry.
    engine::Resources::RegisterTemplate("Test/Dialog", [](engine::World& w, engine::Transform* parent) {
        engine::GameObject* go = w.CreateObject("TestDialog", parent);
        go->AddComponent<game::PopUp>()->MenuType = GameState::SHARE;
        return go;
    });
    return true;
}();

class MenusTest : public game_test::GameTest {
protected:
    // MenuSceneA is made active before any manager exists, so menus that name it need no scene
    // change and those that name MenuSceneB do.
    void SetUp() override {
        GameTest::SetUp();
        world->scenes().LoadScene("MenuSceneA");
        gm = Spawn<game::GameManager>("GameManager");
    }

    // The list can only be filled in after AddComponent, so both happen inside the build scope. By
    // the time this returns the first menu has been entered, which the tests rely on without
    // stepping the world.
    MenuManager* MakeMenus(std::vector<Menu> menus) {
        engine::BuildScope scope(*world);
        auto* m = world->CreateObject("MenuManager")->AddComponent<MenuManager>();
        m->AllMenu = std::move(menus);
        return m;
    }
    // The numbers in next are positions in AllMenu, and Next(i) follows the i-th of them. Smooth
    // transitions are off, so the tests can check the new menu right after the call.
    static Menu InScene(const std::string& scene, GameState state, std::vector<int> next = {0}) {
        Menu m;
        m.StateScene = scene;
        m.gameState = state;
        m.NextState = std::move(next);
        m.isSmoothTransition = false;
        m.StatePrefab = engine::Resources::Load("Test/Menu");
        return m;
    }

    game::GameManager* gm = nullptr;
};

TEST_F(MenusTest, NextRemembersWhereItCameFromAndPreviousReturnsThere) {
    MenuManager* m =
        MakeMenus({InScene("MenuSceneA", GameState::GAMEPLAY, {3}), InScene("MenuSceneA", GameState::PAUSED),
                   InScene("MenuSceneA", GameState::SETTINGS), InScene("MenuSceneA", GameState::MAINMENU)});
    EXPECT_EQ(gm->currentState, GameState::GAMEPLAY);  // the first menu, at once
    ASSERT_TRUE(m->StateObject);
    // The argument picks a place in NextState, not a menu: place 0 holds 3, so menu 3 is entered.
    gm->Next(0);  // through the game manager's entry point
    EXPECT_EQ(m->currentMenu, 3);
    // The menu that was entered stores where it was entered from, and Previous follows that number
    // back to menu 0.
    EXPECT_EQ(m->AllMenu[3].PreviousState, 0);
    EXPECT_EQ(gm->currentState, GameState::MAINMENU);
    world->Step(1.0f / 60);
    gm->Previous();
    EXPECT_EQ(m->currentMenu, 0);
    EXPECT_EQ(gm->currentState, GameState::GAMEPLAY);
    // The frame lets the screen of the menu just left disappear before the screens are counted.
    world->Step(1.0f / 60);
    int screens = 0;
    for (engine::GameObject* go : world->AllObjects()) screens += go->name == "MenuScreen" ? 1 : 0;
    EXPECT_EQ(screens, 1);  // the previous menu's screen went
}

TEST_F(MenusTest, BadTargetsAreReportedAndChangeNothing) {
    // There are four menus, so valid targets run from 0 to 3: 7 lies past the end and -1 before
    // the start. An empty list has no target to read at all and is reported with its own message.
    struct Case {
        std::vector<int> next;
        int index;
        const char* error;
    } cases[] = {
        {{7}, 0, "Index out of range"}, {{-1}, 0, "Index out of range"}, {{}, 0, "Next state can not be zero"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        MenuManager* m =
            MakeMenus({InScene("MenuSceneA", GameState::GAMEPLAY, c.next), InScene("MenuSceneA", GameState::PAUSED),
                       InScene("MenuSceneA", GameState::SETTINGS), InScene("MenuSceneA", GameState::MAINMENU)});
        log.Restart();
        m->Next(c.index);
        EXPECT_EQ(m->currentMenu, 0);
        EXPECT_EQ(gm->currentState, GameState::GAMEPLAY);
        EXPECT_TRUE(log.Has(c.error));
        // The manager goes at once, so the next row starts with only its own.
        world->DestroyImmediate(m->gameObject());
    }
}

TEST_F(MenusTest, AMenuOfAnotherSceneLoadsItThroughTheLoadingModeThenEntersItsMode) {
    Menu other = InScene("MenuSceneB", GameState::MAINMENU);
    // Without a prefab the menu has only its scene to show, which sends Next down the
    // scene-loading route.
    other.StatePrefab = nullptr;
    MenuManager* m = MakeMenus({InScene("MenuSceneA", GameState::GAMEPLAY, {1}), other});
    m->Next(0);
    // Next does not enter MAINMENU yet. It switches to the loading mode and leaves the scene's
    // name for the loading screen, and the menu's own mode follows once that scene is active.
    EXPECT_EQ(gm->currentState, GameState::LOADING);
    EXPECT_EQ(game::Loading::SceneName, "MenuSceneB");
    world->scenes().LoadSceneAsync("MenuSceneB");  // what the loading screen would do
    Play(0.2);
    EXPECT_EQ(world->scenes().ActiveSceneName(), "MenuSceneB");
    EXPECT_EQ(gm->currentState, GameState::MAINMENU);
}

TEST_F(MenusTest, AMenuThatCannotBeShownGivesWayToThePreviousOne) {
    Menu missing = InScene("NoSuchScene", GameState::MAINMENU);
    missing.StatePrefab = nullptr;
    Menu same = InScene("MenuSceneA", GameState::PAUSED);
    same.StatePrefab = nullptr;
    MenuManager* m = MakeMenus({InScene("MenuSceneA", GameState::GAMEPLAY, {1, 2}), missing, same});
    // Choice 0 leads to the menu whose scene was never registered, choice 1 to the one that names
    // the active scene and has no prefab. Each attempt must fall back to menu 0, or the second
    // would start from the wrong menu.
    for (int index : {0, 1}) {
        m->Next(index);
        EXPECT_EQ(m->currentMenu, 0);
        EXPECT_EQ(gm->currentState, GameState::GAMEPLAY);
    }
    EXPECT_TRUE(log.Contains("Scene not found"));
    EXPECT_TRUE(log.Contains("Same Scene"));
}

class SubMenusTest : public MenusTest {
protected:
    // As in MakeMenus, the entries are put in place inside the build scope, after the component
    // has been added.
    game::SubMenuManager* MakeSubMenus(std::vector<game::SubMenu> entries) {
        engine::BuildScope scope(*world);
        auto* s = world->CreateObject("SubMenuManager")->AddComponent<game::SubMenuManager>();
        s->subMenus = std::move(entries);
        return s;
    }
    // With autoDestroy false the dialog is kept for reuse, and with true it is replaced by the
    // next one.
    static game::SubMenu Entry(GameState mode, const std::string& path, bool autoDestroy = true) {
        game::SubMenu e;
        e.type = mode;
        e.path = path;
        e.AutoDestroyOnNext = autoDestroy;
        return e;
    }
    int Dialogs() const { return static_cast<int>(world->FindObjectsOfType<game::PopUp>().size()); }
};

TEST_F(SubMenusTest, AKeptDialogIsReusedWhenItsModeComesAgain) {
    game::SubMenuManager* s = MakeSubMenus({Entry(GameState::SHARE, "Test/Dialog", false)});
    EXPECT_EQ(s->subMenuNames, std::vector<std::string>{"SHARE"});
    gm->SetGameState(GameState::SHARE);
    // The same mode is set twice on purpose: a kept dialog must serve both times, so the count
    // stays at one.
    gm->SetGameState(GameState::SHARE);
    world->Step(1.0f / 60);
    EXPECT_EQ(Dialogs(), 1);
}

TEST_F(SubMenusTest, EachEntryOfTheModeMakesANewDialogWhenItReplacesItsPredecessor) {
    MakeSubMenus({Entry(GameState::SHARE, "Test/Dialog")});
    gm->SetGameState(GameState::SHARE);
    gm->SetGameState(GameState::SHARE);
    // The second SHARE makes a new dialog and destroys the first, so the world is stepped before
    // counting to let the old one go.
    world->Step(1.0f / 60);
    EXPECT_EQ(Dialogs(), 1);
    ASSERT_EQ(world->FindObjectsOfType<game::PopUp>().front()->currentMenu->path, "Test/Dialog");
}

TEST_F(SubMenusTest, AModeWithoutAnEntryOrWithAMissingTemplateLeavesTheDialogOpen) {
    MakeSubMenus({Entry(GameState::SHARE, "Test/Dialog"), Entry(GameState::RATEUS, "Test/Nothing")});
    gm->SetGameState(GameState::SHARE);
    world->Step(1.0f / 60);
    // GAMEPLAY has no entry, and RATEUS has one whose template was never registered. The SHARE
    // dialog survives both although its entry has AutoDestroyOnNext set, because it goes only when
    // a new dialog really takes its place.
    gm->SetGameState(GameState::GAMEPLAY);
    gm->SetGameState(GameState::RATEUS);
    world->Step(1.0f / 60);
    EXPECT_EQ(Dialogs(), 1);
    EXPECT_TRUE(log.Contains("SubmenuNotFount at path Test/Nothing", engine::LogLevel::Error));
}

TEST_F(SubMenusTest, ASecondManagerDestroysItselfAndStaysDeaf) {
    game::SubMenuManager* first = MakeSubMenus({Entry(GameState::SHARE, "Test/Dialog")});
    // Both managers hold the same entry, so if the second still listened to mode changes, SHARE
    // would open two dialogs instead of one.
    game::SubMenuManager* second = MakeSubMenus({Entry(GameState::SHARE, "Test/Dialog")});
    gm->SetGameState(GameState::SHARE);
    world->Step(1.0f / 60);
    EXPECT_EQ(game::SubMenuManager::Instance.Get(), first);
    EXPECT_EQ(Dialogs(), 1);
    (void)second;
}

}  // namespace
