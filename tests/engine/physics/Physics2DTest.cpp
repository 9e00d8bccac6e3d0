// The Box2D wrapper: damping bringing a ball to rest, world-unit conversions at any length scale,
// sensor and collision reports, bounciness, removing and re-adding a body, shapes that change
// while touching.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/2d/Collider2D.h"
#include "engine/physics/2d/Physics2D.h"
#include "engine/physics/2d/Physics2DSystem.h"
#include "engine/physics/2d/Rigidbody2D.h"
#include "engine/physics/2d/TriggerReceiver2D.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {

class Contacts2D : public Component, public TriggerReceiver2D {
public:
    explicit Contacts2D(std::vector<std::string>* log) : log_(log) {}
    void OnTriggerEnter2D(Collider2D& o) override { Add("trigger enter", o); }
    void OnTriggerExit2D(Collider2D& o) override { Add("trigger exit", o); }
    void OnCollisionEnter2D(const Collision2D& c) override { Add("hit", *c.collider); }
    void OnCollisionExit2D(const Collision2D& c) override { Add("apart", *c.collider); }

private:
    void Add(const char* what, Collider2D& o) {
        log_->push_back(gameObject()->name + " " + what + " " + o.gameObject()->name);
    }
    std::vector<std::string>* log_;
};

struct Table2D {
    std::vector<std::string> log;  // declared before the world: handlers may still write while it goes
    World w;
    Table2D() { Physics2D::SetGravity({0, 0}); }

    Rigidbody2D* Ball(const std::string& name, const glm::vec2& at, float radius = 0.5f) {
        GameObject* go = w.CreateObject(name);
        go->transform()->SetLocalPosition({at, 0});
        auto* rb = go->AddComponent<Rigidbody2D>();
        go->AddComponent<CircleCollider2D>()->radius = radius;
        go->AddComponent<Contacts2D>(&log);
        return rb;
    }
    template <typename C>
    C* Static(const std::string& name, const glm::vec2& at, bool trigger) {
        GameObject* go = w.CreateObject(name);
        go->transform()->SetLocalPosition({at, 0});
        auto* c = go->AddComponent<C>();
        c->isTrigger = trigger;
        go->AddComponent<Contacts2D>(&log);
        return c;
    }
    // Whole fixed steps, one per frame.
    void Seconds(double s) {
        const int n = static_cast<int>(std::lround(s / Time::fixedDeltaTime()));
        for (int i = 0; i < n; ++i) w.Step(Time::fixedDeltaTime());
    }
    int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }
};

}  // namespace

TEST(Physics2D, LinearAndAngularDampingBringABallToRest) {
    struct Case {
        float linearDamping;
        float angularDamping;
        bool comesToRest;
    };
    for (const Case& c : std::vector<Case>{{0.0f, 0.0f, false}, {0.5f, 1.0f, true}, {3.0f, 3.0f, true}}) {
        Table2D t;
        Rigidbody2D* ball = t.Ball("Ball", {0, 0});
        ball->linearDamping = c.linearDamping;
        ball->angularDamping = c.angularDamping;
        ball->SetVelocity({5, 0});
        ball->SetAngularVelocity(360);
        float lastSpeed = 5;
        for (int i = 0; i < 50 * 20; ++i) {
            t.w.Step(Time::fixedDeltaTime());
            const float speed = glm::length(ball->velocity());
            if (c.linearDamping > 0) {
                ASSERT_LT(speed, lastSpeed + 1e-6f) << "speed must never rise";
            }
            lastSpeed = speed;
        }
        const float x = ball->transform()->position().x;
        if (c.comesToRest) {
            EXPECT_LT(glm::length(ball->velocity()), 0.01f) << c.linearDamping;
            EXPECT_LT(std::fabs(ball->angularVelocity()), 0.5f) << c.angularDamping;
            // It coasts v0 / damping at most.
            EXPECT_NEAR(x, 5.0f / c.linearDamping, 0.05f * 5.0f / c.linearDamping);
        } else {
            EXPECT_NEAR(glm::length(ball->velocity()), 5.0f, 1e-3f);
            EXPECT_NEAR(x, 100.0f, 0.2f);
            EXPECT_NEAR(ball->angularVelocity(), 360.0f, 0.1f);
        }
        // The transform follows the body, rotation included.
        EXPECT_NEAR(x, ball->position().x, 1e-3f);
    }
}

