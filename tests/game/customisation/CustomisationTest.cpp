// Tavi's look: the wardrobe on a character (one model of each kind, colours on shared materials),
// the customisation menu opened by its mode (tabs, previews, saved choices, unlocks by coins,
// gems and video, the tutorial's free unlock) and the saved look put on every character when
// the menu is left. A stand-in for the mother in the house wears the same wardrobe.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/input/Input.h"
#include "engine/render/ColorAdjust.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Ui.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/GAManager.h"
#include "game/core/GameManager.h"
#include "game/core/Seams.h"
#include "game/customisation/PlayerCustomizationManager.h"
#include "game/customisation/PlayerCustomizationMenu.h"
#include "game/customisation/PlayerCustomizationObject.h"
#include "game/dialogs/PopUp.h"
#include "game/menus/SubMenuManager.h"
#include "game/scenes/customisation/CustomisationMenu.h"
#include "game/scenes/customisation/WardrobeOptions.h"
#include "game/scenes/people/Wardrobe.h"
#include "game/stats/PlayerStatsManager.h"
#include "game/stats/UserPrefs.h"
#include "tests/support/game/GameFixture.h"

namespace {
using game::PlayerCustomizationManager;
using game::PlayerCustomizationType;
using game::UserPrefs;
using Type = game::PlayerCustomizationType;

// Runs the wardrobe menu as a player would, by injected presses, and compares three places that
// hold the look: the menu's own character, the saved preferences, and a figure standing in the
// house. An unlocked choice is saved at once, a locked one is only previewed, and the house figure
// takes over the saved indexes when the menu is left. Dress materials are shared, so a colour
// preview reaches the house earlier. A test calls Build, then Open, and only then uses the menu
// helpers. The last case compares the offered options with the content document.
class CustomisationTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::Application::SetHeadless(true);
        // A fixed size keeps the layout, and with it the press points, the same from run to run.
        engine::Screen::SetSize(1280, 720);
        // Input state is shared by the process; it is reset here and in TearDown so that a held
        // pointer or key does not leak between tests.
        engine::Input::Reset();
        // Must come before a menu is opened, because the menu entry in Build gives only a path and
        // no object.
        game::RegisterCustomisationTemplates();
        UserPrefs::Load();
        // Set after Load so that loaded values do not overwrite it. A finished tutorial is the
        // normal case here; the tutorial test turns it off again.
        UserPrefs::isTutorialFinished = true;
    }
    void TearDown() override {
        engine::Input::Reset();
        GameTest::TearDown();
    }

    // Puts together the systems, the managers and the house figure. It is kept out of SetUp so
    // that a test can change the preferences first, as the tutorial test does.
    void Build() {
        world->AddSystem<engine::InputSystem>();
        engine::TweenSystem::Of(*world);
        world->AddSystem<engine::EventSystem>();
        {
            // Creation steps wait until this block closes, so the managers, the menu entry and the
            // figure are all in place when the first of them runs.
            engine::BuildScope scope(*world);
            world->CreateObject("GameManager")->AddComponent<game::GameManager>();
            world->CreateObject("PlayerStatsManager")->AddComponent<game::PlayerStatsManager>();
            world->CreateObject("GAManager")->AddComponent<game::GAManager>();
            auto* menus = world->CreateObject("SubMenuManager")->AddComponent<game::SubMenuManager>();
            // Ties the mode to the popup's path; this is what makes entering the mode open the
            // menu.
            game::SubMenu entry;
            entry.type = game::GameState::PlayerCustomizationMenu;
            entry.path = "Popups/PlayerCustomizationMenu";
            menus->subMenus.push_back(entry);
            engine::GameObject* mother = world->CreateObject("Mother");
            house = game::BuildWardrobeFigure(*world, mother->transform(), "DressedMesh", "Dressed_",
                                              game::WardrobeBodyLook(), false);
        }
        world->Step(1.0f / 60);
    }
    // Enters the mode and gives the menu one frame to appear. It returns void because GoogleTest's
    // ASSERT macros need that, and a failed one leaves this helper, not the calling test.
    void Open() {
        game::EnterMode(game::GameState::PlayerCustomizationMenu);
        world->Step(1.0f / 60);
        ASSERT_NE(menu(), nullptr);
    }
    game::PlayerCustomizationMenu* menu() const { return game::PlayerCustomizationMenu::Instance.Get(); }
    // Usable only while the menu is open, since it goes through the menu instance without a null
    // check.
    PlayerCustomizationManager* dressing() const { return menu()->_playerCustomizationManager.Get(); }
    // The index is the option's position within its own kind; at() throws if the list is shorter.
    game::PlayerCustomizationObject* Option(Type type, int i) const {
        return menu()->OptionsOf(type)->at(static_cast<std::size_t>(i)).Get();
    }
    // Looks the tab up by name, so the tests do not depend on the order of the tabs. An unknown
    // name gives -1.
    int TabIndex(const std::string& name) const {
        const auto& tabs = game::WardrobeTabs();
        for (std::size_t i = 0; i < tabs.size(); ++i)
            if (tabs[i].name == name) return static_cast<int>(i);
        return -1;
    }
    // Presses an object the way a finger would, at its press point on the screen. Down and up each
    // get a frame of their own, so the event system sees a press followed by a release.
    void Press(const std::string& path) {
        engine::GameObject* go = world->FindPath(path);
        ASSERT_NE(go, nullptr) << path;
        auto* es = world->GetSystem<engine::EventSystem>();
        // An empty reason means that the object can be pressed. This is checked before the press
        // point is dereferenced, and the reason itself appears in the failure.
        ASSERT_EQ(es->WhyNotPressable(go), "") << path;
        const glm::vec2 at = *engine::EventSystem::PressPoint(go);
        engine::Input::InjectPointerDown(0, at);
        world->Step(1.0f / 60);
        engine::Input::InjectPointerUp(0, at);
        world->Step(1.0f / 60);
    }
    // A model may consist of several objects and counts as shown only if each of them exists and
    // is active. A model without parts counts as not shown, so a missing model cannot pass.
    static bool Shown(const game::CustomizationModel& model) {
        for (const auto& part : model)
            if (!part || !part->activeSelf()) return false;
        return !model.empty();
    }
    static int ShownCount(const std::vector<game::CustomizationModel>& models) {
        int n = 0;
        // Shown adds 1 or 0, so a sum of 1 means that exactly one model of the kind is worn.
        for (const auto& m : models) n += Shown(m);
        return n;
    }
    engine::PrefsStore& store() const { return engine::Prefs::Player(); }
    // Reads the material of the dress the house figure is wearing now, so the answer follows a
    // change of dress.
    float DressHue() const { return house->currentDressMaterial()->GetFloat("Hue"); }

    PlayerCustomizationManager* house = nullptr;
};

