// The two singleton bases and the registration patterns of the scene registry.
#include <gtest/gtest.h>

#include "game/core/Reference.h"
#include "game/core/SingeltonBase.h"
#include "game/core/SingletonForScripts.h"
#include "tests/support/game/GameFixture.h"

namespace {

// Contrasts two ways of holding a single instance. One base creates its component when asked and
// tolerates a later duplicate; the other only finds what a scene placed and destroys the later
// object. Both keep the instance in a static slot, so the tests also check that the slot empties
// with its world. Frames are played before checking who survived, because removal need not be
// immediate.
struct AlwaysThere : game::SingeltonBase<AlwaysThere> {};
// Counts its creation steps, then hands over to the base, whose Awake must still run for
// registration and for the removal of duplicates.
struct SceneOnly : game::SingletonForScripts<SceneOnly> {
    int awakeCalls = 0;
    void Awake() override {
        ++awakeCalls;
        SingletonForScripts::Awake();
    }
};

using SingletonTest = game_test::GameTest;

TEST_F(SingletonTest, SingeltonBaseCreatesAHiddenSurvivorWhenNoneExistsAndKeepsIt) {
    // Reading the slot is what creates the object; nothing was spawned beforehand.
    AlwaysThere* first = AlwaysThere::Instance;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->sceneId(), 0);  // survives scene loads
    EXPECT_EQ(AlwaysThere::Instance.Get(), first);
    EXPECT_EQ(world->FindObjectsOfType<AlwaysThere>().size(), 1u);
}

TEST_F(SingletonTest, SingeltonBaseTakesAnExistingComponentAndLeavesALaterOneAliveUnregistered) {
    auto* placed = Spawn<AlwaysThere>("Placed");
    auto* second = Spawn<AlwaysThere>("Second");
    Play(0.1);
    EXPECT_EQ(AlwaysThere::Instance.Get(), placed);
    EXPECT_FALSE(second->IsDestroying());
    EXPECT_EQ(world->FindObjectsOfType<AlwaysThere>().size(), 2u);
}

TEST_F(SingletonTest, SingletonForScriptsNeverCreatesOne) {
    EXPECT_EQ(SceneOnly::Instance.Get(), nullptr);
    EXPECT_FALSE(SceneOnly::Instance);
    // Asking twice left the world empty, so the lookup has no side effect on it.
    EXPECT_EQ(world->ObjectCount(), 0u);
}

TEST_F(SingletonTest, SingletonForScriptsFoundBeforeItsCreationStepKeepsItsPlace) {
    SceneOnly* placed = nullptr;
    {
        // Holds back Awake until the scope closes, which opens a gap where the component exists
        // but has not had its creation step.
        engine::BuildScope scope(*world);
        placed = Spawn<SceneOnly>("Stats");
        EXPECT_EQ(placed->awakeCalls, 0);
        EXPECT_EQ(SceneOnly::Instance.Get(), placed);  // asked for before its own creation step
    }
    // The slot already holds this component when Awake runs. Awake must recognise itself there and
    // not take the entry for a rival, or it would destroy its own object.
    EXPECT_EQ(placed->awakeCalls, 1);
    Play(0.1);
    EXPECT_FALSE(placed->IsDestroying());
    EXPECT_EQ(SceneOnly::Instance.Get(), placed);
}

TEST_F(SingletonTest, ALaterSingletonForScriptsDestroysItsOwnObject) {
    auto* first = Spawn<SceneOnly>("First");
    // A Ref turns false once its object is gone, whereas a raw pointer would dangle.
    engine::Ref<engine::GameObject> later = Spawn<SceneOnly>("Later")->gameObject();
    Play(0.1);
    EXPECT_FALSE(later);
    EXPECT_EQ(SceneOnly::Instance.Get(), first);
}

TEST_F(SingletonTest, TheSlotsAreEmptyInTheNextWorld) {
    Spawn<SceneOnly>("First");
    // Replaces the world with a new one. The slot is static, so a pointer left in it would refer
    // to a destroyed component.
    Restart();
    EXPECT_EQ(SceneOnly::Instance.Peek(), nullptr);
}

TEST_F(SingletonTest, ReferenceRegistersTheFirstAndEmptiesWhenItGoes) {
    auto* first = Spawn<game::Reference>("Reference");
    auto* second = Spawn<game::Reference>("Reference2");
    EXPECT_EQ(game::Reference::Instance.Get(), first);
    world->Destroy(first->gameObject());
    Play(0.1);
    // The second Reference does not move up: the slot stays empty although that component is still
    // alive.
    EXPECT_EQ(game::Reference::Instance.Get(), nullptr);
    EXPECT_FALSE(second->IsDestroying());  // stays alive, unregistered
}

}  // namespace
