// The HUD's panels and buttons: category panels and their slides, the jobs panel, the tap
// catcher, badges, the buttons' modes, the tutorial pointers.
#include <gtest/gtest.h>

#include "game/dialogs/PopUp.h"
#include "tests/support/game/HudFixture.h"

namespace {
using game::GameState;
using game_test::HudTest;

// Presses the HUD's buttons through the event system and checks which panel is open, how the
// buttons look and which mode the game enters. A press changes the open panel's name and flags at
// once, while the panel itself slides, so tests settle before they look at what has gone or press
// again. Category panels share one task panel, the jobs list has its own, and one tap catcher
// closes either.
class HudPanelsTest : public HudTest {
protected:
    // The lookup includes inactive objects, and activeInHierarchy also takes hidden parents into
    // account. A path that finds nothing counts as not shown.
    bool Shown(const std::string& path) const {
        engine::GameObject* go = world->FindPath(path, true);
        return go && go->activeInHierarchy();
    }
    // Half a second outlasts a panel's slide. Without it the next press could fall into the slide
    // and be ignored.
    void Settle() { Play(0.5); }
};

TEST_F(HudPanelsTest, ACategoryButtonOpensItsPanelAndPressingItAgainClosesIt) {
    Press("HUD/Happiness");
    EXPECT_TRUE(hud->isHappinessPanelAcive);
    EXPECT_TRUE(Shown("HUD/TaskPanel/HappinessActivityPanel"));
    EXPECT_FALSE(Shown("HUD/TaskPanel/HealthActivityPanel"));
    EXPECT_TRUE(Shown("HUD/TapAnyWhereButton"));
    // Equal red and green below 1 stand for the grey tint.
    EXPECT_EQ(hud->happinessTaskButton->colors.normalColor.r, hud->happinessTaskButton->colors.normalColor.g);
    EXPECT_LT(hud->happinessTaskButton->colors.normalColor.r, 1.0f);  // grey while open
    EXPECT_EQ(hud->OpenPanelName(), "Happiness");
    Settle();
    Press("HUD/Happiness");
    EXPECT_EQ(hud->OpenPanelName(), "");
    // The tap catcher goes at once, but the panel stays active until its closing slide has ended.
    EXPECT_FALSE(Shown("HUD/TapAnyWhereButton"));
    Settle();
    EXPECT_FALSE(Shown("HUD/TaskPanel"));
    EXPECT_EQ(hud->happinessTaskButton->colors.normalColor, engine::Colors::White);
}

TEST_F(HudPanelsTest, AnotherCategorySwitchesTheSubPanelWithoutClosingTheTaskPanel) {
    Press("HUD/Health");
    Settle();
    Press("HUD/Family");
    EXPECT_TRUE(Shown("HUD/TaskPanel"));
    EXPECT_TRUE(Shown("HUD/TaskPanel/FamilyActivityPanel"));
    EXPECT_FALSE(Shown("HUD/TaskPanel/HealthActivityPanel"));
    EXPECT_FALSE(hud->isHealthPanelAcive);
    EXPECT_TRUE(hud->isFamilyPanelAcive);
    EXPECT_FALSE(hud->taskPanelSlide->isPlaying());  // no second slide
}

TEST_F(HudPanelsTest, APressDuringTheSlideIsIgnored) {
    Press("HUD/Health");
    ASSERT_TRUE(hud->animationWait);
    // Called directly because the return value tells whether the request was taken. A refused
    // request must leave both flags as they were.
    EXPECT_FALSE(hud->OnTaskButtonClick("Family", true));
    EXPECT_TRUE(hud->isHealthPanelAcive);
    EXPECT_FALSE(hud->isFamilyPanelAcive);
    Settle();
    EXPECT_FALSE(hud->animationWait);
}

TEST_F(HudPanelsTest, OnlyTheThreeCategoryNamesOpenAnything) {
    EXPECT_FALSE(hud->OnTaskButtonClick("Jobs", true));
    EXPECT_EQ(hud->OpenPanelName(), "");
    EXPECT_FALSE(Shown("HUD/TaskPanel"));
}

TEST_F(HudPanelsTest, TheCatalogueCanPointAtAnOpenPanelWithoutClosingIt) {
    Press("HUD/Family");
    Settle();
    // Passing false asks for the panel without the toggle, whereas a second press on its button
    // would close it.
    EXPECT_TRUE(hud->OnTaskButtonClick("Family", false));
    EXPECT_TRUE(hud->isFamilyPanelAcive);
    Settle();
    EXPECT_TRUE(Shown("HUD/TaskPanel"));
}

TEST_F(HudPanelsTest, ATapAnywhereClosesTheOpenPanel) {
    for (const char* panel : {"Happiness", "Jobs"}) {
        SCOPED_TRACE(panel);
        Press(std::string("HUD/") + panel);
        Settle();
        EXPECT_EQ(hud->OpenPanelName(), panel);
        Press("HUD/TapAnyWhereButton");
        EXPECT_EQ(hud->OpenPanelName(), "");
        EXPECT_FALSE(Shown("HUD/TapAnyWhereButton"));
        Settle();
        EXPECT_FALSE(Shown("HUD/TaskPanel"));
        EXPECT_FALSE(Shown("HUD/JobsPanel"));
    }
}

TEST_F(HudPanelsTest, OpeningOnePanelClosesTheOther) {
    Press("HUD/Health");
    Settle();
    Press("HUD/Jobs");
    // The name already says Jobs while the task panel is still sliding away, hence the wait before
    // checking what is shown.
    EXPECT_EQ(hud->OpenPanelName(), "Jobs");
    Settle();
    EXPECT_FALSE(Shown("HUD/TaskPanel"));
    EXPECT_TRUE(Shown("HUD/JobsPanel"));
    Press("HUD/Happiness");
    EXPECT_EQ(hud->OpenPanelName(), "Happiness");
    EXPECT_FALSE(hud->isJobsPanelActive);
    Settle();
    EXPECT_FALSE(Shown("HUD/JobsPanel"));
    EXPECT_TRUE(Shown("HUD/TaskPanel"));
}

TEST_F(HudPanelsTest, TheJobsPanelOpensAtTheTopOfItsListWithThePressedLook) {
    // Scrolls the list away from its top. The odd x of 5 shows that opening resets only y.
    hud->jobsPanelContent->anchoredPosition = {5, -300};
    Press("HUD/Jobs");
    EXPECT_EQ(hud->jobsPanelContent->anchoredPosition, glm::vec2(5, 0));
    EXPECT_EQ(hud->jobsButton->GetComponent<engine::Image>()->sprite, hud->jobsButtonPressedSprite);
    EXPECT_FALSE(hud->jobsButton->interactable);  // while it slides
    Settle();
    EXPECT_TRUE(hud->jobsButton->interactable);
    Press("HUD/Jobs");
    EXPECT_EQ(hud->jobsButton->GetComponent<engine::Image>()->sprite, hud->jobsButtonUpSprite);
}

TEST_F(HudPanelsTest, OpeningTheJobsPanelWhileItsPointerShowsRetiresTheJobsTutorialForGood) {
    game::UserPrefs::isJobTutorialFinished = false;
    hud->ActivateJobsTutorial();
    ASSERT_TRUE(hud->jobsTutorialArrowGlow->activeSelf());
    Press("HUD/Jobs");
    EXPECT_FALSE(hud->jobsTutorialArrowGlow->activeSelf());
    EXPECT_TRUE(game::UserPrefs::isJobTutorialFinished);
    // Clears the value in memory only. Loading brings it back to true, which shows that the press
    // saved it.
    game::UserPrefs::isJobTutorialFinished = false;
    game::UserPrefs::Load();
    EXPECT_TRUE(game::UserPrefs::isJobTutorialFinished);
}

TEST_F(HudPanelsTest, TheOtherButtonsEnterTheirModes) {
    struct Case {
        const char* button;
        GameState mode;
    } cases[] = {{"SETTINGS", GameState::SETTINGS},
                 {"PAUSE", GameState::PAUSED},
                 {"ImproveEnergy", GameState::IMPROVEENERGY},
                 {"EditCharacter", GameState::PlayerCustomizationMenu}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        gm()->SetGameState(GameState::GAMEPLAY);
        Play(0.1);
        // A popup left by the previous case could cover the next button, and Press fails on a
        // widget a finger cannot reach. The short plays let the mode change and the removal take
        // effect.
        for (auto* popUp : world->FindObjectsOfType<game::PopUp>()) world->Destroy(popUp->gameObject());
        Play(0.1);
        Press(std::string("HUD/") + c.button);
        EXPECT_EQ(mode(), c.mode);
    }
    const GameState before = mode();
    // A name that belongs to no button leaves the mode alone.
    hud->OnClickBtn("Nothing");
    EXPECT_EQ(mode(), before);
}

TEST_F(HudPanelsTest, ABadgeShowsItsCountAndPulsesForThreeSecondsOnlyWhenAboveZero) {
    engine::GameObject* badge = Find("HUD/Health/Badge");
    ASSERT_NE(badge, nullptr);
    auto* pulse = badge->GetComponent<engine::ScaleTween>();
    hud->ModifyActiveEventsCount(game::ActivityType::Health, 0);
    EXPECT_EQ(TextAt("HUD/Health/Badge/Count"), "0");
    EXPECT_FALSE(pulse->enabled());
    hud->ModifyActiveEventsCount(game::ActivityType::Health, 2);
    EXPECT_EQ(TextAt("HUD/Health/Badge/Count"), "2");
    EXPECT_TRUE(pulse->enabled());
    Play(1.0);
    EXPECT_NE(badge->transform()->localScale(), glm::vec3(1.0f));
    // 1.0 + 2.2 = 3.2 s is just past the three seconds. The scale must return to exactly 1, or the
    // badge would stay at whatever size the pulse had reached.
    Play(2.2);
    EXPECT_FALSE(pulse->enabled());
    EXPECT_EQ(badge->transform()->localScale(), glm::vec3(1.0f));
    hud->ModifyActiveEventsCount(game::ActivityType::All, 5);  // not a category: ignored
    EXPECT_EQ(TextAt("HUD/Happiness/Badge/Count"), "0");
}

}  // namespace
