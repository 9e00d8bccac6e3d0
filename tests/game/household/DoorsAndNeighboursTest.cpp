// Doors and neighbours: the animated door opens away from the first comer (a comer exactly on
// the door's plane counts as in front), stays open while anyone is inside and closes the way it
// opened; the tweened door opens and closes for the player only; a neighbour patrols between
// his two ends, comes for a chat only when chosen and heads on for the same end afterwards;
// LookAt keeps facing its target.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/ThirdPersonCharacter.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/TweenSystem.h"
#include "game/household/DoorController.h"
#include "game/household/DoorControllerNew.h"
#include "game/household/LookAt.h"
#include "game/household/NPCAI.h"
#include "game/scenes/people/PeopleAnimators.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/PeopleTestHouse.h"

using people_test::Flat;
using people_test::TestHouse;

namespace {

// Tests doors, neighbours and the facing component in small worlds wired by hand. AnimatedDoor,
// TweenDoor and Neighbour each create their objects, set the references the component needs and
// run a frame before the test takes over. Tests then either call the component directly or move a
// collider through its trigger, and read the outcome from the animator, the transform or the
// agent. DoorStates gives the animated door five bare states and no transitions, so a change of
// state comes from the door's controller. The first state added is the one the animator starts in.
std::shared_ptr<engine::AnimatorController> DoorStates() {
    auto c = std::make_shared<engine::AnimatorController>();
    auto& base = c->AddLayer("Base Layer");
    for (const char* s : {"Closed", "Open1", "Open2", "Close1", "Close2"}) base.AddState(s);
    return c;
}

// The log is declared before the world, so it is constructed first and destroyed last, and covers
// the world's whole life.
struct AnimatedDoor {
    hwtest::LogCapture log;
    engine::World w;
    engine::GameObject* door = nullptr;
    game::DoorController* controller = nullptr;
    engine::Animator* animator = nullptr;
    AnimatedDoor() {
        door = w.CreateObject("Door");
        door->transform()->SetPosition({2, 0, 3});
        animator = door->AddComponent<engine::Animator>();
        animator->controller = DoorStates();
        controller = door->AddComponent<game::DoorController>();
        // The door stands at x = 2 and faces +x, so only a visitor's x decides the side he comes
        // from.
        controller->direction = {1, 0, 0};
        controller->animator = animator;
        w.Step(1.0f / 60);
    }
    // A visitor has no collider, so he cannot set off a trigger. Tests either report him to the
    // controller themselves or add a body to him.
    engine::GameObject* Visitor(const char* name, glm::vec3 at) {
        engine::GameObject* go = w.CreateObject(name);
        go->transform()->SetPosition(at);
        return go;
    }
    std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }
};

TEST(DoorController, OpensAwayFromTheFirstComerAndClosesTheSameWay) {
    // Measured along the door's direction the comers stand at -1.5, 0 and 1.5. The negative one
    // gets Open1, and zero falls in with the positive one and gets Open2. Their z is 0.5 off the
    // door's, which must make no difference.
    struct Case {
        float x;  // the comer's x; the door stands at x = 2 facing +x
        const char* open;
        const char* close;
    } cases[] = {{0.5f, "Open1", "Close1"}, {2.0f, "Open2", "Close2"}, {3.5f, "Open2", "Close2"}};
    for (const Case& c : cases) {
        // A new door for each case, so that no state is carried over from the one before.
        AnimatedDoor d;
        engine::GameObject* a = d.Visitor("A", {c.x, 0, 3.5f});
        d.controller->ObjectEntered(a);
        EXPECT_TRUE(d.controller->IsOpen) << c.x;
        // No step runs between the call and this check, so the state has to change within
        // ObjectEntered itself.
        EXPECT_EQ(d.State(), c.open) << c.x;
        d.controller->ObjectLeft(a);
        EXPECT_FALSE(d.controller->IsOpen) << c.x;
        EXPECT_EQ(d.State(), c.close) << c.x;
    }
}

