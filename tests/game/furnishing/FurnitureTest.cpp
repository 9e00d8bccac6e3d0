// Furnishing the house: the saved choice and unlock flags of every piece, the long press that
// opens the panel (with its ring, the busy rule and the tutorial's rule), previews that never
// change the choice, unlocks by coins, gems and rewarded video, accept and exit, the camera's
// flight in and back, and the tutorial's part. Built on the real house (its pieces, colliders
// and cameras) with the mode machine and the dialog list, on a 1280 x 720 screen.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/TouchInputController.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Ui.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/GAManager.h"
#include "game/core/GameManager.h"
#include "game/core/Reference.h"
#include "game/core/Seams.h"
#include "game/dialogs/PopUp.h"
#include "game/furnishing/ChangeableFurniture.h"
#include "game/furnishing/FurnitureManager.h"
#include "game/furnishing/FurniturePanel.h"
#include "game/furnishing/FurnitureUIManager.h"
#include "game/menus/SubMenuManager.h"
#include "game/scenes/house/FurnitureModels.h"
#include "game/scenes/house/HouseBuilder.h"
#include "game/stats/PlayerStatsManager.h"
#include "game/stats/UserPrefs.h"
#include "tests/support/game/GameFixture.h"

namespace {
using game::ChangeableFurniture;
using game::UserPrefs;

class FurnitureTest : public game_test::GameTest {
protected:
    // Leaves the house unbuilt, so a test can write saved values first and have Build() start from
    // them. The preferences are loaded before the tutorial flag is set, because a load afterwards
    // could overwrite it.
    void SetUp() override {
        GameTest::SetUp();
        engine::Application::SetHeadless(true);
        // The fixed size makes screen positions repeatable, and the ring test relies on it when it
        // compares canvas units with pixels one to one.
        engine::Screen::SetSize(1280, 720);
        // Input is static state shared between tests, so it is reset here and again in TearDown; a
        // finger left down by one test would otherwise reach the next.
        engine::Input::Reset();
        game::RegisterHouseTemplates();
        game::RegisterFurnitureTemplates();
        UserPrefs::Load();
        UserPrefs::isTutorialFinished = true;
    }
    void TearDown() override {
        engine::Input::Reset();
        GameTest::TearDown();
    }

    // Starts a session from whatever the preferences hold. The systems are added before the
    // objects, and the managers before the house, the furniture manager and the ring. Tests call
    // it themselves, after preparing the store.
    void Build() {
        world->AddSystem<engine::InputSystem>();
        engine::PhysicsSystem::Ensure(*world);
        engine::TweenSystem::Of(*world);
        world->AddSystem<engine::EventSystem>();
        {
            engine::BuildScope scope(*world);
            world->CreateObject("GameManager")->AddComponent<game::GameManager>();
            world->CreateObject("PlayerStatsManager")->AddComponent<game::PlayerStatsManager>();
            world->CreateObject("GAManager")->AddComponent<game::GAManager>();
            auto* menus = world->CreateObject("SubMenuManager")->AddComponent<game::SubMenuManager>();
            // Only the furniture panel is listed, as it is the one popup these tests open.
            game::SubMenu entry;
            entry.type = game::GameState::FURNITUREUIMANAGER;
            entry.path = "Popups/FURNITUREUIMANAGER";
            menus->subMenus.push_back(entry);
            world->CreateObject("Reference")->AddComponent<game::Reference>();
            house = game::BuildHouse(*world, game::HouseLayout{});
            manager = world->CreateObject("FurnitureManager")->AddComponent<game::FurnitureManager>();
            // The manager takes a bit mask and not a layer number: layer 3, for example, becomes
            // 8. The number comes from the same default layout that built the house, so the mask
            // matches the pieces' colliders.
            manager->changeableFurnitureLayer = engine::LayerMask::Bit(game::HouseLayout{}.furnitureLayer);
            ring = game::BuildFurnitureRing(*world);
            manager->furnitureLoadingFiller = ring;
        }
        world->Step(1.0f / 60);
        game::EnterMode(game::GameState::GAMEPLAY);  // as the HUD does at the start of play
    }
    // Plays the part of quitting and starting again: what was saved must come back through the
    // store. Build() replaces house, manager and ring, so pointers to pieces or managers taken
    // before this call must be fetched again.
    void Rebuild() {
        Restart();
        UserPrefs::Load();
        Build();
    }

