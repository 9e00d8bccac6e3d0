// Walkers on the crowd: around a wall to the target and stopping within the stopping distance,
// never arriving somewhere out of reach, going straight once an obstacle is switched off,
// warping, holding still at time scale 0, following a transform moved by code.
#include "NavTestSupport.h"

using namespace nav_test;
using engine::NavMeshAgent;
using engine::NavMeshObstacle;
using engine::NavMeshPathStatus;
using engine::Time;

namespace {
const glm::vec3 kStart{-5, 0, 2};
const glm::vec3 kTarget{5, 0, 2};
}  // namespace

TEST(NavMeshAgent, WalksAroundTheWallAndStopsWithinItsStoppingDistance) {
    for (float stopping : {0.0f, 0.5f, 1.5f}) {
        House h;
        NavMeshAgent* a = h.Agent(kStart);
        a->stoppingDistance = stopping;
        ASSERT_TRUE(a->isOnNavMesh());
        ASSERT_TRUE(a->SetDestination(kTarget));
        EXPECT_TRUE(a->pathPending());
        EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);

        // Never through the wall: on crossing x = 0 the walker is beyond the wall's end.
        double t = 0;
        glm::vec3 last = a->transform()->position();
        bool crossedAroundTheEnd = false;
        while (t < 20) {
            h.w.Step(1.0f / 60);
            t += 1.0 / 60;
            const glm::vec3 p = a->transform()->position();
            if ((last.x < 0) != (p.x < 0)) {
                EXPECT_LT(p.z, kWallGapEnd) << stopping;
                crossedAroundTheEnd = true;
            }
            last = p;
            if (!a->pathPending() && a->hasPath() && a->remainingDistance() <= a->stoppingDistance) break;
        }
        EXPECT_TRUE(crossedAroundTheEnd) << stopping;
        // The way round is about 14.7 m at 3.5 m/s.
        EXPECT_GT(t, 14.0 / 3.5) << stopping;
        EXPECT_LT(t, 20.0) << stopping;
        EXPECT_LE(a->remainingDistance(), stopping) << stopping;
        // It stands still and stays put once there.
        h.w.Advance(1.0);
        EXPECT_LT(glm::length(a->velocity()), 0.01f) << stopping;
        EXPECT_LT(glm::length(a->desiredVelocity()), 0.01f) << stopping;
        EXPECT_LE(a->remainingDistance(), stopping + 0.01f) << stopping;
        EXPECT_NEAR(Flat(a->transform()->position(), kTarget), stopping, stopping > 0 ? 0.15f : 0.01f) << stopping;
        EXPECT_NEAR(a->transform()->position().y, 0.0f, 0.01f);
        EXPECT_TRUE(a->hasPath());
    }
}

TEST(NavMeshAgent, PlaceOutOfReachGivesNoPathAndIsNeverReached) {
    House h;
    NavMeshAgent* a = h.Agent(kStart);
    EXPECT_FALSE(a->SetDestination({0, 0, 20}));  // on the island
    EXPECT_FALSE(a->hasPath());
    EXPECT_FALSE(a->pathPending());
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);
    EXPECT_TRUE(std::isinf(a->remainingDistance()));
    for (int i = 0; i < 60 * 20; ++i) {
        h.w.Step(1.0f / 60);
        ASSERT_GT(a->remainingDistance(), a->stoppingDistance);
    }
    EXPECT_LT(Flat(a->transform()->position(), kStart), 0.01f);  // it stood where it was

    // Nowhere near any ground: no path either, and setting it again changes nothing.
    EXPECT_FALSE(a->SetDestination({100, 0, 100}));
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(a->SetDestination({100, 0, 100}));

    // A walk under way that is redirected out of reach stops rather than finishing the old one.
    ASSERT_TRUE(a->SetDestination(kTarget));
    h.w.Advance(1.0);
    EXPECT_FALSE(a->SetDestination({0, 0, 20}));
    h.w.Advance(20.0);
    EXPECT_GT(Flat(a->transform()->position(), kTarget), 5.0f);
}

