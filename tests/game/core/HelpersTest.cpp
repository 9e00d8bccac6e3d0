// Icon lookup, the wide-screen layout, the transform copy and the match-3 picture pickers.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Application.h"
#include "engine/core/Resources.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Sprite.h"
#include "game/core/Constants.h"
#include "game/core/DeviceResolutionCheck.h"
#include "game/core/IconsManager.h"
#include "game/core/Seams.h"
#include "game/core/UtilityClass.h"
#include "tests/support/game/GameFixture.h"

namespace {
using engine::Sprite;

using HelpersTest = game_test::GameTest;

// Checks the helpers that turn an index, a screen size, a target transform or an item name into
// what the player sees. The picture cases replace the sprite provider with a stub: one set says
// which paths have a picture, and a list says which items the level asks for. Each stub sprite
// carries its path as its name, so comparing names shows which path a picker settled on. The set
// and the list have to be filled before a picker is called.
TEST_F(HelpersTest, AnIconIndexPastTheEndShowsTheFirstIcon) {
    auto* icons = Spawn<game::IconsManager>("IconsManager");
    icons->activitiesIcons = {Sprite::Named("a0", 1, 1), Sprite::Named("a1", 1, 1)};
    icons->jobIcons = {Sprite::Named("j0", 1, 1)};
    EXPECT_EQ(icons->GetActivityIcon(1)->name, "a1");
    // With two icons, index 1 is the last valid one. Index 2 and index 99 both fall back to icon 0
    // rather than being clamped to the last icon.
    EXPECT_EQ(icons->GetActivityIcon(2)->name, "a0");
    EXPECT_EQ(icons->GetActivityIcon(99)->name, "a0");
    EXPECT_EQ(icons->GetJobIcon(0)->name, "j0");
    EXPECT_EQ(icons->GetEventIconLarge(0), nullptr);  // an empty list has nothing to show
    EXPECT_EQ(game::IconsManager::Instance.Get(), icons);
}

// The ratios are 2340/1080 = 2.17, 1920/1080 = 1.78, 2052/1080 = 1.9 and 1080/2340 = 0.46. The
// switch to 1450 therefore happens above 1.78 and by 1.9, and the ratio is width over height, so a
// tall portrait screen keeps 1280.
TEST_F(HelpersTest, OnlyVeryWideScreensGetTheWiderReferenceLayout) {
    struct Case {
        int w, h;
        float expectedWidth;
    } cases[] = {{2340, 1080, 1450}, {1920, 1080, 1280}, {2052, 1080, 1450}, {1080, 2340, 1280}};
    for (const auto& c : cases) {
        // Set before the check component is added, so that it sees this case's size and not the
        // previous one's.
        engine::Screen::SetSize(c.w, c.h);
        engine::GameObject* canvas = world->CreateObject("Canvas");
        auto* scaler = canvas->AddComponent<engine::CanvasScaler>();
        scaler->referenceResolution = {1280, 720};
        canvas->AddComponent<game::DeviceResolutionCheck>();
        world->Step(1.0f / 60);
        EXPECT_EQ(scaler->referenceResolution.x, c.expectedWidth) << c.w << "x" << c.h;
        // Only the reference width differs between the layouts; the height is 720 in each case.
        EXPECT_EQ(scaler->referenceResolution.y, 720.0f);
    }
    // The screen size is shared by the whole process, so it is put back for the tests that follow.
    engine::Screen::SetSize(1280, 720);
}

TEST_F(HelpersTest, CopyTransformTakesWorldPositionAndRotationWithAnOptionalOffset) {
    auto* parent = world->CreateObject("Parent");
    // The parent's offset tells world from local: the target's world x is 10 + 1 = 11, while
    // copying its local position would give 1.
    parent->transform()->SetPosition({10, 0, 0});
    auto* target = world->CreateObject("Target", parent->transform());
    target->transform()->SetLocalPosition({1, 2, 3});
    target->transform()->SetLocalRotation(engine::Transform::Euler({0, 90, 0}));
    auto* mover = world->CreateObject("Mover");
    game::UtilityClass::CopyTransform(mover->transform(), target->transform());
    EXPECT_NEAR(mover->transform()->position().x, 11, 1e-5);
    EXPECT_NEAR(mover->transform()->position().z, 3, 1e-5);
    // The dot product of two unit quaternions is 1 when they are the same rotation.
    EXPECT_NEAR(glm::dot(mover->transform()->rotation(), target->transform()->rotation()), 1, 1e-5);
    // The second copy starts again from the target, giving y = 2 + 1 = 3. The offset lies along
    // the axis of the target's turn, so the turn does not alter it.
    game::UtilityClass::CopyTransform(mover->transform(), target->transform(), {0, 1, 0});
    EXPECT_NEAR(mover->transform()->position().y, 3, 1e-5);
    game::UtilityClass::CopyTransform(nullptr, target->transform());  // nothing to move: no crash
}

// Fixture for the picture pickers. It puts a stub behind the resource lookup and fills the two
// hooks the pickers consult: the running action's name and the level's targets.
class Match3PicturesTest : public HelpersTest {
protected:
    void SetUp() override {
        HelpersTest::SetUp();
        // Starts with no loaded assets, so a sprite left by an earlier test cannot answer in place
        // of the stub.
        engine::Resources::ClearAssets();
        engine::Resources::RegisterProvider<Sprite>([this](const std::string& path) -> std::shared_ptr<Sprite> {
            // A null answer is how a picker learns that a path has no picture and has to fall
            // back.
            if (!existing.count(path)) return nullptr;
            return Sprite::Named(path, 8, 8);
        });
        // The action name is the folder of the themed pictures, as in
        // GameItems/Red/Cooking/RedItem beside the plain GameItems/Red/RedItem.
        game::Seams::actionName = [] { return std::string("Cooking"); };
        // The list is read at each call, so a test may change the targets between two lookups.
        game::Seams::levelTargets = [this] { return targets; };
    }
    void TearDown() override {
        engine::Resources::ClearAssets();
        // The stub captures this fixture, so it has to be replaced before the fixture is
        // destroyed; the replacement finds nothing.
        engine::Resources::RegisterProvider<Sprite>([](const std::string&) { return std::shared_ptr<Sprite>(); });
        HelpersTest::TearDown();
    }
    // Makes a missing picture comparable as text instead of dereferencing null.
    static std::string Name(const std::shared_ptr<Sprite>& s) { return s ? s->name : "(none)"; }