TEST(DoorController, StaysOpenWhileAnyoneIsInsideAndASecondComerDoesNotTurnIt) {
    AnimatedDoor d;
    // A stands behind the door and B in front. Were the side worked out again for B, the state
    // would turn to Open2.
    engine::GameObject* a = d.Visitor("A", {0, 0, 3});
    engine::GameObject* b = d.Visitor("B", {4, 0, 3});
    d.controller->ObjectEntered(a);
    d.controller->ObjectEntered(b);
    EXPECT_EQ(d.State(), "Open1");
    EXPECT_TRUE(d.controller->isInOrOut);
    // The first comer leaves first, so the door must go by who is still inside and not by who
    // opened it.
    d.controller->ObjectLeft(a);
    EXPECT_TRUE(d.controller->IsOpen);
    EXPECT_EQ(d.State(), "Open1");
    d.controller->ObjectLeft(b);
    EXPECT_FALSE(d.controller->IsOpen);
    // B came from the other side, yet the closing state matches the opening A caused: the side is
    // kept until the door is shut.
    EXPECT_EQ(d.State(), "Close1");
}

TEST(DoorController, AWalkerThroughTheTriggerVolumeOpensAndClosesIt) {
    AnimatedDoor d;
    auto* volume = d.door->AddComponent<engine::BoxCollider>();
    volume->isTrigger = true;
    volume->SetSize({2, 2, 2});
    volume->SetCenter({0, 1, 0});
    engine::GameObject* walker = d.Visitor("Walker", {-2.01f, 0, 3});
    auto* body = walker->AddComponent<engine::CapsuleCollider>();
    body->SetRadius(0.3f);
    body->SetHeight(1.7f);
    // Half the height of 1.7, which puts the capsule's foot at the walker's own position on the
    // floor.
    body->SetCenter({0, 0.85f, 0});
    // Across the door from -x to +x, 2 cm a frame of one fixed step each. Every place is worked
    // out from the step's number (not summed up), so the capsule first overlaps the volume
    // (x from 1 to 3) at step 136 (x = 0.71) and has left it at step 266 (x = 3.31): no step
    // stands within a centimetre of an edge, and the door must answer in the step it is reached.
    using Change = std::pair<int, std::string>;
    // Holds the state at the start and each later change with its step. An extra flicker of the
    // door would add an entry and fail the comparison as surely as a late answer.
    std::vector<Change> seen{{0, d.State()}};
    for (int i = 1; i <= 300; ++i) {
        walker->transform()->SetPosition({-2.01f + 0.02f * static_cast<float>(i), 0, 3});
        // A frame exactly one fixed step long keeps frames and physics steps in pace, so i can be
        // read as the physics step.
        d.w.Step(engine::Time::fixedDeltaTime());
        if (seen.back().second != d.State()) seen.emplace_back(i, d.State());
    }
    // At step 135 the capsule reaches x = 0.69 + 0.3 = 0.99, still short of the volume's edge at
    // 1; step 136 brings it to 1.01. On the way out, its rear is at 2.99 at step 265 and at 3.01
    // at step 266.
    EXPECT_EQ(seen, (std::vector<Change>{{0, "Closed"}, {136, "Open1"}, {266, "Close1"}}));
}

// The leaf and the two pose markers share one parent, so their rotations are measured in the same
// frame. Opened is turned by 90 degrees and Closed is left unturned, which makes the leaf's yaw
// the measure of how far the door is open.
struct TweenDoor {
    hwtest::LogCapture log;
    engine::World w;
    engine::GameObject* root = nullptr;
    engine::Transform* leaf = nullptr;
    game::DoorControllerNew* door = nullptr;
    TweenDoor() {
        w.AddSystem<engine::TweenSystem>();
        root = w.CreateObject("ShowerDoor");
        leaf = w.CreateObject("Leaf", root->transform())->transform();
        engine::Transform* open = w.CreateObject("Opened", root->transform())->transform();
        open->SetEulerAngles({0, 90, 0});
        engine::Transform* closed = w.CreateObject("Closed", root->transform())->transform();
        door = root->AddComponent<game::DoorControllerNew>();
        door->door = leaf;
        door->openedTransform = open;
        door->closedTransform = closed;
        auto* volume = root->AddComponent<engine::BoxCollider>();
        volume->isTrigger = true;
        volume->SetSize({2, 2, 2});
        w.Step(1.0f / 60);
    }
    float Yaw() const { return leaf->eulerAngles().y; }
};