TEST_F(CustomisationTest, WithNothingSavedTheHouseCharacterWearsHairTwoAndOneOfEachKind) {
    Build();
    // The figure's own default, seen before the menu has been opened. The menu's character starts
    // from the tab table instead, as checked further down.
    EXPECT_EQ(house->currentHairIndex, 2);
    EXPECT_EQ(house->hairs.size(), 5u);
    EXPECT_EQ(house->dresses.size(), 5u);
    EXPECT_EQ(house->shoes.size(), 4u);
    EXPECT_EQ(ShownCount(house->hairs), 1);
    EXPECT_EQ(ShownCount(house->dresses), 1);
    EXPECT_EQ(ShownCount(house->shoes), 1);
    EXPECT_TRUE(Shown(house->hairs[2]));
    Open();
    EXPECT_EQ(menu()->currentCategory, 0);
    EXPECT_EQ(dressing()->currentHairIndex, game::WardrobeTabs()[0].defaultUnlockedIndex);
    EXPECT_FALSE(menu()->unlockButton->activeSelf()) << "the defaults are unlocked";
    EXPECT_TRUE(engine::Log::Contains("FB:PlayerCustomization:Start"));
}

TEST_F(CustomisationTest, AnUnlockedOptionIsSavedAtOnceAndTheHouseWearsItOnceTheMenuIsLeft) {
    Build();
    Open();
    menu()->OnCategorySelected(TabIndex("Dress"));
    Press("PlayerCustomizationMenu/Panel/DressPanel/Option2");
    // The fallback -1 is no valid index, so a choice that was not saved cannot pass for option 0.
    EXPECT_EQ(store().GetInt("Dress", -1), 2);
    EXPECT_EQ(dressing()->currentDressIndex, 2);
    EXPECT_EQ(house->currentDressIndex, 0) << "the house character changes when the menu is left";
    Press("PlayerCustomizationMenu/BackButton");
    EXPECT_EQ(house->currentDressIndex, 2);
    EXPECT_TRUE(Shown(house->dresses[2]));
    EXPECT_EQ(ShownCount(house->dresses), 1);
    // The menu object needs one more frame after the press before it is gone.
    world->Step(1.0f / 60);
    EXPECT_EQ(menu(), nullptr);
    EXPECT_NE(game::GameManager::Instance->currentState, game::GameState::PlayerCustomizationMenu);
}

