// The dialogs: opening for their modes, the energy offer, the rating questions, the settings
// toggles, closing and the back key.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/LocalToast.h"
#include "engine/platform/Toast.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/dialogs/DialogTemplates.h"
#include "game/dialogs/PopUp.h"
#include "tests/support/game/HudFixture.h"

namespace {
using game::GameState;
using game::PopUp;
using game_test::HudTest;

// Tests drive the dialogs through the game mode instead of building them by hand. Setting a mode
// brings up an object that carries the mode's name, and the helpers look for that name or for a
// PopUp whose MenuType matches.
class DialogsTest : public HudTest {
protected:
    // The frame between the mode change and the lookup gives the dialog time to appear. The result
    // is null both when no object has the mode's name and when that object carries no PopUp, so
    // callers assert on it before using it.
    PopUp* Open(GameState state) {
        gm()->SetGameState(state);
        world->Step(1.0f / 60);
        engine::GameObject* root = world->Find(game::GameStateName(state));
        return root ? root->GetComponent<PopUp>() : nullptr;
    }
    // A dialog already marked for destruction counts as closed, so a test can ask straight after a
    // press without stepping the world.
    bool IsOpen(GameState state) const {
        for (PopUp* p : world->FindObjectsOfType<PopUp>())
            if (p->MenuType == state && !p->gameObject()->IsDestroying()) return true;
        return false;
    }
    int Energy() const { return stats()->energy(); }
};

TEST_F(DialogsTest, EveryDialogModeOpensItsDialogNamedAfterTheMode) {
    for (GameState state : {GameState::SETTINGS, GameState::PAUSED, GameState::IMPROVEENERGY, GameState::LevelUp,
                            GameState::ENJOYING, GameState::RATEUS, GameState::NO_ADS_AVAILABLE}) {
        SCOPED_TRACE(game::GameStateName(state));
        // Clearing the log for each mode means the PanelShown line found below was written by this
        // dialog and not by an earlier one.
        log.Restart();
        PopUp* popUp = Open(state);
        ASSERT_NE(popUp, nullptr);
        EXPECT_EQ(popUp->MenuType, state);
        // currentMenu is optional. This has to be an assert, because the next check reads through
        // it.
        ASSERT_TRUE(popUp->currentMenu.has_value());
        EXPECT_EQ(popUp->currentMenu->type, state);
        const std::string expected =
            "FB:" + world->scenes().ActiveSceneName() + ":PanelShown:" + game::GameStateName(state);
        EXPECT_TRUE(log.Has(expected)) << expected;
    }
    // Each dialog replaced the one before it.
    Play(0.1);
    // This count does not skip dialogs that are being destroyed, as IsOpen does, so a little time
    // is played first to let the replaced ones go.
    EXPECT_EQ(world->FindObjectsOfType<PopUp>().size(), 1u);
}

TEST_F(DialogsTest, TheEnergyOfferTradesWhatThePlayerCanPayAndClosesEitherWay) {
    // Each row gives the wallet before and after one press. Coins buy 35 energy for 5000: 10 + 35
    // = 45 and 6000 - 5000 = 1000, while 30 + 35 = 65 stops at 50. Gems buy 50 for 10, so 10 + 50
    // also stops at 50, and 12 - 10 leaves 2.
    struct Case {
        const char* button;
        int coins, gems;
        int energyBefore, energyAfter, coinsAfter, gemsAfter;
    } cases[] = {
        {"ImproveEnergyCoins", 6000, 0, 10, 45, 1000, 0},  // 70 % of 50
        {"ImproveEnergyCoins", 4999, 0, 10, 10, 4999, 0},  // too poor: nothing changes hands
        {"ImproveEnergyGems", 0, 12, 10, 50, 0, 2},        // 100 %
        {"ImproveEnergyGems", 0, 9, 10, 10, 0, 9},
        {"ImproveEnergyCoins", 5000, 0, 30, 50, 0, 0},  // clamped at the maximum
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " coins " + std::to_string(c.coins) + " gems " + std::to_string(c.gems));
        // Going back to play first makes every row enter the offer's mode afresh, whatever the row
        // before left behind.
        gm()->SetGameState(GameState::GAMEPLAY);
        // The stats take changes, not totals, so each call passes the wanted amount minus the
        // present one. With 1000 coins left from the first row, the second adds 3999 to reach
        // 4999.
        stats()->IncreaseDecreaseCoins(c.coins - stats()->coins());
        stats()->IncreaseDecreaseGems(c.gems - stats()->gems());
        // Energy must be below its maximum before the dialog opens, since at 50 the notice is
        // shown and there are no offer buttons to press.
        stats()->IncreaseDecreaseEnergy(c.energyBefore - Energy());
        ASSERT_NE(Open(GameState::IMPROVEENERGY), nullptr);
        EXPECT_EQ(TextAt("IMPROVEENERGY/improveEnergy/ImproveEnergyCoins/Price/Value"), "5000");
        EXPECT_EQ(TextAt("IMPROVEENERGY/improveEnergy/ImproveEnergyGems/Price/Value"), "10");
        Press(std::string("IMPROVEENERGY/improveEnergy/") + c.button);
        EXPECT_EQ(Energy(), c.energyAfter);
        EXPECT_EQ(stats()->coins(), c.coinsAfter);
        EXPECT_EQ(stats()->gems(), c.gemsAfter);
        // This holds for the rows that cannot pay as well: a refused purchase still closes the
        // dialog.
        EXPECT_FALSE(IsOpen(GameState::IMPROVEENERGY));
    }
}