TEST(NavMeshAgent, ObstacleSwitchedOffLetsTheWalkerGoStraight) {
    // The wall is a carving obstacle here instead of geometry.
    struct Case {
        const char* what;
        double switchOffAt;  // < 0: never
    };
    for (const Case& c : std::vector<Case>{
             {"obstacle stays", -1}, {"switched off at the start", 0}, {"switched off on the way", 0.5}}) {
        House h(false);
        engine::GameObject* wall = h.w.CreateObject("Screen");
        wall->transform()->SetLocalPosition({0, 1, 1.5f});
        auto* obstacle = wall->AddComponent<NavMeshObstacle>();
        obstacle->size = {0.2f, 2, 9};
        NavMeshAgent* a = h.Agent(kStart);
        ASSERT_TRUE(a->SetDestination(kTarget));
        double t = 0;
        float furthestOff = 0;
        bool done = false;
        while (t < 20 && !done) {
            if (c.switchOffAt >= 0 && t >= c.switchOffAt) obstacle->SetEnabled(false);
            h.w.Step(1.0f / 60);
            t += 1.0 / 60;
            furthestOff = std::max(furthestOff, std::fabs(a->transform()->position().z - kStart.z));
            done = !a->pathPending() && a->hasPath() && a->remainingDistance() <= a->stoppingDistance;
        }
        ASSERT_TRUE(done) << c.what;
        if (c.switchOffAt < 0) {
            EXPECT_GT(furthestOff, 5.0f) << c.what;  // round the end of the screen
            EXPECT_GT(t, 14.0 / 3.5) << c.what;
        } else {
            EXPECT_LT(furthestOff, c.switchOffAt > 0 ? 1.5f : 0.05f) << c.what;
            EXPECT_LT(t, 10.0 / 3.5 + 1.5) << c.what;
        }
    }
}

TEST(NavMeshAgent, ObstacleSwitchedOnAcrossTheWayIsWalkedAround) {
    House h(false);
    engine::GameObject* post = h.w.CreateObject("Post");
    post->transform()->SetLocalPosition({0, 0.5f, 2});
    auto* obstacle = post->AddComponent<NavMeshObstacle>();
    obstacle->shape = engine::NavMeshObstacleShape::Capsule;
    obstacle->radius = 1.0f;
    obstacle->height = 1.0f;
    obstacle->SetEnabled(false);
    NavMeshAgent* a = h.Agent(kStart);
    ASSERT_TRUE(a->SetDestination(kTarget));
    h.w.Advance(0.5);
    obstacle->SetEnabled(true);
    float closest = 1e9f;
    for (int i = 0; i < 60 * 10; ++i) {
        h.w.Step(1.0f / 60);
        closest = std::min(closest, Flat(a->transform()->position(), {0, 0, 2}));
    }
    EXPECT_GT(closest, 1.0f + 0.3f - 0.1f);
    EXPECT_LT(Flat(a->transform()->position(), kTarget), 0.06f);
}

TEST(NavMeshAgent, ObstacleThatDoesNotCarveIsSteeredAround) {
    House h(false);
    engine::GameObject* crate = h.w.CreateObject("Crate");
    crate->transform()->SetLocalPosition({0, 0.5f, 2});
    auto* obstacle = crate->AddComponent<NavMeshObstacle>();
    obstacle->carving = false;
    obstacle->shape = engine::NavMeshObstacleShape::Capsule;
    obstacle->radius = 0.6f;
    NavMeshAgent* a = h.Agent(kStart);
    ASSERT_TRUE(a->SetDestination(kTarget));
    float closest = 1e9f;
    for (int i = 0; i < 60 * 10; ++i) {
        h.w.Step(1.0f / 60);
        closest = std::min(closest, Flat(a->transform()->position(), {0, 0, 2}));
    }
    EXPECT_GT(closest, 0.6f);
    EXPECT_LT(Flat(a->transform()->position(), kTarget), 0.06f);
    EXPECT_LT(Flat(crate->transform()->position(), {0, 0, 2}), 1e-4f);
}