    ChangeableFurniture* Piece(const std::string& type) const {
        // at() throws for an unknown type, where the [] operator would quietly add an empty entry.
        return house.furniture.at(type)->GetComponent<ChangeableFurniture>();
    }
    // Where a piece is on screen, through the camera the game uses now.
    glm::vec2 ScreenPoint(const std::string& type) const {
        game::Reference* ref = game::Reference::Instance;
        // Must follow the camera that is in use, or a press would land beside the piece. During
        // the tutorial that is the tutorial camera, which the test has to switch on itself.
        engine::GameObject* cam = UserPrefs::isTutorialFinished ? ref->MainCamera.Get() : ref->TutorialCamera.Get();
        const glm::vec3 at = house.furniture.at(type)->transform()->Find("PressPoint")->position();
        const glm::vec3 s = cam->GetComponent<engine::Camera>()->WorldToScreenPoint(at);
        return {s.x, s.y};
    }
    // A finger held still on a piece for `seconds`, lifted unless told otherwise.
    void LongPress(const std::string& type, double seconds = 1.1, bool lift = true) {
        // The point is worked out once, before the press, so the finger stays put even if the
        // camera moves during the hold. The default of 1.1 s is just over the one second that
        // fills the ring.
        const glm::vec2 at = ScreenPoint(type);
        engine::Input::InjectPointerDown(0, at);
        world->Step(1.0f / 60);
        for (double t = 0; t < seconds; t += 1.0 / 60) world->Step(1.0f / 60);
        // Leaving the finger down lets a test look at the ring halfway through a press.
        if (!lift) return;
        engine::Input::InjectPointerUp(0, at);
        world->Step(1.0f / 60);
    }
    // Presses a button the way a finger would, with down and up in separate frames. It first asks
    // the event system whether the button can be pressed, so a covered or hidden one fails with
    // the reason. A failed ASSERT here leaves only this helper, and the test itself carries on.
    void Press(const std::string& path) {
        engine::GameObject* go = world->FindPath(path);
        ASSERT_NE(go, nullptr) << path;
        auto* es = world->GetSystem<engine::EventSystem>();
        ASSERT_EQ(es->WhyNotPressable(go), "") << path;
        const glm::vec2 at = *engine::EventSystem::PressPoint(go);
        engine::Input::InjectPointerDown(0, at);
        world->Step(1.0f / 60);
        engine::Input::InjectPointerUp(0, at);
        world->Step(1.0f / 60);
    }
    game::FurnitureUIManager* panel() const { return game::FurnitureUIManager::Instance.Get(); }
    game::GameState mode() const { return game::GameManager::Instance->currentState; }
    // The ring is shown and hidden through the filler's parent, so the filler's own active flag
    // would say nothing.
    bool RingShown() const { return ring->transform()->parent()->gameObject()->activeSelf(); }
    std::string ShownModel(const std::string& type) const {
        // The parts of the shown model are named after the option's shapes; its first part tells.
        engine::Transform* model = house.furniture.at(type)->transform()->Find("Model");
        // A missing or empty model gives an empty name, which fails a comparison instead of
        // crashing.
        return model && model->childCount() > 0 ? model->GetChild(0)->gameObject()->name : "";
    }
    engine::PrefsStore& store() const { return engine::Prefs::Player(); }