TEST_F(DialogsTest, WithFullEnergyTheOfferShowsTheFullNoticeInstead) {
    // The case rests on a fresh game starting at the full 50 energy, so that is checked before
    // anything else.
    ASSERT_EQ(Energy(), 50);
    ASSERT_NE(Open(GameState::IMPROVEENERGY), nullptr);
    EXPECT_EQ(world->FindPath("IMPROVEENERGY/improveEnergy"), nullptr);
    ASSERT_NE(world->FindPath("IMPROVEENERGY/dontImproveEnergy"), nullptr);
    Press("IMPROVEENERGY/dontImproveEnergy/Close");
    EXPECT_EQ(mode(), GameState::GAMEPLAY);
    EXPECT_EQ(Energy(), 50);
}

TEST_F(DialogsTest, OnlyTheWatchedEnergyVideoPaysTheOffer) {
    stats()->IncreaseDecreaseEnergy(-30);
    PopUp* popUp = Open(GameState::IMPROVEENERGY);
    ASSERT_NE(popUp, nullptr);
    // The reward is raised directly on the static event, with no ad played. A reward of another
    // type reaches the same event and must leave both the dialog and the energy of 50 - 30 = 20
    // alone.
    game::AdsManager::rewardUser.Invoke(game::RewardType::FurnitureItem);
    world->Step(1.0f / 60);
    EXPECT_TRUE(IsOpen(GameState::IMPROVEENERGY));
    EXPECT_EQ(Energy(), 20);
    game::AdsManager::rewardUser.Invoke(game::RewardType::EnergyOnVideo);
    world->Step(1.0f / 60);
    EXPECT_EQ(Energy(), 30);  // 20 % of 50
    EXPECT_FALSE(IsOpen(GameState::IMPROVEENERGY));
    EXPECT_TRUE(log.Contains("FB:ImproveEnergy:VideoSuccess"));
}

TEST_F(DialogsTest, CloseReturnsOneModeOrEntersTheEntrysCustomMode) {
    // PAUSED is entered first so that closing has a mode other than play to return to. Ending in
    // PAUSED then shows that Close went back one step and did not simply jump to GAMEPLAY.
    gm()->SetGameState(GameState::PAUSED);
    PopUp* settings = Open(GameState::SETTINGS);
    ASSERT_NE(settings, nullptr);
    settings->OnButtonPress(game::ButtonClickAction::Close);
    EXPECT_EQ(mode(), GameState::PAUSED);

    PopUp* custom = Open(GameState::SETTINGS);
    ASSERT_NE(custom, nullptr);
    // Switching the open dialog's entry to Custom makes Close enter PreviousState instead of going
    // back.
    custom->currentMenu->PreviousStateType = game::SubMenu::PreviosStateType::Custom;
    custom->currentMenu->PreviousState = GameState::RATEUS;
    // The depth is read after the dialog has opened, so the step recorded by opening it is not
    // counted. Entering the custom mode is a move forward, which adds one step where an ordinary
    // close would go back.
    const std::size_t depth = gm()->previousStateStack.size();
    custom->OnButtonPress(game::ButtonClickAction::Close);
    EXPECT_EQ(mode(), GameState::RATEUS);
    EXPECT_EQ(gm()->previousStateStack.size(), depth + 1);
}