    std::set<std::string> existing;
    std::vector<std::string> targets;
};

// A themed picture needs two things: the item is a level target and the themed path exists. Red
// has both; Blue and Cherry are targets without a themed file and fall back to the plain one. Plum
// has no file of either kind, so the result is null.
TEST_F(Match3PicturesTest, ThemedPicturesOnlyForLevelTargetsThatHaveOne) {
    existing = {"GameItems/Red/RedItem",
                "GameItems/Red/Cooking/RedItem",
                "GameItems/Blue/BlueItem",
                "GameItems/Red/RedItemHorizontal",
                "GameItems/Red/Cooking/RedItemHorizontal",
                "GameItems/Red/RedItemWrapped",
                "GameItems/Elements/Ice",
                "GameItems/SpecialBlocks/Stone",
                "GameItems/SpecialBlocks/Cooking/Stone",
                "GameItems/Collectables/Cherry"};
    targets = {"Red", "Blue", "Stone", "Cherry"};
    using C = game::Constants;
    // The pickers run while this table is being built, so the set and the targets must be complete
    // above it.
    struct Case {
        std::shared_ptr<Sprite> got;
        const char* expected;
    } cases[] = {
        {C::GetCandySprite("Red"), "GameItems/Red/Cooking/RedItem"},
        {C::GetCandySprite("Blue"), "GameItems/Blue/BlueItem"},  // a target without a themed picture
        {C::GetCandyStripeSprite("Red", "Horizontal"), "GameItems/Red/Cooking/RedItemHorizontal"},
        {C::GetWrappedCandySprite("Red"), "GameItems/Red/RedItemWrapped"},
        {C::GetElementSprite("Ice"), "GameItems/Elements/Ice"},
        {C::GetSpecialBlockSprite("Stone"), "GameItems/SpecialBlocks/Cooking/Stone"},
        {C::GetCollectableSprite("Cherry"), "GameItems/Collectables/Cherry"},
        {C::GetCollectableSprite("Plum"), "(none)"},
    };
    for (const auto& c : cases) EXPECT_EQ(Name(c.got), c.expected);
}

TEST_F(Match3PicturesTest, ANonTargetGetsThePlainPictureEvenWhenAThemedOneExists) {
    existing = {"GameItems/Red/RedItem", "GameItems/Red/Cooking/RedItem"};
    // Red's themed file exists, but only Green is a target, so the theme must not be used.
    targets = {"Green"};
    EXPECT_EQ(Name(game::Constants::GetCandySprite("Red")), "GameItems/Red/RedItem");
}

TEST_F(Match3PicturesTest, ChocolateIsASpecialBlockWhenPlainAndACollectableWhenThemed) {
    // The themed SpecialBlocks path and the plain Collectables path are left out, so each expected
    // answer can come from one folder only.
    existing = {"GameItems/SpecialBlocks/Chocolate", "GameItems/Collectables/Cooking/Chocolate"};
    targets = {};
    EXPECT_EQ(Name(game::Constants::chocolatesSprite()), "GameItems/SpecialBlocks/Chocolate");
    targets = {"Chocolate"};
    EXPECT_EQ(Name(game::Constants::chocolatesSprite()), "GameItems/Collectables/Cooking/Chocolate");
}

}  // namespace