TEST(Physics2D, ForcesImpulsesAndVelocitiesAreInWorldUnitsAtAnyLengthScale) {
    for (float scale : {1.0f, 100.0f}) {
        Table2D t;
        ASSERT_TRUE(Physics2D::SetLengthScale(scale));
        Rigidbody2D* ball = t.Ball("Ball", {0, 0}, 0.5f * scale);
        ball->mass = 2;
        // A force for one step of 0.02 s: dv = F / m * dt.
        ball->AddForce({100, 0});
        t.w.Step(Time::fixedDeltaTime());
        EXPECT_NEAR(ball->velocity().x, 1.0f, 1e-3f) << scale;
        // An impulse: dv = J / m, at once.
        ball->AddForce({0, 6}, ForceMode2D::Impulse);
        t.w.Step(Time::fixedDeltaTime());
        EXPECT_NEAR(ball->velocity().y, 3.0f, 1e-3f) << scale;
        const glm::vec2 before = ball->position();
        t.Seconds(1.0);
        EXPECT_NEAR(ball->position().x - before.x, 1.0f, 0.02f) << scale;
        EXPECT_NEAR(ball->position().y - before.y, 3.0f, 0.05f) << scale;
        // Gravity is in world units too.
        Physics2D::SetGravity({0, -10});
        ball->SetVelocity({0, 0});
        t.Seconds(1.0);
        EXPECT_NEAR(ball->velocity().y, -10.0f, 0.05f) << scale;
    }
}

TEST(Physics2D, PixelScaledSceneKeepsItsSpeedWithALengthScale) {
    // The roulette ball is laid out in pixels and flies at several hundred pixels a second.
    Table2D t;
    Physics2D::SetLengthScale(100);
    Rigidbody2D* ball = t.Ball("Ball", {0, 0}, 12);
    ball->SetVelocity({700, 0});
    t.Seconds(1.0);
    EXPECT_NEAR(ball->transform()->position().x, 700.0f, 7.0f);
    // The scale cannot change under bodies that already exist.
    EXPECT_FALSE(Physics2D::SetLengthScale(1));
}

TEST(Physics2D, SensorReportsEnterAndExitOnceAndDoesNotPush) {
    Table2D t;
    auto* pocket = t.Static<BoxCollider2D>("Pocket", {5, 0}, true);
    pocket->size = {1, 4};
    Rigidbody2D* ball = t.Ball("Ball", {0, 0});
    ball->SetVelocity({5, 0});
    t.Seconds(0.5);
    EXPECT_TRUE(t.log.empty());
    t.Seconds(0.5);
    EXPECT_EQ(t.Count("Ball trigger enter Pocket"), 1);
    EXPECT_EQ(t.Count("Pocket trigger enter Ball"), 1);
    EXPECT_TRUE(pocket->IsTouching(*ball->GetComponent<Collider2D>()));
    t.Seconds(1.0);
    EXPECT_EQ(t.Count("Ball trigger exit Pocket"), 1);
    EXPECT_EQ(t.Count("Pocket trigger exit Ball"), 1);
    EXPECT_EQ(t.log.size(), 4u);
    EXPECT_NEAR(ball->velocity().x, 5.0f, 1e-4f);
}

TEST(Physics2D, BouncinessDecidesWhetherTheBallComesBackFromAWall) {
    struct Case {
        float bounciness;
        float side;  // -1: the ball starts left of the wall, 1: right
    };
    for (const Case& c : std::vector<Case>{{1, -1}, {1, 1}, {0, -1}, {0, 1}}) {
        Table2D t;
        auto* wall = t.Static<EdgeCollider2D>("Wall", {0, 0}, false);
        wall->points = {{0, -3}, {0, 3}};
        auto bouncy = std::make_shared<PhysicsMaterial2D>();
        bouncy->bounciness = c.bounciness;
        bouncy->friction = 0;
        wall->sharedMaterial = bouncy;
        Rigidbody2D* ball = t.Ball("Ball", {3 * c.side, 0});
        ball->GetComponent<Collider2D>()->sharedMaterial = bouncy;
        ball->SetVelocity({-4 * c.side, 0});
        t.Seconds(2.0);
        EXPECT_EQ(t.Count("Ball hit Wall"), 1) << c.bounciness << " " << c.side;
        EXPECT_EQ(t.Count("Wall hit Ball"), 1);
        if (c.bounciness > 0) {
            EXPECT_NEAR(ball->velocity().x, 4 * c.side, 0.1f);
        } else {
            EXPECT_NEAR(ball->velocity().x, 0.0f, 0.05f);
            EXPECT_NEAR(ball->position().x, 0.5f * c.side, 0.05f);  // resting against the wall
        }
    }
}