    game::House house;
    game::FurnitureManager* manager = nullptr;
    engine::Image* ring = nullptr;
};

TEST_F(FurnitureTest, ASavedIndexZeroKeepsTheScenesModelAndASavedChoiceShowsAtStart) {
    // The choice is stored as a number under the type's name, and each unlock flag under the name
    // followed by the option's index, so CoffeeTableLounge3 is the flag of option 3.
    store().SetInt("CoffeeTableLounge", 2);
    store().SetBool("CoffeeTableLounge3", true);
    Build();
    ChangeableFurniture* table = Piece("CoffeeTableLounge");
    EXPECT_EQ(table->GetCurrentFurnitureIndex(), 2);
    EXPECT_EQ(table->shownIndex(), 2);
    world->Step(1.0f / 60);  // the scene's own model is gone at the end of the frame
    EXPECT_EQ(ShownModel("CoffeeTableLounge"), "Glass");
    EXPECT_TRUE(table->furnitureOptions[3].isUnlocked) << "the saved flag";
    EXPECT_TRUE(table->furnitureOptions[1].isUnlocked) << "the scene's default";
    // Choice and unlock are saved separately: option 2 is shown because it was chosen, yet it
    // stays locked because no flag was stored for it.
    EXPECT_FALSE(table->furnitureOptions[2].isUnlocked);
    ChangeableFurniture* sofa = Piece("SofaLounge");
    EXPECT_EQ(sofa->GetCurrentFurnitureIndex(), 0);
    // With nothing saved the index is 0, and the piece keeps the very object the scene built
    // instead of making a new one.
    EXPECT_EQ(sofa->currentObject.Get(), house.furniture["SofaLounge"]->transform()->Find("Model")->gameObject());
}

TEST_F(FurnitureTest, EveryPieceIsFoundAtItsPressPointFromTheMainCamera) {
    Build();
    for (const auto& [type, go] : house.furniture) {
        SCOPED_TRACE(type);
        // Goes through the same screen point that LongPress uses, so a piece hidden behind
        // another, or on the wrong layer, shows up here by its type and not as a puzzling failure
        // in a later test.
        EXPECT_TRUE(manager->DetectFurniture(ScreenPoint(type), 0.5f));
        EXPECT_EQ(manager->currentChangeableFurniture.Get(), Piece(type));
        EXPECT_EQ(Piece(type)->furnitureOptions.size(), game::house::FurnitureModels(type).size());
    }
}

TEST_F(FurnitureTest, ALongPressFillsTheRingWhereItStartedAndOpensThePanel) {
    Build();
    LongPress("CoffeeTableLounge", 0.5, false);
    ASSERT_TRUE(RingShown());
    // Half a second fills half the ring, so a full ring takes one second. The tolerance of 0.05
    // allows for about three frames.
    EXPECT_NEAR(ring->fillAmount, 0.5f, 0.05f);
    const glm::vec2 placed = engine::RectTransform::Of(ring->transform()->parent()->gameObject())->ScreenCenter();
    // The ring stands above the finger (100 canvas units) and stays there while the finger moves a little.
    const glm::vec2 finger = ScreenPoint("CoffeeTableLounge");
    EXPECT_NEAR(placed.x, finger.x, 1.0f);
    // Screen y grows downwards, so a ring above the finger has the smaller y, and the difference
    // is positive.
    EXPECT_NEAR(finger.y - placed.y, 100.0f, 1.0f);
    engine::Input::InjectPointerMove(0, finger + glm::vec2(6, 0));
    world->Step(1.0f / 60);
    EXPECT_NEAR(engine::RectTransform::Of(ring->transform()->parent()->gameObject())->ScreenCenter().x, placed.x,
                0.01f);
    // Forty frames are about 0.67 s; with the half second already held, that passes the one second
    // needed to open the panel.
    for (int i = 0; i < 40; ++i) world->Step(1.0f / 60);
    EXPECT_FALSE(RingShown());
    EXPECT_EQ(mode(), game::GameState::FURNITUREUIMANAGER);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->currentChangeableFurniture.Get(), Piece("CoffeeTableLounge"));
    EXPECT_TRUE(engine::Log::Contains("FB:Furniture:CoffeeTableLounge:Start"));
    // Another long press while the panel is open opens nothing more.
    game::FurnitureUIManager* open = panel();
    LongPress("SofaLounge");
    EXPECT_EQ(panel(), open);
    EXPECT_EQ(open->currentChangeableFurniture.Get(), Piece("CoffeeTableLounge"));
}

TEST_F(FurnitureTest, ALiftedFingerHidesTheRingAndOpensNothing) {
    Build();
    // At 0.6 s the ring is already showing but not yet full, so lifting the finger has something
    // to cancel.
    LongPress("SofaLounge", 0.6);
    EXPECT_FALSE(RingShown());
    EXPECT_EQ(panel(), nullptr);
    EXPECT_NE(mode(), game::GameState::FURNITUREUIMANAGER);
}

