// Walkers among walkers: keeping apart where their ways cross or pass someone standing, a
// standing walker answering at once whatever it is told, and the distance left staying true to
// the way round the wall all along the walk.
#include "NavTestSupport.h"

using namespace nav_test;
using engine::NavMeshAgent;

namespace {

// Frames of 1/60 s for `seconds`, calling `each` after every one.
template <typename F>
void Frames(House& h, double seconds, F each) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        h.w.Step(1.0f / 60);
        each();
    }
}

bool Arrived(NavMeshAgent* a) {
    return !a->pathPending() && a->hasPath() && a->remainingDistance() <= a->stoppingDistance;
}

}  // namespace

TEST(Crowd, WalkersKeepApartWhereTheirWaysCrossOrPassSomeoneStanding) {
    struct Case {
        const char* name;
        glm::vec3 fromA, toA, fromB, toB;
        bool bStands;  // B is at its place already, standing there since long before A comes
    };
    const Case cases[] = {
        {"head on", {-6, 0, 2}, {6, 0, 2}, {6, 0, 2.1f}, {-6, 0, 2.1f}, false},
        {"across", {-5, 0, 0}, {5, 0, 0}, {0, 0, -5}, {0, 0, 5}, false},
        {"past one standing in the way", {-6, 0, 2}, {6, 0, 2}, {0, 0, 2}, {0, 0, 2}, true},
    };
    for (const Case& c : cases) {
        House h(false);
        NavMeshAgent* b = h.Agent(c.fromB, "B");
        ASSERT_TRUE(b->SetDestination(c.toB)) << c.name;
        if (c.bStands) Frames(h, 2.0, [] {});
        NavMeshAgent* a = h.Agent(c.fromA, "A");
        ASSERT_TRUE(a->SetDestination(c.toA)) << c.name;
        float closest = 1e9f;
        bool aArrived = false, bArrived = false;
        Frames(h, 12.0, [&] {
            closest = std::min(closest, Flat(a->transform()->position(), b->transform()->position()));
            aArrived = aArrived || Arrived(a);
            bArrived = bArrived || Arrived(b);
        });
        // Two walkers of radius 0.3: they steer round each other rather than through.
        EXPECT_GT(closest, 0.5f) << c.name;
        EXPECT_TRUE(aArrived) << c.name;
        EXPECT_TRUE(bArrived) << c.name;
        EXPECT_LT(Flat(a->transform()->position(), c.toA), 0.1f) << c.name;
        EXPECT_LT(Flat(b->transform()->position(), c.toB), 0.1f) << c.name;
    }
}

TEST(Crowd, AWalkerStandingAloneAnswersAtOnce) {
    struct Case {
        const char* name;
        void (*tell)(House&, NavMeshAgent*);
        void (*check)(House&, NavMeshAgent*, const glm::vec3& stoodAt);
        bool withoutDestination = false;  // its path reset instead of stopped
    };
    auto carveUnder = [](House& h, NavMeshAgent* a) {
        engine::GameObject* go = h.w.CreateObject("Crate");
        go->transform()->SetLocalPosition(a->transform()->position() + glm::vec3(0, 0.5f, 0));
        go->AddComponent<engine::NavMeshObstacle>()->size = {1.2f, 1, 1.2f};
    };
    // Put down beside the crate (grown by the walker's radius), not left inside it.
    auto besideTheCrate = [](House&, NavMeshAgent* a, const glm::vec3& at) {
        EXPECT_GT(Flat(a->transform()->position(), at), 0.6f);
    };
    // It stands stopped half way; each case tells it one thing.
    const Case cases[] = {
        {"a new destination",
         [](House&, NavMeshAgent* a) {
             a->isStopped = false;
             ASSERT_TRUE(a->SetDestination({5, 0, -4}));
         },
         [](House&, NavMeshAgent* a, const glm::vec3& at) { EXPECT_GT(Flat(a->transform()->position(), at), 2.0f); }},
        {"released from a stop", [](House&, NavMeshAgent* a) { a->isStopped = false; },
         [](House&, NavMeshAgent* a, const glm::vec3& at) { EXPECT_GT(Flat(a->transform()->position(), at), 2.0f); }},
        {"a push",
         [](House&, NavMeshAgent* a) {
             a->SetVelocity({0, 0, 2});
         },
         [](House&, NavMeshAgent* a, const glm::vec3& at) {
             // Carried on by the push while it brakes.
             EXPECT_GT(a->transform()->position().z, at.z + 0.05f);
         }},
        {"a move by code",
         [](House&, NavMeshAgent* a) {
             a->transform()->SetPosition({-2, 0, 3});
         },
         [](House&, NavMeshAgent* a, const glm::vec3&) {
             EXPECT_LT(Flat(a->transform()->position(), {-2, 0, 3}), 0.05f);
         }},
        {"the ground under it carved away", carveUnder, besideTheCrate},
        {"the ground carved away under one without a destination", carveUnder, besideTheCrate, true},
    };
    for (const Case& c : cases) {
        House h(false);
        NavMeshAgent* a = h.Agent({-4, 0, 2});
        ASSERT_TRUE(a->SetDestination({4, 0, 2}));
        Frames(h, 0.5, [] {});
        if (c.withoutDestination) a->ResetPath();
        else a->isStopped = true;
        Frames(h, 2.0, [] {});  // braked, and standing still for a good while
        const glm::vec3 at = a->transform()->position();
        Frames(h, 1.0, [] {});
        ASSERT_EQ(a->transform()->position(), at) << c.name;
        ASSERT_EQ(a->velocity(), glm::vec3(0.0f)) << c.name;
        c.tell(h, a);
        Frames(h, c.tell == cases[2].tell ? 0.1 : 2.0, [] {});
        c.check(h, a, at);
    }
}

TEST(Crowd, RemainingDistanceStaysTheLengthOfTheWayRoundTheWall) {
    House h;
    NavMeshAgent* a = h.Agent({-5, 0, 2});
    ASSERT_TRUE(a->SetDestination({5, 0, 2}));
    int frames = 0;
    float worst = 0;
    Frames(h, 8.0, [&] {
        if (a->pathPending() || !a->hasPath()) return;
        // The way from where it stands, found afresh.
        engine::NavMeshPath path;
        ASSERT_TRUE(h.mesh()->CalculatePath(a->nextPosition(), a->destination(), &path));
        float length = 0;
        for (std::size_t i = 1; i < path.corners.size(); ++i)
            length += glm::distance(path.corners[i - 1], path.corners[i]);
        worst = std::max(worst, std::fabs(a->remainingDistance() - length));
        ++frames;
    });
    EXPECT_GT(frames, 60 * 4);
    EXPECT_LT(worst, 0.05f);
    EXPECT_TRUE(Arrived(a));
}