TEST_F(DialogsTest, TheBackKeyClosesOnlyTheDialogOfTheCurrentModeAndNotWhileTheToastIsBusy) {
    PopUp* settings = Open(GameState::SETTINGS);
    ASSERT_NE(settings, nullptr);
    // A second, kept dialog of another mode while SETTINGS is current.
    engine::GameObject* kept = game::BuildDialog(*world, nullptr, GameState::PAUSED);
    // Building the PAUSED dialog directly leaves the current mode at SETTINGS, so two dialogs now
    // exist and only one belongs to the mode.
    world->Step(1.0f / 60);
    auto* toast = engine::Toast::Install(std::make_unique<engine::LocalToast>());
    // The same key press is tried with the indicator on and then off, so the indicator is the only
    // thing that differs between the ignored press and the one that closes.
    toast->ShowBusyIndicator(true);
    PressBack();
    EXPECT_TRUE(IsOpen(GameState::SETTINGS));
    toast->ShowBusyIndicator(false);
    PressBack();
    EXPECT_FALSE(IsOpen(GameState::SETTINGS));
    EXPECT_EQ(mode(), GameState::GAMEPLAY);
    EXPECT_FALSE(kept->IsDestroying());
    EXPECT_TRUE(log.Contains("FB:Settings:CrossButton"));
}

TEST_F(DialogsTest, TheRatingQuestionsLeadToTheStoreAndNeverAskAgain) {
    ASSERT_TRUE(game::UserPrefs::showRateUs);
    ASSERT_NE(Open(GameState::ENJOYING), nullptr);
    Press("ENJOYING/Enjoying");
    EXPECT_EQ(mode(), GameState::RATEUS);
    // The confirm button is looked for only after a frame, once RATEUS has taken the place of the
    // ENJOYING dialog.
    world->Step(1.0f / 60);
    EXPECT_FALSE(IsOpen(GameState::ENJOYING));
    ASSERT_TRUE(IsOpen(GameState::RATEUS));
    Press("RATEUS/ReviewConfirm");
    EXPECT_EQ(mode(), GameState::GAMEPLAY);
    EXPECT_TRUE(
        log.Contains("Open URL: https://play.google.com/store/apps/details?id=" + engine::Application::identifier()));
    EXPECT_FALSE(game::UserPrefs::showRateUs);
    // Setting the flag back to true in memory before loading proves that the false was saved.
    // Without this line the check after Load would pass even if nothing had been stored.
    game::UserPrefs::showRateUs = true;
    game::UserPrefs::Load();
    EXPECT_FALSE(game::UserPrefs::showRateUs);
}

TEST_F(DialogsTest, NoOrLaterReturnsToPlayWithoutTouchingTheRatingFlag) {
    // Each question is left once by its button and once by the back key, and both ways must log
    // the same event and end in play.
    struct Case {
        GameState mode;
        const char* button;  // empty: the back key
        const char* event;
    } cases[] = {{GameState::ENJOYING, "ENJOYING/EnjoyingClose", "FB:RateUs:No"},
                 {GameState::ENJOYING, "", "FB:RateUs:No"},
                 {GameState::RATEUS, "RATEUS/ReviewLater", "FB:GamePlay:Review:Later"},
                 {GameState::RATEUS, "", "FB:GamePlay:Review:Later"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(game::GameStateName(c.mode)) + " " + c.button);
        log.Restart();
        ASSERT_NE(Open(c.mode), nullptr);
        if (*c.button) Press(c.button);
        else PressBack();
        EXPECT_EQ(mode(), GameState::GAMEPLAY);
        // Only the confirm button in the test above turns this flag off, so declining or
        // postponing must leave it on.
        EXPECT_TRUE(game::UserPrefs::showRateUs);
        EXPECT_TRUE(log.Has(c.event));
        Play(0.1);
        EXPECT_FALSE(IsOpen(c.mode));
    }
}