TEST_F(CustomisationTest, ADressColourShowsOnTheHouseCharactersDressAndFollowsADressChange) {
    Build();
    Open();
    menu()->OnCategorySelected(TabIndex("DressColor"));
    Press("PlayerCustomizationMenu/Panel/DressColorPanel/Option1");  // "Ocean"
    Press("PlayerCustomizationMenu/BackButton");
    EXPECT_EQ(house->currentDressColorIndex, 1);
    EXPECT_FLOAT_EQ(DressHue(), 195.0f);
    // Applies the material's adjustment to a raspberry red. Before it, red (0.86) outweighs blue
    // (0.42); afterwards blue must be the larger, which shows that the hue has a visible effect.
    const glm::vec3 shown = engine::AdjustColor({0.86f, 0.36f, 0.42f}, house->currentDressMaterial()->adjustment());
    EXPECT_GT(shown.b, shown.r) << "raspberry turned to a blue";
    // A new dress keeps the colour index: the new dress's own material takes colour 1.
    house->SetDress(3);
    EXPECT_EQ(house->currentDressColorIndex, 1);
    EXPECT_FLOAT_EQ(house->currentDressMaterial()->GetFloat("Hue"), 195.0f);
}

// Follows two previews, one of a model and one of a colour. Dress 3 goes back to the saved 0 on a
// change of tab, and the lavender hue of 265 goes back to 0 on leaving.
TEST_F(CustomisationTest, ALockedOptionShowsItsPriceAndItsPreviewGoesOnATabChangeOrOnLeaving) {
    Build();
    Open();
    menu()->OnCategorySelected(TabIndex("Dress"));
    Press("PlayerCustomizationMenu/Panel/DressPanel/Option3");  // the evening gown, 30 gems
    EXPECT_TRUE(menu()->unlockButton->activeSelf());
    EXPECT_EQ(menu()->unlockPrice->text, "30");
    EXPECT_EQ(dressing()->currentDressIndex, 3) << "previewed on the menu's character";
    EXPECT_EQ(store().GetInt("Dress", -1), 0) << "the saved choice is the default, not the preview";
    menu()->OnCategorySelected(TabIndex("Shoes"));
    EXPECT_EQ(dressing()->currentDressIndex, 0);
    menu()->OnCategorySelected(TabIndex("DressColor"));
    Press("PlayerCustomizationMenu/Panel/DressColorPanel/Option4");  // lavender, locked: a preview
    EXPECT_FLOAT_EQ(DressHue(), 265.0f) << "the materials are shared: the preview shows everywhere";
    Press("PlayerCustomizationMenu/BackButton");
    EXPECT_FLOAT_EQ(DressHue(), 0.0f) << "leaving puts the saved colour back";
    EXPECT_EQ(house->currentDressColorIndex, 0);
}