TEST_F(FurnitureTest, WhileSheIsBusyPressesAreIgnoredExceptTheTutorialsTable) {
    Build();
    // Replaced after Build(), and left in place for the rest of the test, so the tutorial's table
    // is seen to answer although she is still busy.
    game::Seams::isPlayerBusy = [] { return true; };
    LongPress("CoffeeTableLounge");
    EXPECT_EQ(panel(), nullptr);
    // In the tutorial she is held busy, and only the living room's coffee table answers.
    UserPrefs::isTutorialFinished = false;
    // ScreenPoint now aims through this camera, so it has to be active, with a frame run on it,
    // before the next press.
    game::Reference::Instance->TutorialCamera->SetActive(true);
    world->Step(1.0f / 60);
    LongPress("SofaLounge");
    EXPECT_EQ(panel(), nullptr);
    LongPress("CoffeeTableLounge");
    ASSERT_NE(panel(), nullptr);
    EXPECT_FALSE(panel()->exitButton->activeSelf()) << "no way out of the tutorial's panel but a new table";
    EXPECT_FALSE(panel()->acceptButton->activeSelf()) << "the table in place is not a new one";
    EXPECT_TRUE(panel()->TableTutorialGlowArrow->activeSelf());
    EXPECT_TRUE(panel()->TutorialOverlay->activeSelf());
    // Option 1 is unlocked from the start, so choosing it offers accept at once without a
    // purchase. The glowing arrow moves from the tables to the accept button at the same time.
    Press("FURNITUREUIMANAGER/Options/Option1");
    EXPECT_TRUE(panel()->acceptButton->activeSelf());
    EXPECT_TRUE(panel()->AcceptTutorialGlowArrow->activeSelf());
    EXPECT_FALSE(panel()->TableTutorialGlowArrow->activeSelf());
    int advanced = 0;
    // Hooked up just before the press, so the count covers the accept alone.
    game::Seams::tutorialNext = [&] { ++advanced; };
    Press("FURNITUREUIMANAGER/Accept");
    EXPECT_EQ(advanced, 1);
    EXPECT_EQ(store().GetInt("CoffeeTableLounge", -1), 1);
}

TEST_F(FurnitureTest, APreviewThatIsNotAcceptedLeavesTheSavedChoice) {
    Build();
    LongPress("CoffeeTableLounge");
    ASSERT_NE(panel(), nullptr);
    Press("FURNITUREUIMANAGER/Options/Option1");
    ChangeableFurniture* table = Piece("CoffeeTableLounge");
    EXPECT_EQ(table->shownIndex(), 1);
    // The shown index and the chosen index part company during a preview: 1 is on display while 0
    // is still the choice.
    EXPECT_EQ(table->GetCurrentFurnitureIndex(), 0);
    Press("FURNITUREUIMANAGER/Exit");
    EXPECT_EQ(table->shownIndex(), 0) << "the saved choice is back in place";
    // The default of -1 tells a missing key from a saved 0, which is also a valid choice.
    EXPECT_EQ(store().GetInt("CoffeeTableLounge", -1), -1) << "nothing was saved";
    // The camera flies back, then the popup closes and the mode returns.
    EXPECT_EQ(mode(), game::GameState::FURNITUREUIMANAGER);
    // Closing takes time because the camera must fly back first; five seconds is ample for that.
    Play(5);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_NE(mode(), game::GameState::FURNITUREUIMANAGER);
    EXPECT_FALSE(game::Reference::Instance->FurnitureCamera->activeSelf());
    EXPECT_TRUE(game::Reference::Instance->MainCamera->GetComponent<engine::Camera>()->enabled());
}

TEST_F(FurnitureTest, TheCameraFliesToThePiecesViewWhileThePanelIsOpen) {
    Build();
    LongPress("DoubleBed");
    ASSERT_NE(panel(), nullptr);
    engine::GameObject* cam = game::Reference::Instance->FurnitureCamera.Get();
    EXPECT_TRUE(cam->activeSelf());
    EXPECT_FALSE(game::Reference::Instance->MainCamera->GetComponent<engine::Camera>()->enabled());
    const glm::vec3 view = Piece("DoubleBed")->cameraView->position();
    const float start = glm::distance(cam->transform()->position(), view);
    Play(0.5);
    const float half = glm::distance(cam->transform()->position(), view);
    // The flight covers more than half the distance in the first half second, and after 3.5 s in
    // all it is within 0.05 of the view. Checking both catches a camera that jumps late as well as
    // one that stalls.
    EXPECT_LT(half, start * 0.5f);
    Play(3);
    EXPECT_LT(glm::distance(cam->transform()->position(), view), 0.05f);
    game::PopUp* popUp = panel()->GetComponent<game::PopUp>();
    popUp->BackButton();  // the back key leaves without accepting
    // isStart drops at once, while the panel itself remains until the flight back is over.
    EXPECT_FALSE(panel()->isStart);
    Play(5);
    EXPECT_EQ(panel(), nullptr);
}