TEST_F(DialogsTest, SoundAndMusicTogglesSaveTheirSettingAndSwapTheirPicture) {
    PopUp* popUp = Open(GameState::SETTINGS);
    ASSERT_NE(popUp, nullptr);
    // The icon is looked up again on every call, so each check compares the sprite shown at that
    // moment.
    auto picture = [&](const char* toggle) {
        return world->FindPath(std::string("SETTINGS/") + toggle + "/Icon")->GetComponent<engine::Image>()->sprite;
    };
    EXPECT_EQ(picture("Sound"), popUp->SoundEnable);
    Press("SETTINGS/Sound");
    EXPECT_FALSE(game::UserPrefs::isSound);
    EXPECT_EQ(picture("Sound"), popUp->SoundDisable);
    Press("SETTINGS/Music");
    EXPECT_FALSE(game::UserPrefs::isMusic);
    EXPECT_EQ(picture("Music"), popUp->MusicDisable);
    // Loading replaces the values in memory with the stored ones, so both settings still being off
    // shows that each press saved its change.
    game::UserPrefs::Load();
    EXPECT_FALSE(game::UserPrefs::isSound);
    EXPECT_FALSE(game::UserPrefs::isMusic);
    // Sound goes back on while music stays off, which leaves a disabled music setting for the
    // pause dialog below to show.
    Press("SETTINGS/Sound");
    EXPECT_TRUE(game::UserPrefs::isSound);
    EXPECT_TRUE(log.Contains("FB:Settings:SoundOn"));
    // A pause dialog opened now shows the saved state.
    PopUp* paused = Open(GameState::PAUSED);
    world->Step(1.0f / 60);
    EXPECT_EQ(world->FindPath("PAUSED/Music/Icon")->GetComponent<engine::Image>()->sprite, paused->MusicDisable);
}

TEST_F(DialogsTest, TheGraphicsRowSwitchesBetweenLowAndHighAndSavesTheChoice) {
    // A choice left in the preferences would decide the first caption, so the key is removed
    // before the dialog opens.
    engine::Prefs::Engine().DeleteKey(engine::GraphicsSettings::qualityKey);
    ASSERT_NE(Open(GameState::SETTINGS), nullptr);
    auto caption = [&] { return world->FindPath("SETTINGS/Graphics")->GetComponentInChildren<engine::Text>()->text; };
    EXPECT_EQ(caption(), "Graphics: High") << "nothing saved, nothing drawing: auto reads as high";
    Press("SETTINGS/Graphics");
    EXPECT_EQ(caption(), "Graphics: Low");
    EXPECT_EQ(engine::Prefs::Engine().GetString(engine::GraphicsSettings::qualityKey, ""), "low");
    EXPECT_EQ(engine::GraphicsSettings::SavedQuality(), engine::GraphicsQuality::Low);
    Press("SETTINGS/Graphics");
    EXPECT_EQ(caption(), "Graphics: High");
    EXPECT_EQ(engine::Prefs::Engine().GetString(engine::GraphicsSettings::qualityKey, ""), "high");
    engine::Prefs::Engine().SetString(engine::GraphicsSettings::qualityKey, "sparkly");
    EXPECT_EQ(engine::GraphicsSettings::SavedQuality(), engine::GraphicsQuality::Auto) << "an unknown text is auto";
}