TEST(DoorControllerNew, TurnsToTheOpenPoseOverItsTimeAndBack) {
    TweenDoor d;
    d.door->Open();
    // The flag tells the door's intent and flips at once, before the leaf has moved.
    EXPECT_TRUE(d.door->opened);
    d.w.Advance(1.0);
    // After 1 s the leaf must be on its way, neither still at rest nor already there. A door that
    // snapped open would fail here. By 2.1 s in all it has to have arrived.
    EXPECT_GT(d.Yaw(), 10.0f);
    EXPECT_LT(d.Yaw(), 85.0f);
    d.w.Advance(1.1);
    EXPECT_NEAR(d.Yaw(), 90.0f, 0.5f);
    d.door->Close();
    EXPECT_FALSE(d.door->opened);
    d.w.Advance(2.1);
    // Compares with the unturned rotation. The absolute value is needed because q and -q are the
    // same rotation; the tolerance allows about 1.6 degrees.
    EXPECT_NEAR(std::abs(glm::dot(d.leaf->rotation(), glm::quat(1, 0, 0, 0))), 1.0f, 1e-4f);
}

TEST(DoorControllerNew, OnlyThePlayerOpensItThroughTheVolume) {
    for (const char* tag : {"Untagged", "Player"}) {
        TweenDoor d;
        engine::GameObject* visitor = d.w.CreateObject("Visitor");
        visitor->tag = tag;
        // With a radius of 0.3 the visitor reaches to x = 4.7, well clear of the volume's edge at
        // 1. He starts outside and is moved in after a short wait, so that a real entry takes
        // place.
        visitor->transform()->SetPosition({5, 0, 0});
        visitor->AddComponent<engine::SphereCollider>()->SetRadius(0.3f);
        d.w.Advance(0.1);
        visitor->transform()->SetPosition({0, 0, 0});
        d.w.Advance(0.1);
        const bool player = std::string(tag) == "Player";
        EXPECT_EQ(d.door->opened, player) << tag;
        visitor->transform()->SetPosition({5, 0, 0});
        d.w.Advance(0.1);
        // For the player this shows that leaving shuts the door; for the untagged visitor, that
        // his leaving does not disturb it.
        EXPECT_FALSE(d.door->opened) << tag;
    }
}

struct Neighbour {
    TestHouse h;
    engine::GameObject* go = nullptr;
    game::NPCAI* npc = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    engine::Animator* animator = nullptr;
    explicit Neighbour(int seed) {
        // Seeded before the components are added, so what they draw at random repeats for a given
        // seed. The tests still read his first end from destinationIndex and do not assume it.
        engine::Random::Seed(static_cast<std::uint64_t>(seed));
        go = h.w.CreateObject("NPC_Test");
        go->transform()->SetPosition({0, 0, 8});
        agent = go->AddComponent<engine::NavMeshAgent>();
        // He halts up to 0.5 short of a goal, which is why the tests accept a distance of 0.55.
        agent->stoppingDistance = 0.5f;
        animator = go->AddComponent<engine::Animator>();
        animator->controller = game::NeighbourAnimatorController();
        // The walk animation sets his pace, as in the house.
        go->AddComponent<engine::ThirdPersonCharacter>()->applyMovement = false;
        npc = go->AddComponent<game::NPCAI>();
        auto spot = [&](const char* name, glm::vec3 p) {
            engine::Transform* t = h.w.CreateObject(name)->transform();
            t->SetPosition(p);
            return t;
        };
        npc->Position1 = spot("End1", {-6, 0, 8});
        npc->Position2 = spot("End2", {6, 0, 8});
        npc->chattingPosition = spot("Chat", {0, 0, 2});
        // The ends and the chatting spot are set before this frame runs, and after it he already
        // has a target, which the tests read at once.
        h.Frames(1);
    }
    // Index 1 stands for Position1, but index 0 stands for Position2.
    glm::vec3 End(int i) const { return (i == 1 ? npc->Position1 : npc->Position2)->position(); }
};