TEST(NavMeshAgent, WarpMovesOntoTheMeshAndDropsThePath) {
    House h;
    NavMeshAgent* a = h.Agent(kStart);
    ASSERT_TRUE(a->SetDestination(kTarget));
    h.w.Advance(0.5);
    ASSERT_TRUE(a->Warp({4, 0.7f, -4}));
    EXPECT_LT(Flat(a->transform()->position(), {4, 0, -4}), 1e-3f);
    EXPECT_NEAR(a->transform()->position().y, 0.0f, 0.01f);
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(a->remainingDistance(), 0.0f);
    h.w.Advance(1.0);
    EXPECT_LT(Flat(a->transform()->position(), {4, 0, -4}), 0.05f);
    // A point far from any ground is refused and the walker stays.
    EXPECT_FALSE(a->Warp({50, 0, 50}));
    EXPECT_LT(Flat(a->transform()->position(), {4, 0, -4}), 0.05f);
    // Warping into the wall lands beside it.
    ASSERT_TRUE(a->Warp({0, 0, 2}));
    EXPECT_GT(std::fabs(a->transform()->position().x), 0.3f);
}

TEST(NavMeshAgent, TimeScaleZeroHoldsWalkers) {
    House h;
    NavMeshAgent* a = h.Agent(kStart);
    ASSERT_TRUE(a->SetDestination(kTarget));
    h.w.Advance(1.0);
    const glm::vec3 at = a->transform()->position();
    Time::SetTimeScale(0);
    h.w.Advance(3.0);
    EXPECT_EQ(a->transform()->position(), at);
    // Twice as fast at a time scale of 2.
    Time::SetTimeScale(2);
    h.w.Advance(0.5);
    const float moved = glm::distance(a->transform()->position(), at);
    EXPECT_NEAR(moved, 3.5f, 0.3f);
    Time::SetTimeScale(1);
    EXPECT_LT(h.WalkUntilArrived(a, 20), 20);
}

TEST(NavMeshAgent, TransformMovedByCodeCarriesTheWalker) {
    House h;
    NavMeshAgent* a = h.Agent(kStart);
    ASSERT_TRUE(a->SetDestination(kTarget));
    h.w.Advance(0.5);
    // Put on the target's side of the wall: the rest of the walk is short and straight.
    a->transform()->SetPosition({3, 0, 2});
    h.w.Step(1.0f / 60);
    EXPECT_LT(Flat(a->transform()->position(), {3, 0, 2}), 0.1f);
    const double t = h.WalkUntilArrived(a, 20);
    EXPECT_LT(t, 2.0 / 3.5 + 1.0);
    EXPECT_LT(Flat(a->transform()->position(), kTarget), 0.06f);
}

TEST(NavMeshAgent, SmallNudgesByCodeEveryFrameDoNotDisturbTheWalk) {
    // A character controller that also moves the body a little each frame (root motion) must
    // not keep the walker re-planning: it still walks on, has no pending path, and arrives.
    House h(false);
    NavMeshAgent* a = h.Agent(kStart);
    ASSERT_TRUE(a->SetDestination(kTarget));
    h.w.Step(1.0f / 60);
    bool everPending = false;
    double t = 0;
    while (t < 10) {
        if (t < 2) a->transform()->Translate({0, 0, 0.01f});  // drifts sideways a centimetre a frame
        h.w.Step(1.0f / 60);
        t += 1.0 / 60;
        everPending = everPending || a->pathPending();
        if (a->hasPath() && a->remainingDistance() <= a->stoppingDistance) break;
    }
    EXPECT_FALSE(everPending);
    EXPECT_LT(t, 10);
    EXPECT_LT(Flat(a->transform()->position(), kTarget), 0.1f);
}

TEST(NavMeshAgent, StoppedKeepsThePathAndResumes) {
    House h(false);
    NavMeshAgent* a = h.Agent(kStart);
    ASSERT_TRUE(a->SetDestination(kTarget));
    h.w.Advance(1.0);
    a->isStopped = true;
    h.w.Advance(1.0);  // brakes to a stand
    const glm::vec3 at = a->transform()->position();
    h.w.Advance(1.0);
    EXPECT_LT(glm::distance(a->transform()->position(), at), 1e-3f);
    EXPECT_TRUE(a->hasPath());
    EXPECT_GT(a->remainingDistance(), 1.0f);
    a->isStopped = false;
    EXPECT_LT(h.WalkUntilArrived(a, 10), 10);
}