TEST_F(DialogsTest, SettingsShowTheVersionAndThePrivacyLinkOpens) {
    // The version is set before opening, so it is already there when the dialog fills its label.
    engine::Application::SetVersion("1.4.2");
    ASSERT_NE(Open(GameState::SETTINGS), nullptr);
    world->Step(1.0f / 60);
    EXPECT_EQ(TextAt("SETTINGS/Version"), "Version 1.4.2");
    Press("SETTINGS/Policy");
    EXPECT_TRUE(log.Contains("FB:Settings:PrivacyPolicy"));
    EXPECT_TRUE(log.Contains("Open URL: " + game::Constants::Privacy_Policy_Link_Android()));
}

TEST_F(DialogsTest, TheLevelUpDialogClosesItselfAfterThreeSeconds) {
    ASSERT_NE(Open(GameState::LevelUp), nullptr);
    // The two waits sit on either side of the limit: 2.8 s is still short of three seconds, and
    // 0.4 s more makes 3.2 s.
    Play(2.8);
    EXPECT_TRUE(IsOpen(GameState::LevelUp));
    Play(0.4);
    EXPECT_FALSE(IsOpen(GameState::LevelUp));
    EXPECT_EQ(mode(), GameState::GAMEPLAY);
}

TEST_F(DialogsTest, JobMenuOnlyClicks) {
    PopUp* popUp = Open(GameState::PAUSED);
    ASSERT_NE(popUp, nullptr);
    // This action must neither close the dialog nor change the mode, and the frame that follows
    // would reveal a close put off until then.
    popUp->OnButtonPress(game::ButtonClickAction::JobMenu);
    world->Step(1.0f / 60);
    EXPECT_TRUE(IsOpen(GameState::PAUSED));
    EXPECT_EQ(mode(), GameState::PAUSED);
}

// Runs once for each screen size in the list at the end. It builds the dialogs directly, with no
// mode change, because only their geometry matters here.
class DialogLayoutTest : public HudTest, public ::testing::WithParamInterface<glm::ivec2> {};

TEST_P(DialogLayoutTest, EveryDialogFitsOnScreenAndItsButtonsDoNotOverlap) {
    const glm::ivec2 size = GetParam();
    // The size is set before any dialog is built, so the rectangles read below belong to this
    // screen.
    engine::Screen::SetSize(size.x, size.y);
    for (GameState state : {GameState::SETTINGS, GameState::PAUSED, GameState::IMPROVEENERGY, GameState::LevelUp,
                            GameState::ENJOYING, GameState::RATEUS, GameState::NO_ADS_AVAILABLE}) {
        SCOPED_TRACE(game::GameStateName(state));
        engine::GameObject* root = game::BuildDialog(*world, nullptr, state);
        ASSERT_NE(root, nullptr);
        const engine::Rect panel =
            engine::RectTransform::Of(root->transform()->Find("Panel")->gameObject())->ScreenRect();
        EXPECT_GE(panel.x, 0);
        // Screen y grows downwards, so the strip needs 30 units above the panel: a panel at y = 30
        // just passes and one at 29 fails.
        EXPECT_GE(panel.y - 30, 0);  // the title strip sits on its top edge
        EXPECT_LE(panel.xMax(), static_cast<float>(size.x));
        EXPECT_LE(panel.yMax(), static_cast<float>(size.y));
        std::vector<engine::Rect> buttons;
        for (engine::Button* b : root->GetComponentsInChildren<engine::Button>()) {
            const engine::Rect r = engine::RectTransform::Of(b->gameObject())->ScreenRect();
            // Each button is compared with those collected before it, so every pair is tested
            // once. Two rectangles overlap only if they do so on both axes, and the strict
            // comparisons let buttons share an edge: one ending at x = 100 and one starting there
            // pass.
            for (const engine::Rect& other : buttons)
                EXPECT_FALSE(r.x < other.xMax() && other.x < r.xMax() && r.y < other.yMax() && other.y < r.yMax())
                    << b->gameObject()->name;
            buttons.push_back(r);
        }
        // Removed at once, so that the next dialog is built without this one still in the world.
        world->DestroyImmediate(root);
    }
}

// The second screen is relatively wider, about 2.17 to 1 against 1.78 to 1, so the layout is tried
// at two shapes as well as two sizes.
INSTANTIATE_TEST_SUITE_P(Screens, DialogLayoutTest, ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(2340, 1080)));

}  // namespace