TEST_F(CustomisationTest, CoinsUnlockAnOptionAndChooseItButTooFewLeaveItLocked) {
    Build();
    Open();
    game::PlayerStatsManager* stats = game::PlayerStatsManager::Instance;
    menu()->OnCategorySelected(TabIndex("DressColor"));
    Press("PlayerCustomizationMenu/Panel/DressColorPanel/Option2");  // sunflower, 1000 coins
    // Read after the option is selected, so the difference measured below is the price of the
    // unlock alone.
    const int coins = stats->coins();
    Press("PlayerCustomizationMenu/Panel/Unlock");
    EXPECT_EQ(stats->coins(), coins - 1000);
    // The unlock is stored under the tab name followed by the option index, apart from the chosen
    // index under the plain name.
    EXPECT_TRUE(store().GetBool("DressColor2", false));
    EXPECT_EQ(store().GetInt("DressColor", -1), 2) << "the unlocked option is pressed again, so chosen";
    EXPECT_FALSE(menu()->unlockButton->activeSelf());
    EXPECT_TRUE(engine::Log::Contains("FB:PlayerCustomization:DressColor:Unlock2"));
    // Too few coins: the event is sent, nothing else happens.
    stats->IncreaseDecreaseCoins(-stats->coins() + 10);
    Press("PlayerCustomizationMenu/Panel/DressColorPanel/Option7");  // candy stripes, 1500 coins
    Press("PlayerCustomizationMenu/Panel/Unlock");
    EXPECT_EQ(stats->coins(), 10);
    EXPECT_FALSE(Option(Type::DressColor, 7)->isUnlocked);
    EXPECT_TRUE(menu()->unlockButton->activeSelf());
    // The locked candy stripes are only previewed, so the saved colour is still the sunflower
    // bought above.
    EXPECT_EQ(store().GetInt("DressColor", -1), 2);
    EXPECT_TRUE(engine::Log::Contains("FB:PlayerCustomization:DressColor:Unlock7"));
}

// Shoes option 3 is paid for with 20 gems and becomes the saved choice. The hair option is
// unlocked by raising the reward event directly, so no video is played.
TEST_F(CustomisationTest, GemsUnlockAndAVideoRewardUnlocksOnlyTheCurrentOption) {
    Build();
    Open();
    game::PlayerStatsManager* stats = game::PlayerStatsManager::Instance;
    menu()->OnCategorySelected(TabIndex("Shoes"));
    Press("PlayerCustomizationMenu/Panel/ShoesPanel/Option3");  // red heels, 20 gems
    const int gems = stats->gems();
    Press("PlayerCustomizationMenu/Panel/Unlock");
    EXPECT_EQ(stats->gems(), gems - 20);
    EXPECT_EQ(store().GetInt("Shoes", -1), 3);
    menu()->OnCategorySelected(TabIndex("Hair"));
    Press("PlayerCustomizationMenu/Panel/HairPanel/Option1");  // the bob, by video
    // The event carries only the kind of reward and no option, so the menu applies it to the
    // option selected at that moment.
    game::AdsManager::rewardUser.Invoke(game::RewardType::PlayerCustomizationObject);
    EXPECT_TRUE(Option(Type::Hair, 1)->isUnlocked);
    EXPECT_FALSE(Option(Type::Hair, 0)->isUnlocked) << "only the current option is unlocked";
    EXPECT_EQ(store().GetInt("Hair", -1), 1);
    // A reward of another kind must be ignored: the event is shared with other parts of the game.
    game::AdsManager::rewardUser.Invoke(game::RewardType::FurnitureItem);
    EXPECT_FALSE(Option(Type::Hair, 3)->isUnlocked);
}

