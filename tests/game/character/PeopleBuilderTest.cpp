// The people as the gameplay scene builds them: every character is in the registry, the mother
// has her two meshes with their avatars and the mouth's talking shapes at 36 to 38, and with
// the real animator and body controller she walks where a tap sends her, the family goes about
// its routine and the neighbours patrol.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanoidRig.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/PlayerAIController.h"
#include "game/household/FamilyAI.h"
#include "game/household/NPCAI.h"
#include "game/scenes/people/HumanoidFigure.h"
#include "game/scenes/people/PeopleBuilder.h"
#include "tests/support/game/PeopleTestHouse.h"

using people_test::Flat;
using people_test::TestHouse;

namespace {

game::HouseLayout SmallLayout() {
    game::HouseLayout l;
    l.floorLayer = people_test::kFloorLayer;
    l.playerStart = {{0, 0, 0}, 0};
    l.playerDefaultPosition = {{1, 0, 1}, 0};
    l.husbandStart = {{3, 0, 3}, 0};
    l.husbandSitting = {{-6, 0, 6}, 90};
    l.husbandSleeping = {{6, 0, 6}, 180};
    l.husbandStanding = {{4, 0, -2}, {-4, 0, -2}};
    l.sonStart = {{-3, 0, 3}, 0};
    l.sonSitting = {{-6, 0, -6}, 0};
    l.sonSleeping = {{6, 0, -6}, 0};
    l.sonStanding = {{2, 0, 5}, {-2, 0, 5}};
    l.outside = {{-9, 0, -9}, {9, 0, -9}};
    l.neighbours = {{{-10, 0, 10}, {-2, 0, 10}, {-6, 0, 8}}, {{2, 0, 10}, {10, 0, 10}, {6, 0, 8}}};
    l.chattingPosition = {0, 0, 8};
    return l;
}

struct Built {
    TestHouse h;
    game::People people;
    Built() {
        engine::BuildScope scope(h.w);
        people = game::BuildPeople(h.w, SmallLayout());
    }
};

TEST(PeopleBuilder, RegistersTheCharactersAndGivesTheMotherTwoMeshesAndHerMouthShapes) {
    Built b;
    EXPECT_EQ(b.h.ref->playerAI.Get(), b.people.mother);
    EXPECT_EQ(b.h.ref->husband.Get(), b.people.husband);
    EXPECT_EQ(b.h.ref->son.Get(), b.people.son);
    EXPECT_TRUE(b.h.ref->chattingPosition);
    EXPECT_EQ(b.people.mother->tag, "Player");
    EXPECT_EQ(game::PlayerAIController::Instance.Get(), b.people.playerAI);

    ASSERT_NE(b.people.mouth, nullptr);
    const auto& shapes = b.people.mouth->mesh->blendShapes();
    ASSERT_GT(static_cast<int>(shapes.size()), game::kSayLargeIndex);
    EXPECT_EQ(shapes[game::kSaySmallIndex].name, "SaySmall");
    EXPECT_EQ(shapes[game::kSayMediumIndex].name, "SayMedium");
    EXPECT_EQ(shapes[game::kSayLargeIndex].name, "SayLarge");

    // The dressed and the undressed skeleton each answer to their own avatar.
    EXPECT_TRUE(b.people.dressedMesh->activeSelf());
    EXPECT_FALSE(b.people.bodyMesh->activeSelf());
    auto* rig = b.people.mother->GetComponent<engine::HumanoidRig>();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->bone(engine::HumanBone::Head)->gameObject()->name, "Dressed_Head");
    rig->Bind(*engine::Avatar::Standard("Body", "Body_"));
    ASSERT_NE(rig->bone(engine::HumanBone::Head), nullptr);
    EXPECT_EQ(rig->bone(engine::HumanBone::Head)->gameObject()->name, "Body_Head");

    int npcs = 0;
    for (engine::GameObject* go : b.h.w.AllObjects()) npcs += go->name.find("NPC") != std::string::npos ? 1 : 0;
    EXPECT_GE(npcs, 2);
}

TEST(PeopleBuilder, TheAnimatedMotherWalksToATappedPoint) {
    Built b;
    b.h.Frames(3);
    const glm::vec3 spot{-5, 0, 4};
    b.h.Tap(b.h.ScreenOf(spot));
    EXPECT_LT(glm::distance(b.people.target->position(), spot), 0.05f);
    engine::Transform* mother = b.people.mother->transform();
    b.h.StepUntil([&] { return Flat(mother->position(), spot) <= game::kMotherStoppingDistance + 0.05f; }, 20);
    EXPECT_LE(Flat(mother->position(), spot), game::kMotherStoppingDistance + 0.05f);
    // She turned to walk there: the body faces roughly along the way she came.
    const glm::vec3 way = glm::normalize(spot - glm::vec3(1, 0, 1));
    EXPECT_GT(glm::dot(mother->forward(), way), 0.5f);
}

TEST(PeopleBuilder, TheFamilyAndTheNeighboursMoveOnTheirOwn) {
    Built b;
    b.h.Frames(2);
    const glm::vec3 husband0 = b.people.husband->transform()->position();
    const glm::vec3 npc0 = b.people.neighbours[0]->transform()->position();
    b.h.w.Advance(8.0);
    EXPECT_GT(Flat(b.people.husband->transform()->position(), husband0), 1.0f);
    EXPECT_GT(Flat(b.people.neighbours[0]->transform()->position(), npc0), 1.0f);
}

}  // namespace