TEST(NPCAI, PatrolsBackAndForthBetweenTheTwoEnds) {
    Neighbour n(3);
    const int firstIndex = n.npc->destinationIndex;
    const glm::vec3 first = n.End(firstIndex);
    EXPECT_LT(glm::distance(n.npc->currentTargetPosition, first), 1e-4f);
    // The index changes when he turns round, so his position right after the change shows where he
    // turned. If the wait runs out, the assertion below reports it.
    n.h.StepUntil([&] { return n.npc->destinationIndex != firstIndex; }, 20);
    ASSERT_NE(n.npc->destinationIndex, firstIndex);
    EXPECT_LE(Flat(n.go->transform()->position(), first), 0.55f);
    const glm::vec3 second = n.End(firstIndex == 1 ? 0 : 1);
    EXPECT_LT(glm::distance(n.npc->currentTargetPosition, second), 1e-4f);
    n.h.StepUntil([&] { return n.npc->destinationIndex == firstIndex; }, 20);
    EXPECT_LE(Flat(n.go->transform()->position(), second), 0.55f);
}

TEST(NPCAI, AChatPositionWhileNotChattingKeepsThePatrol) {
    Neighbour n(4);
    n.h.w.Advance(0.5);
    // Outside a chat the call must change neither his state nor where the agent is going.
    n.npc->SetChattingPosition(glm::vec3(0, 0, -6));
    EXPECT_FALSE(n.npc->isChatting);
    EXPECT_LT(Flat(n.agent->destination(), n.npc->currentTargetPosition), 0.01f);
}

TEST(NPCAI, AfterAChatHeHeadsForTheEndHeWasWalkingTo) {
    Neighbour n(5);
    n.h.w.Advance(0.5);
    // Kept before the chat begins, as the end he has to take up again afterwards.
    const glm::vec3 heading = n.npc->currentTargetPosition;
    // Without an argument the call starts the chat and sends him to his chatting spot. With a
    // position, once he is chatting, it moves his goal there instead.
    n.npc->SetChattingPosition();
    EXPECT_TRUE(n.npc->isChatting);
    n.h.StepUntil([&] { return Flat(n.go->transform()->position(), {0, 0, 2}) <= 0.55f; }, 20);
    const glm::vec3 mother{1, 0, 1};
    n.npc->SetChattingPosition(mother);
    EXPECT_LT(Flat(n.agent->destination(), mother), 0.05f);
    n.npc->StartChatting();
    EXPECT_TRUE(n.agent->isStopped);
    EXPECT_TRUE(n.animator->GetBool("Chatting"));
    n.h.w.Advance(3.0);
    // Ending the chat has to release the agent and restore both the target and the agent's
    // destination within the call, as the checks follow with no step between.
    n.npc->EndChatting();
    EXPECT_FALSE(n.npc->isChatting);
    EXPECT_FALSE(n.agent->isStopped);
    EXPECT_FALSE(n.animator->GetBool("Chatting"));
    EXPECT_LT(glm::distance(n.npc->currentTargetPosition, heading), 1e-4f);
    EXPECT_LT(Flat(n.agent->destination(), heading), 0.05f);
    n.h.StepUntil([&] { return Flat(n.go->transform()->position(), heading) <= 0.55f; }, 20);
    EXPECT_LE(Flat(n.go->transform()->position(), heading), 0.55f);
}

TEST(LookAt, FacesItsTargetEveryFrameAndStandsStillWithout) {
    engine::World w;
    engine::GameObject* head = w.CreateObject("Head");
    auto* look = head->AddComponent<game::LookAt>();
    engine::Transform* target = w.CreateObject("Target")->transform();
    target->SetPosition({3, 0, 0});
    look->target = target;
    w.Step(1.0f / 60);
    EXPECT_GT(glm::dot(head->transform()->forward(), glm::vec3(1, 0, 0)), 0.999f);
    // A quarter turn away from the first direction, so a component that looked only once would
    // fail.
    target->SetPosition({0, 0, -3});
    w.Step(1.0f / 60);
    EXPECT_GT(glm::dot(head->transform()->forward(), glm::vec3(0, 0, -1)), 0.999f);
    look->target = nullptr;
    // Taken after the target is cleared but before the step, so the comparison shows whether a
    // frame without a target turns the head.
    const glm::quat before = head->transform()->rotation();
    w.Step(1.0f / 60);
    EXPECT_NEAR(std::abs(glm::dot(head->transform()->rotation(), before)), 1.0f, 1e-6f);
}

}  // namespace
