// The mother's navigation: coded walks call back once she is there and never sooner than 0.5 s,
// a new coded walk drops the old one, floor taps move her only when she is free, after the
// tutorial and for a single short tap, the ground-tap effect lies on the floor where the tap
// hit, teleporting, a marker that rides on a moving object, and the busy flag's seam and HUD.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Resources.h"
#include "engine/input/TouchCamera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/character/CharacterController.h"
#include "game/character/PlayerAIController.h"
#include "game/hud/HUDManager.h"
#include "tests/support/game/PeopleTestHouse.h"

using game::PlayerAIController;
using people_test::Flat;
using people_test::TestHouse;

namespace {

// Drives the mother's controller in a small test house, through coded walks with callbacks and
// through injected screen taps. Most tests build a bare walker, run a few frames so that
// components and navigation are up, give an order, then step time until a callback or a limit. The
// marker is the shared state: coded walks, plain moves and floor taps all shift it, and the agent
// follows it. A pending callback belongs to the walk rather than to the point, so a moved marker
// carries it along, while a new coded walk replaces it.
struct Mother {
    engine::GameObject* go = nullptr;
    PlayerAIController* ai = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    engine::Transform* target = nullptr;
};

// A bare walker (no animator, no body controller: the agent carries her at its own pace).
Mother MakeMother(TestHouse& h, glm::vec3 at) {
    // The marker starts at her own position, so she has nowhere to walk until a test moves it. The
    // agent is added before the controller, and the registry entry is filled by hand because no
    // scene builder runs here.
    Mother m;
    m.go = h.w.CreateObject("Mother");
    m.go->tag = "Player";
    m.go->transform()->SetPosition(at);
    m.agent = m.go->AddComponent<engine::NavMeshAgent>();
    m.agent->stoppingDistance = 0.3f;
    m.target = h.w.CreateObject("PlayerTarget")->transform();
    m.target->SetPosition(at);
    m.ai = m.go->AddComponent<PlayerAIController>();
    m.ai->target = m.target;
    m.ai->layerMask = engine::LayerMask::Bit(people_test::kFloorLayer);
    h.ref->playerAI = m.go;
    return m;
}

TEST(PlayerAIController, CodedWalkToWhereSheStandsCallsBackAfterHalfASecond) {
    TestHouse h;
    Mother m = MakeMother(h, {2, 0, 2});
    h.Frames(3);
    // She already stands on the point, so the distance is zero and the grace period alone decides
    // when the call comes.
    int calls = 0;
    const double start = engine::Time::time();
    double calledAt = -1;
    m.ai->SetPlayerTargetPosition(
        {2, 0, 2},
        [&] {
            ++calls;
            calledAt = engine::Time::time();
        },
        false);
    h.StepUntil([&] { return calls > 0; }, 2.0);
    ASSERT_EQ(calls, 1);
    EXPECT_GE(calledAt - start, PlayerAIController::kArrivalGrace - 1e-6);
    // Three frames, 0.05 s, are allowed for the frame on which the end of the grace period is
    // noticed.
    EXPECT_LE(calledAt - start, PlayerAIController::kArrivalGrace + 3.0 / 60);
    // Two more seconds on the spot show that the callback fires once and is not repeated while she
    // remains there.
    h.w.Advance(2.0);
    EXPECT_EQ(calls, 1);
}

TEST(PlayerAIController, CodedWalkArrivesWithinTheStoppingDistanceAroundAWall) {
    // The wall runs from z = -7 to 7 at x = 0, so the straight line is blocked. Round either end
    // the way is about 2 x sqrt(16 + 49) = 16 m, which is why the limit is 30 s.
    TestHouse h(/*wall=*/true);
    Mother m = MakeMother(h, {-4, 0, 0});
    h.Frames(2);
    bool reached = false;
    m.ai->SetPlayerTargetPosition(
        {4, 0, 0}, [&] { reached = true; }, false);
    h.StepUntil([&] { return reached; }, 30.0);
    ASSERT_TRUE(reached);
    EXPECT_LE(Flat(m.go->transform()->position(), {4, 0, 0}), m.agent->stoppingDistance + 0.05f);
    EXPECT_LE(m.ai->RemainingDistance(), m.agent->stoppingDistance + 0.05f);
    EXPECT_FALSE(m.ai->HasPendingWalk());
}

TEST(PlayerAIController, ANewCodedWalkDropsThePendingOneWithItsCallback) {
    TestHouse h;
    Mother m = MakeMother(h, {0, 0, 0});
    h.Frames(2);
    int first = 0, second = 0;
    m.ai->SetPlayerTargetPosition(
        {6, 0, 0}, [&] { ++first; }, false);
    // 0.3 s is still inside the grace period, so the first callback cannot have come before it is
    // replaced.
    h.w.Advance(0.3);
    m.ai->SetPlayerTargetPosition(
        {-3, 0, 3}, [&] { ++second; }, false);
    h.StepUntil([&] { return second > 0; }, 20.0);
    // The extra second would expose a first callback that was only delayed and not dropped.
    h.w.Advance(1.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // 0.35 is the stopping distance of 0.3 plus 0.05 of tolerance.
    EXPECT_LE(Flat(m.go->transform()->position(), {-3, 0, 3}), 0.35f);
}

TEST(PlayerAIController, APlainTargetMoveKeepsThePendingCallbackForTheNewPoint) {
    TestHouse h;
    Mother m = MakeMother(h, {0, 0, 0});
    h.Frames(2);
    int calls = 0;
    m.ai->SetPlayerTargetPosition(
        {5, 0, 0}, [&] { ++calls; }, false);
    h.w.Advance(0.2);
    // This overload takes no callback and leaves the pending one in force, unlike the
    // three-argument call, which replaces it.
    m.ai->SetPlayerTargetPosition(glm::vec3(-4, 0, -2));
    h.StepUntil([&] { return calls > 0; }, 20.0);
    EXPECT_EQ(calls, 1);
    EXPECT_LE(Flat(m.go->transform()->position(), {-4, 0, -2}), 0.35f);
}

TEST(PlayerAIController, ACodedWalkWaitsWhileNavigationIsOff) {
    TestHouse h;
    Mother m = MakeMother(h, {0, 0, 0});
    h.Frames(2);
    // She is at the goal already, so only the disabled agent can hold the callback back; 3 s is
    // well beyond the grace period.
    m.agent->SetEnabled(false);
    bool reached = false;
    m.ai->SetPlayerTargetPosition(
        {0, 0, 0}, [&] { reached = true; }, false);
    h.w.Advance(3.0);
    EXPECT_FALSE(reached);
    m.agent->SetEnabled(true);
    h.StepUntil([&] { return reached; }, 2.0);
    EXPECT_TRUE(reached);
}

TEST(PlayerAIController, SpawningFocusesTheCameraAndPutsHerThereAtOnce) {
    TestHouse h;
    auto* touchCamera = h.ref->MainCamera->AddComponent<engine::TouchCamera>();
    touchCamera->useBounds = false;
    Mother m = MakeMother(h, {0, 0, 0});
    h.Frames(2);
    bool reached = false;
    const double start = engine::Time::time();
    double at = 0;
    m.ai->SetPlayerTargetPosition(
        {5, 0, 5},
        [&] {
            reached = true;
            at = engine::Time::time();
        },
        true);
    // No frame has run since the call, so she must have been moved inside it and not by the agent.
    EXPECT_LT(Flat(m.go->transform()->position(), {5, 0, 5}), 1e-4f);
    EXPECT_TRUE(touchCamera->isFocusing());
    h.StepUntil([&] { return reached; }, 3.0);
    ASSERT_TRUE(reached);
    // Even a spawn, which leaves no distance to cover, waits the half second before calling back.
    EXPECT_GE(at - start, 0.5 - 1e-6);
    EXPECT_LT(Flat(m.go->transform()->position(), {5, 0, 5}), 0.1f);
}

TEST(PlayerAIController, SheFollowsAMarkerThatRidesOnAMovingObjectAndKeepsItWhenDetached) {
    TestHouse h;
    Mother m = MakeMother(h, {0, 0, 0});
    engine::GameObject* cart = h.w.CreateObject("Cart");
    cart->transform()->SetPosition({-6, 0, 4});
    h.Frames(2);
    m.ai->ChangeTargetParent(cart->transform());
    EXPECT_EQ(m.target->parent(), cart->transform());
    // Taking a new parent also moves the marker onto it; it does not keep its old place in the
    // world.
    EXPECT_LT(glm::distance(m.target->position(), glm::vec3(-6, 0, 4)), 1e-5f);
    // The cart rolls east at 0.5 m/s; she keeps up.
    for (int i = 0; i < 60 * 12; ++i) {
        // 720 frames of 0.5 / 60 m carry the cart 6 m, from x = -6 to 0, so it stays on the floor
        // and she has time to catch up.
        cart->transform()->SetPosition(cart->transform()->position() + glm::vec3(0.5f / 60, 0, 0));
        h.Frames(1);
    }
    EXPECT_LT(Flat(m.go->transform()->position(), cart->transform()->position()), 0.6f);
    // Detaching has to preserve the world position: if only the local offset survived, the marker
    // would jump to near the origin.
    const glm::vec3 left = m.target->position();
    m.ai->ChangeTargetParent(nullptr);
    EXPECT_EQ(m.target->parent(), nullptr);
    EXPECT_LT(glm::distance(m.target->position(), left), 1e-5f);
}

TEST(PlayerAIController, RemainingDistanceIgnoresHeight) {
    TestHouse h;
    Mother m = MakeMother(h, {0, 0, 0});
    m.target->SetPosition({3, 5, 4});
    // Over the ground the distance is sqrt(9 + 16) = 5; with the height of 5 counted it would be
    // about 7.07.
    EXPECT_NEAR(m.ai->RemainingDistance(), 5.0f, 1e-5f);
}

// Floor taps through the touch input: which ones move the marker and leave the tap effect.
struct TapCase {
    const char* what;
    bool busy;
    bool tutorialFinished;
    bool doubleTap;
    bool longTap;
    // The expected outcome: whether the marker moves and one effect copy appears.
    bool moves;
};

class FloorTap : public ::testing::TestWithParam<TapCase> {};

TEST_P(FloorTap, MovesTheMarkerOnlyForASingleShortTapWhenFree) {
    const TapCase c = GetParam();
    TestHouse h;
    engine::GameObject* effect = h.w.CreateObject("GroundTapEffect");
    effect->SetActive(false);
    h.ref->GroundTapEffect = effect;
    Mother m = MakeMother(h, {0, 0, 0});
    h.Frames(2);
    // Set after the first frames, so that in every case she has started up with the tutorial
    // finished and only the tap itself meets the changed flag.
    game::UserPrefs::isTutorialFinished = c.tutorialFinished;
    m.ai->SetPlayerBusy(c.busy);
    const glm::vec3 spot{3, 0, 2};
    const glm::vec2 screen = h.ScreenOf(spot);
    if (c.doubleTap) {
        h.Tap(screen);
        // The first tap of the pair is a single tap; start from a still marker again.
        m.target->SetPosition({0, 0, 0});
        // Removes the copy left by the first tap but spares the template, so the count below
        // concerns the second tap alone.
        for (auto* e : h.w.FindObjectsOfType<engine::Transform>())
            if (e->gameObject()->name == "GroundTapEffect" && e->gameObject() != effect)
                h.w.DestroyImmediate(e->gameObject());
        // This press comes one frame after the first release, close enough to count as the second
        // half of a double tap.
        h.Tap(screen);
    } else if (c.longTap) {
        engine::Input::InjectPointerDown(0, screen);
        // 90 frames hold the press for 1.5 s, long enough to count as a long tap.
        h.Frames(90);
        engine::Input::InjectPointerUp(0, screen);
        h.Frames(1);
    } else {
        h.Tap(screen);
    }
    int copies = 0;
    engine::GameObject* copy = nullptr;
    for (engine::GameObject* go : h.w.AllObjects())
        if (go->name == "GroundTapEffect" && go != effect) {
            ++copies;
            copy = go;
        }
    if (c.moves) {
        EXPECT_LT(glm::distance(m.target->position(), spot), 0.05f) << c.what;
        ASSERT_EQ(copies, 1) << c.what;
        // The copy lies 0.1 above the floor's top at y = 0.
        EXPECT_NEAR(copy->transform()->position().y, 0.1f, 0.01f) << c.what;
        const glm::quat flat = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));
        // A quaternion and its negative describe the same rotation, so the absolute value of the
        // dot product is compared with 1.
        EXPECT_NEAR(std::abs(glm::dot(copy->transform()->rotation(), flat)), 1.0f, 1e-4f) << c.what;
    } else {
        EXPECT_LT(glm::distance(m.target->position(), glm::vec3(0, 0, 0)), 1e-4f) << c.what;
        EXPECT_EQ(copies, 0) << c.what;
    }
    // The flag is static and outlives the house, so it is put back for whatever runs next.
    game::UserPrefs::isTutorialFinished = true;
}