TEST_F(FurnitureTest, CoinsAndGemsUnlockWhenThereAreEnoughAndAcceptSavesTheChoice) {
    Build();
    game::PlayerStatsManager* stats = game::PlayerStatsManager::Instance;
    LongPress("CoffeeTableLounge");
    ASSERT_NE(panel(), nullptr);
    const int coins = stats->coins();
    // Pressing the unlock button inside the option also selects that option, which is why the
    // selected index is 2 afterwards without a separate press.
    Press("FURNITUREUIMANAGER/Options/Option2/Unlock");
    ChangeableFurniture* table = Piece("CoffeeTableLounge");
    EXPECT_TRUE(table->furnitureOptions[2].isUnlocked);
    EXPECT_EQ(stats->coins(), coins - 2500);
    EXPECT_TRUE(store().GetBool("CoffeeTableLounge2", false));
    EXPECT_EQ(panel()->currentSelectedIndex, 2);
    EXPECT_TRUE(engine::Log::Contains("FB:Furniture:CoffeeTableLounge:2:CoinsUnlock"));
    // Too few gems: the option stays locked, nothing is taken, and accepting it only tries again.
    stats->IncreaseDecreaseGems(-stats->gems() + 5);
    Press("FURNITUREUIMANAGER/Options/Option3");
    Press("FURNITUREUIMANAGER/Accept");
    EXPECT_FALSE(table->furnitureOptions[3].isUnlocked);
    EXPECT_EQ(stats->gems(), 5);
    EXPECT_TRUE(panel()->isStart) << "a locked option keeps the panel open";
    // Option 2 was paid for above, so accepting it goes through, where the locked option 3 did
    // not.
    Press("FURNITUREUIMANAGER/Options/Option2");
    Press("FURNITUREUIMANAGER/Accept");
    EXPECT_EQ(table->GetCurrentFurnitureIndex(), 2);
    EXPECT_EQ(store().GetInt("CoffeeTableLounge", 0), 2);
    Play(5);
    // Looks again once the panel has closed, since closing without an accept puts the old model
    // back, and here that must not happen.
    EXPECT_EQ(table->shownIndex(), 2);

    Rebuild();
    // The table and stats pointers above belong to the world before the restart, so the piece is
    // looked up anew.
    EXPECT_EQ(Piece("CoffeeTableLounge")->GetCurrentFurnitureIndex(), 2);
    EXPECT_TRUE(Piece("CoffeeTableLounge")->furnitureOptions[2].isUnlocked);
}

TEST_F(FurnitureTest, AVideoRewardUnlocksOnlyTheRememberedPiece) {
    Build();
    LongPress("SofaBedroom");
    ASSERT_NE(panel(), nullptr);
    ChangeableFurniture* sofa = Piece("SofaBedroom");
    ChangeableFurniture* bed = Piece("DoubleBed");
    // The pending index is set by hand, and the reward event is raised directly below, so no
    // advertisement has to run.
    sofa->tempUnlockIndex = 2;  // "Slat bench", unlocked by a video
    // The bed has a pending index too, but the panel is open on the sofa. Only the sofa may take
    // the reward, or one video would unlock two pieces.
    bed->tempUnlockIndex = 3;
    game::AdsManager::rewardUser.Invoke(game::RewardType::FurnitureItem);
    EXPECT_TRUE(sofa->furnitureOptions[2].isUnlocked);
    EXPECT_FALSE(bed->furnitureOptions[3].isUnlocked);
    EXPECT_TRUE(store().GetBool("SofaBedroom2", false));
    EXPECT_TRUE(engine::Log::Contains("FB:Furniture:SofaBedroom:2:VideoUnlock"));
    // Another kind of reward unlocks nothing.
    sofa->tempUnlockIndex = 1;
    game::AdsManager::rewardUser.Invoke(game::RewardType::EnergyOnVideo);
    EXPECT_FALSE(sofa->furnitureOptions[1].isUnlocked);
}

TEST_F(FurnitureTest, AFreeOptionThatStartsLockedCannotBeUnlocked) {
    Build();
    ChangeableFurniture* table = Piece("CoffeeTableLounge");
    // The option is changed by hand into a mix of free and locked, then unlocked directly without
    // the panel.
    table->furnitureOptions[4].unlockType = game::UnlockType::Free;
    table->furnitureOptions[4].isUnlocked = false;
    table->OnUnlockFurnitureItem(4);
    EXPECT_FALSE(table->furnitureOptions[4].isUnlocked);
}

TEST_F(FurnitureTest, AcceptingTheSavedOptionSavesItAgainAndCloses) {
    Build();
    LongPress("Chairs");
    ASSERT_NE(panel(), nullptr);
    Press("FURNITUREUIMANAGER/Accept");
    EXPECT_FALSE(panel()->isStart);
    // Reading 0 instead of the default -1 shows that accept writes the choice even when it has not
    // changed, unlike exit, which writes nothing.
    EXPECT_EQ(store().GetInt("Chairs", -1), 0);
    Play(5);
    EXPECT_EQ(panel(), nullptr);
}

}  // namespace