TEST_F(CustomisationTest, TheTutorialsFirstUnlockPressGivesItsHairStyleForFreeAndLeavingMovesItOn) {
    // Comes before Build and Open, so the managers and the menu are created with the tutorial
    // still running.
    UserPrefs::isTutorialFinished = false;
    Build();
    int advanced = 0;
    game::Seams::tutorialNext = [&] { ++advanced; };
    Open();
    EXPECT_TRUE(menu()->tutorialOverlay->activeSelf());
    EXPECT_TRUE(menu()->hairTutorialGlowArrow->activeSelf());
    game::PlayerStatsManager* stats = game::PlayerStatsManager::Instance;
    // Both balances are noted before the press, because the gift must cost neither coins nor gems.
    const int coins = stats->coins(), gems = stats->gems();
    Press("PlayerCustomizationMenu/Panel/HairPanel/Option4");
    EXPECT_FALSE(menu()->hairTutorialGlowArrow->activeSelf());
    EXPECT_TRUE(menu()->unlockTutorialGlowArrow->activeSelf());
    Press("PlayerCustomizationMenu/Panel/Unlock");
    EXPECT_TRUE(Option(Type::Hair, game::kTutorialGiftHair)->isUnlocked);
    EXPECT_EQ(store().GetInt("Hair", -1), game::kTutorialGiftHair);
    EXPECT_EQ(stats->coins(), coins);
    EXPECT_EQ(stats->gems(), gems);
    EXPECT_FALSE(menu()->tutorialOverlay->activeSelf());
    Press("PlayerCustomizationMenu/BackButton");
    // Leaving the menu moves the tutorial on exactly once; a second call would skip a step.
    EXPECT_EQ(advanced, 1);
    EXPECT_EQ(house->currentHairIndex, game::kTutorialGiftHair);
}

// Builds an option by hand and passes it straight to the menu's colour handler. Index 3 is written
// under its own key, while the shoes worn by the menu's character stay as they were.
TEST_F(CustomisationTest, AShoesColourIsSavedButNeverChangesTheCharacter) {
    Build();
    Open();
    auto* go = world->CreateObject("ShoesColour");
    auto* option = go->AddComponent<game::PlayerCustomizationObject>();
    option->customizationType = Type::ShoesColor;
    option->index = 3;
    option->isUnlocked = true;
    const int shoes = dressing()->currentShoesIndex;
    menu()->OnColorSelected(option);
    EXPECT_EQ(store().GetInt("ShoesColor", -1), 3);
    EXPECT_EQ(dressing()->currentShoesIndex, shoes);
}

TEST_F(CustomisationTest, TheBackKeyLeavesLikeTheBackButton) {
    Build();
    Open();
    menu()->OnCategorySelected(TabIndex("Skin"));
    Press("PlayerCustomizationMenu/Panel/SkinPanel/Option4");
    // The key goes down in one frame and up in the next, like a real press; the extra step
    // afterwards lets the closed menu disappear.
    engine::Input::InjectKey(engine::Key::Back, true);
    world->Step(1.0f / 60);
    engine::Input::InjectKey(engine::Key::Back, false);
    world->Step(1.0f / 60);
    world->Step(1.0f / 60);
    EXPECT_EQ(menu(), nullptr);
    EXPECT_EQ(house->currentSkinIndex, 4);
    // Reads the shared skin material, so it proves that skin 4 was applied as a colour and not
    // just recorded as an index.
    EXPECT_FLOAT_EQ(house->customizationData->allSkins.material->GetFloat("Brightness"), 0.58f);
}

// The colour index is kept when the dress changes, so each dress needs a colour at every index the
// menu can offer. The coin test presses colour option 7, so with the present table a dress needs
// at least eight.
TEST_F(CustomisationTest, EveryColourListHasSixOrMoreColoursAndEveryDressAsManyAsTheMenuOffers) {
    const auto data = game::WardrobeData();
    EXPECT_GE(data->allhairs.colors.size(), 6u);
    EXPECT_GE(data->allSkins.colors.size(), 6u);
    ASSERT_EQ(data->allDress.size(), game::DressNames().size());
    // Stays 0 if no tab offers dress colours, in which case the floor of six still applies.
    std::size_t offered = 0;
    for (const auto& tab : game::WardrobeTabs())
        if (tab.type == Type::DressColor) offered = tab.options.size();
    for (const auto& dress : data->allDress) EXPECT_GE(dress.colors.size(), std::max<std::size_t>(offered, 6));
    // Each tab except Skin must have at least one option that is unlocked by coins, gems or video.
    for (const auto& tab : game::WardrobeTabs()) {
        bool coins = false, gems = false, video = false;
        for (const auto& o : tab.options) {
            coins |= o.unlock == game::UnlockType::Coins;
            gems |= o.unlock == game::UnlockType::Gems;
            video |= o.unlock == game::UnlockType::Video;
        }
        if (tab.type != Type::Skin) {
            EXPECT_TRUE(coins || gems || video) << tab.name;
        }
    }
}