TEST(Physics2D, BodyRemovedAndReAdded) {
    Table2D t;
    auto* pocket = t.Static<CircleCollider2D>("Pocket", {0, 0}, true);
    pocket->radius = 2;
    Rigidbody2D* ball = t.Ball("Ball", {0, 0});
    ball->SetVelocity({0.5f, 0});
    t.Seconds(0.1);
    ASSERT_EQ(t.Count("Pocket trigger enter Ball"), 1);

    // Removed: the contact ends at once, the ball stays where it is and no longer moves.
    ball->SetEnabled(false);
    EXPECT_EQ(t.Count("Pocket trigger exit Ball"), 1);
    EXPECT_EQ(t.Count("Ball trigger exit Pocket"), 1);
    EXPECT_FALSE(ball->simulated());
    EXPECT_FALSE(ball->GetComponent<Collider2D>()->simulated());
    const glm::vec3 stopped = ball->transform()->position();
    ball->AddForce({1000, 0});  // ignored without a body
    t.Seconds(1.0);
    EXPECT_EQ(ball->transform()->position(), stopped);
    EXPECT_EQ(t.log.size(), 4u);

    // Re-added where the transform now stands, at rest, and touching the pocket again.
    ball->transform()->SetLocalPosition({1, 0.5f, 0});
    ball->SetEnabled(true);
    EXPECT_TRUE(ball->simulated());
    EXPECT_EQ(ball->velocity(), glm::vec2(0.0f));
    EXPECT_NEAR(glm::distance(ball->position(), glm::vec2(1, 0.5f)), 0.0f, 1e-5f);
    t.Seconds(0.1);
    EXPECT_EQ(t.Count("Pocket trigger enter Ball"), 2);
    ball->AddForce({0, 10}, ForceMode2D::Impulse);
    t.Seconds(0.5);
    EXPECT_NEAR(ball->transform()->position().y, 0.5f + 5.0f, 0.1f);
}

TEST(Physics2D, ShrinkingCircleKeepsItsContactUntilTheBallIsOutside) {
    // The wheel's rim shrinks a little every step; the ball inside must not be told it left and
    // came back each time.
    Table2D t;
    auto* rim = t.Static<CircleCollider2D>("Rim", {0, 0}, true);
    rim->radius = 5;
    Rigidbody2D* ball = t.Ball("Ball", {3, 0});
    t.Seconds(2.0);  // long enough for the resting ball to fall asleep
    EXPECT_FALSE(ball->IsAwake());
    int steps = 0;
    while (rim->radius > 1 && steps < 1000) {
        rim->radius *= 0.996f;
        t.w.Step(Time::fixedDeltaTime());
        ++steps;
    }
    EXPECT_EQ(t.Count("Rim trigger enter Ball"), 1);
    EXPECT_EQ(t.Count("Rim trigger exit Ball"), 1);
    EXPECT_EQ(t.log.size(), 4u);
}

TEST(Physics2D, SleepingBodiesStillHearSensorsThatComeOrMove) {
    // The pocket sensors are switched on (or moved) after the ball has come to rest.
    Table2D t;
    Rigidbody2D* ball = t.Ball("Ball", {3, 0});
    t.Seconds(2.0);
    ASSERT_FALSE(ball->IsAwake());
    auto* pocket = t.Static<CircleCollider2D>("Pocket", {3, 0}, true);
    pocket->radius = 0.2f;
    t.Seconds(0.1);
    EXPECT_EQ(t.Count("Ball trigger enter Pocket"), 1);
    t.Seconds(2.0);
    ASSERT_FALSE(ball->IsAwake());
    pocket->transform()->SetLocalPosition({10, 0, 0});
    t.Seconds(0.1);
    EXPECT_EQ(t.Count("Ball trigger exit Pocket"), 1);
}

TEST(Physics2D, DestroyingABodyInsideASensorReportsTheExit) {
    for (bool immediate : {false, true}) {
        Table2D t;
        auto* pocket = t.Static<CircleCollider2D>("Pocket", {0, 0}, true);
        pocket->radius = 2;
        Rigidbody2D* ball = t.Ball("Ball", {0, 0});
        t.Seconds(0.1);
        ASSERT_EQ(t.Count("Pocket trigger enter Ball"), 1);
        if (immediate) t.w.DestroyImmediate(ball->gameObject());
        else t.w.Destroy(ball->gameObject());
        t.Seconds(0.5);
        EXPECT_EQ(t.Count("Pocket trigger exit Ball"), 1) << immediate;
        EXPECT_EQ(t.Count("Ball trigger exit Pocket"), 0) << immediate;
    }
}