TEST(NavMeshAgent, ResetPathAndSwitchingOffForgetTheDestination) {
    House h(false);
    NavMeshAgent* a = h.Agent(kStart);
    ASSERT_TRUE(a->SetDestination(kTarget));
    h.w.Advance(0.5);
    a->ResetPath();
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(a->remainingDistance(), 0.0f);
    h.w.Advance(1.0);
    const glm::vec3 at = a->transform()->position();
    h.w.Advance(1.0);
    EXPECT_LT(glm::distance(a->transform()->position(), at), 1e-3f);

    ASSERT_TRUE(a->SetDestination(kTarget));
    h.w.Advance(0.5);
    a->SetEnabled(false);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->SetDestination(kTarget));
    a->transform()->SetPosition({-5, 0, -5});
    a->SetEnabled(true);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_FALSE(a->hasPath());
    EXPECT_LT(Flat(a->transform()->position(), {-5, 0, -5}), 1e-3f);
}

TEST(NavMeshAgent, PositionAndRotationUpdatesCanBeLeftToOthers) {
    House h(false);
    NavMeshAgent* a = h.Agent(kStart);
    a->updatePosition = false;
    ASSERT_TRUE(a->SetDestination(kTarget));
    h.w.Advance(1.0);
    EXPECT_LT(Flat(a->transform()->position(), kStart), 1e-4f);
    EXPECT_GT(a->nextPosition().x, kStart.x + 2.0f);
    EXPECT_GT(a->desiredVelocity().x, 1.0f);

    NavMeshAgent* b = h.Agent({-5, 0, -4}, "Turner");
    ASSERT_TRUE(b->SetDestination({5, 0, -4}));
    h.w.Advance(1.5);
    // Facing the way it walks (+x), turned from +z at 120 degrees a second.
    EXPECT_GT(b->transform()->forward().x, 0.95f);
    b->updateRotation = false;
    b->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
    h.w.Advance(0.5);
    EXPECT_GT(b->transform()->forward().z, 0.999f);
}

TEST(NavMeshAgent, WalkersBuiltBeforeTheMeshArePlacedWhenItIsBuilt) {
    hwtest::LogCapture log;
    engine::World w;
    engine::NavMeshAgent* a = nullptr;
    {
        engine::BuildScope scope(w);
        engine::GameObject* walker = w.CreateObject("Walker");
        walker->transform()->SetLocalPosition({1, 0.5f, 1});
        a = walker->AddComponent<NavMeshAgent>();
        Box(w, "Floor", {0, -0.05f, 0}, {10, 0.1f, 10}, true);
        w.CreateObject("Surface")->AddComponent<engine::NavMeshSurface>();
    }
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_NEAR(a->transform()->position().y, 0.0f, 0.01f);
    EXPECT_TRUE(a->SetDestination({-3, 0, -3}));
    w.Advance(5.0);
    EXPECT_LT(Flat(a->transform()->position(), {-3, 0, -3}), 0.06f);
    EXPECT_FALSE(log.Contains("no navigation mesh near", engine::LogLevel::Warning));
}

TEST(NavMeshAgent, APlaceNearSomeoneStandingIsReachedComingFromBeyondIt) {
    // The walker comes towards its place with someone standing on the far side of it, a few
    // metres on: however the two keep apart, he must not be held short of his place. (People
    // of the house's build and pace: the slower the walk, the weaker the pull to the place in
    // its last half metre.)
    for (const float gap : {1.2f, 2.0f, 2.6f, 3.2f}) {
        House h(false);
        const glm::vec3 standing{-6, 0, 0};
        NavMeshAgent* b = h.Agent(standing, "Standing");
        const glm::vec3 place = standing + glm::vec3(gap, 0, 0.8f);
        NavMeshAgent* a = h.Agent(place + glm::vec3(5, 0, 1), "Walker");
        for (NavMeshAgent* x : {a, b}) {
            x->radius = 0.29f;
            x->speed = 1.4f;
            x->acceleration = 6.0f;
            x->obstacleAvoidanceType = engine::ObstacleAvoidanceType::Medium;
        }
        a->stoppingDistance = 0.3f;
        h.WalkUntilArrived(b, 0.5);
        ASSERT_TRUE(a->SetDestination(place)) << gap;
        h.WalkUntilArrived(a, 10.0);
        EXPECT_LE(a->remainingDistance(), a->stoppingDistance) << gap;
        EXPECT_LE(Flat(a->transform()->position(), place), 0.35f) << gap;
    }
}