// Each refused case differs from the plain single tap in exactly one condition, so a failure
// points at the rule that broke.
INSTANTIATE_TEST_SUITE_P(Taps, FloorTap,
                         ::testing::Values(TapCase{"single tap", false, true, false, false, true},
                                           TapCase{"while busy", true, true, false, false, false},
                                           TapCase{"during the tutorial", false, false, false, false, false},
                                           TapCase{"double tap", false, true, true, false, false},
                                           TapCase{"long tap", false, true, false, true, false}),
                         [](const ::testing::TestParamInfo<TapCase>& info) {
                             std::string name = info.param.what;
                             // GoogleTest does not accept spaces in parameter names, so "while
                             // busy" becomes "while_busy".
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

TEST(PlayerAIController, ATapThatMissesTheFloorDoesNothing) {
    TestHouse h;
    engine::GameObject* effect = h.w.CreateObject("GroundTapEffect");
    h.ref->GroundTapEffect = effect;
    Mother m = MakeMother(h, {0, 0, 0});
    h.Frames(2);
    h.Tap({640, 5});  // the sky above the far end of the floor
    EXPECT_LT(glm::distance(m.target->position(), glm::vec3(0)), 1e-4f);
    int copies = 0;
    for (engine::GameObject* go : h.w.AllObjects()) copies += go->name == "GroundTapEffect" ? 1 : 0;
    // The template is counted too, so 1 means that no copy was made.
    EXPECT_EQ(copies, 1);
}

TEST(PlayerAIController, ATapDuringACodedWalkMovesTheMarkerAndTheCallbackComesThere) {
    TestHouse h;
    Mother m = MakeMother(h, {0, 0, 0});
    h.Frames(2);
    int calls = 0;
    m.ai->SetPlayerTargetPosition(
        {6, 0, 0}, [&] { ++calls; }, false);
    // Five frames are about 0.08 s, so the coded walk is still pending when the tap comes.
    h.Frames(5);
    const glm::vec3 spot{-3, 0, 3};
    h.Tap(h.ScreenOf(spot));
    h.StepUntil([&] { return calls > 0; }, 20);
    EXPECT_EQ(calls, 1);
    EXPECT_LE(Flat(m.go->transform()->position(), spot), 0.35f);
}

TEST(PlayerAIController, TheBusyFlagFillsTheSeamAndHidesTheHud) {
    TestHouse h;
    engine::GameObject* hudObject = h.w.CreateObject("HUD");
    auto* group = hudObject->AddComponent<engine::CanvasGroup>();
    auto* hud = hudObject->AddComponent<game::HUDManager>();
    hud->hudGroup = group;
    Mother m = MakeMother(h, {0, 0, 0});
    EXPECT_FALSE(game::IsPlayerBusy());
    m.ai->SetPlayerBusy(true);
    EXPECT_TRUE(game::IsPlayerBusy());
    EXPECT_TRUE(m.ai->isBusy());
    EXPECT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->interactable);
    m.ai->SetPlayerBusy(false);
    EXPECT_FALSE(game::IsPlayerBusy());
    EXPECT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->interactable);
    // With the mother gone the seam still has to answer, and the answer is not busy.
    h.w.DestroyImmediate(m.go);
    EXPECT_FALSE(game::IsPlayerBusy());
}