TEST(Physics2D, ColliderOfARemovedBodyComponentStaysAsAStaticOne) {
    Table2D t;
    Rigidbody2D* post = t.Ball("Post", {0, 0});
    t.w.DestroyImmediate(post);
    auto* postCollider = t.w.Find("Post")->GetComponent<Collider2D>();
    EXPECT_TRUE(postCollider->simulated());
    Rigidbody2D* ball = t.Ball("Ball", {-3, 0});
    ball->SetVelocity({3, 0});
    t.Seconds(2.0);
    EXPECT_EQ(t.Count("Ball hit Post"), 1);
    EXPECT_LT(ball->transform()->position().x, -0.9f);
    EXPECT_EQ(t.w.Find("Post")->transform()->position(), glm::vec3(0.0f));
}

TEST(Physics2D, KinematicPocketsHearABallWithoutABodyOnlyWithFullKinematicContacts) {
    // The spinner: pockets turn with the wheel (a kinematic body); the ball has come to rest and
    // lost its body, so it is a static collider now.
    for (bool full : {false, true}) {
        Table2D t;
        GameObject* wheel = t.w.CreateObject("Wheel");
        auto* wheelBody = wheel->AddComponent<Rigidbody2D>();
        wheelBody->SetBodyType(RigidbodyType2D::Kinematic);
        wheelBody->useFullKinematicContacts = full;
        GameObject* pocket = t.w.CreateObject("17");
        pocket->tag = "numbers";
        pocket->transform()->SetParent(wheel->transform());
        pocket->transform()->SetLocalPosition({2, 0, 0});
        auto* pocketCollider = pocket->AddComponent<BoxCollider2D>();
        pocketCollider->isTrigger = true;
        pocketCollider->size = {0.5f, 0.5f};
        pocket->SetActive(false);

        Rigidbody2D* ball = t.Ball("Ball", {0, 2}, 0.2f);
        t.Seconds(0.1);
        t.w.DestroyImmediate(ball);  // the ball stops: its body is removed
        pocket->SetActive(true);
        wheelBody->SetAngularVelocity(90);  // a quarter turn a second brings the pocket under the ball
        t.Seconds(1.2);
        EXPECT_EQ(t.Count("Ball trigger enter 17"), full ? 1 : 0) << full;
        t.Seconds(1.0);
        EXPECT_EQ(t.Count("Ball trigger exit 17"), full ? 1 : 0) << full;
    }
}

TEST(Physics2D, OverlapPointAndBadShapes) {
    Table2D t;
    auto* box = t.Static<BoxCollider2D>("Box", {2, 2}, false);
    box->size = {2, 2};
    EXPECT_EQ(Physics2D::OverlapPoint({2.5f, 2.9f}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({3.5f, 2}), nullptr);
    hwtest::LogCapture log;
    auto* flat = t.Static<PolygonCollider2D>("Flat", {0, 0}, false);
    flat->points = {{0, 0}, {1, 0}, {2, 0}};  // no area
    t.Seconds(0.1);
    EXPECT_FALSE(flat->simulated());
    EXPECT_TRUE(log.Contains("Polygon collider on Flat", LogLevel::Error));
    auto* dot = t.Static<CircleCollider2D>("Dot", {0, 0}, false);
    dot->radius = 0;
    t.Seconds(0.1);
    EXPECT_FALSE(dot->simulated());
}

TEST(Physics2D, ANewWorldFallsAtTheDocumentedGravityUntilToldOtherwise) {
    World w;
    EXPECT_EQ(Physics2D::gravity(), glm::vec2(0.0f, -9.81f));
    GameObject* go = w.CreateObject("Ball");
    auto* rb = go->AddComponent<Rigidbody2D>();
    go->AddComponent<CircleCollider2D>()->radius = 0.5f;
    const int steps = static_cast<int>(std::lround(1.0 / Time::fixedDeltaTime()));
    for (int i = 0; i < steps; ++i) w.Step(Time::fixedDeltaTime());
    // Box2D's integrator: after a second the ball falls at about g m/s, whatever the memory held.
    EXPECT_NEAR(rb->velocity().y, -9.81f, 0.2f);
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-4f);
}