// The wardrobe table of docs/content.md: per tab caption, its "index name (how)" entries.
std::map<std::string, std::vector<std::string>> DocumentedWardrobe() {
    // HW_SOURCE_DIR is supplied by the build. If the document cannot be opened the map stays
    // empty, and the test below fails at its first lookup.
    std::ifstream in(std::string(HW_SOURCE_DIR) + "/docs/content.md");
    std::map<std::string, std::vector<std::string>> rows;
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        // A second-level heading switches the section on when it matches and off otherwise, so
        // tables elsewhere in the document are ignored.
        if (line.rfind("## ", 0) == 0) inSection = line == "## Tavi's wardrobe";
        // Keeps only the data rows: the heading row starts with "| tab", and a separator row such
        // as "|---|" lacks the space after the bar.
        if (!inSection || line.rfind("| ", 0) != 0 || line.rfind("| tab", 0) == 0) continue;
        // In "| Hair | 0 Bun (free) |" the next bar is found at position 6, so the caption is the
        // 4 characters from position 2 and the entries begin at position 9.
        const auto bar = line.find(" | ", 2);
        const std::string tab = line.substr(2, bar - 2);
        std::string rest = line.substr(bar + 3);
        // Cuts the row's closing bar off the last entry.
        rest = rest.substr(0, rest.rfind(" |"));
        std::vector<std::string> entries;
        std::size_t start = 0;
        // Splits at commas outside brackets, since an entry such as "(free, locked)" has one
        // inside. The loop runs one step past the end so that the last entry, which no comma
        // follows, is stored too.
        for (std::size_t i = 0, depth = 0; i <= rest.size(); ++i) {
            if (i < rest.size() && rest[i] == '(') ++depth;
            if (i < rest.size() && rest[i] == ')') --depth;
            if (i == rest.size() || (rest[i] == ',' && depth == 0)) {
                std::string e = rest.substr(start, i - start);
                // Removes the space that follows a separating comma.
                e.erase(0, e.find_first_not_of(' '));
                entries.push_back(e);
                start = i + 1;
            }
        }
        rows[tab] = entries;
    }
    return rows;
}

TEST(WardrobeContent, TheContentDocumentListsEveryTabAsTheMenuOffersIt) {
    const auto documented = DocumentedWardrobe();
    for (const auto& tab : game::WardrobeTabs()) {
        // Adds the tab's caption to the message of any failure inside this round of the loop.
        SCOPED_TRACE(tab.caption);
        const auto it = documented.find(tab.caption);
        ASSERT_NE(it, documented.end());
        // Must hold before the loop below, which uses one index for both lists.
        ASSERT_EQ(it->second.size(), tab.options.size());
        for (std::size_t i = 0; i < tab.options.size(); ++i) {
            const auto& o = tab.options[i];
            std::string how;
            // Rebuilds the bracketed text from the option's unlock kind: a price of 30 in gems
            // gives "30 gems", and a free option says whether it starts locked.
            switch (o.unlock) {
                case game::UnlockType::Coins: how = std::to_string(o.price) + " coins"; break;
                case game::UnlockType::Gems: how = std::to_string(o.price) + " gems"; break;
                case game::UnlockType::Video: how = "video"; break;
                case game::UnlockType::Free: how = o.unlocked ? "free" : "free, locked"; break;
            }
            // The closing bracket is left off and only this prefix is compared, so the document
            // may add words after the price. Option 2 named Sunflower at 1000 coins would give "2
            // Sunflower (1000 coins".
            const std::string want = std::to_string(i) + " " + o.name + " (" + how;
            EXPECT_EQ(it->second[i].substr(0, want.size()), want);
        }
    }
}

}  // namespace