TEST(PlayerAIController, AfterTheTutorialSheStartsAtTheDefaultPosition) {
    TestHouse h;
    engine::Transform* home = h.w.CreateObject("Home")->transform();
    home->SetPosition({-5, 0, 6});
    engine::GameObject* go = h.w.CreateObject("Mother");
    go->AddComponent<engine::NavMeshAgent>();
    engine::Transform* target = h.w.CreateObject("PlayerTarget")->transform();
    auto* ai = go->AddComponent<PlayerAIController>();
    ai->target = target;
    // Neither she nor the marker is placed by the test; both have to be brought to this position
    // during start-up.
    ai->defaultPosition = home;
    h.Frames(2);
    EXPECT_LT(Flat(go->transform()->position(), {-5, 0, 6}), 0.05f);
    EXPECT_LT(Flat(target->position(), {-5, 0, 6}), 1e-4f);
    EXPECT_FALSE(ai->agent->updateRotation);
}

TEST(CharacterController, AReleaseMovesTheWalkerOnlyWhenTheTouchMayBecomeAMove) {
    // Each pass builds a fresh house, so the second walker cannot inherit input or position from
    // the first.
    for (bool shouldMove : {false, true}) {
        TestHouse h;
        engine::GameObject* go = h.w.CreateObject("Walker");
        auto* agent = go->AddComponent<engine::NavMeshAgent>();
        auto* click = go->AddComponent<game::CharacterController>();
        click->_navAgent = agent;
        click->layersToDetect = engine::LayerMask::Bit(people_test::kFloorLayer);
        h.Frames(2);
        click->shouldMove = shouldMove;
        h.Tap(h.ScreenOf({4, 0, -3}));
        h.w.Advance(6.0);
        // One comparison covers both passes: the point is 5 m from the origin, so the walker is
        // within 0.1 of it only if the release became a move.
        EXPECT_EQ(Flat(go->transform()->position(), {4, 0, -3}) < 0.1f, shouldMove) << shouldMove;
    }
}

}  // namespace
