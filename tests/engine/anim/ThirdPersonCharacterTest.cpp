// The third-person controller: turning towards the desired velocity, walking by root motion,
// leaving the body to a navigation agent, standing still at zero, and a body at rest still
// answering whatever changes its animator's floats.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/anim/LocomotionController.h"
#include "engine/anim/ThirdPersonCharacter.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {
struct Driver : Component {
    ThirdPersonCharacter* character = nullptr;
    glm::vec3 velocity{0.0f};
    bool crouch = false;
    void Update() override { character->Move(velocity, crouch, false); }
};

struct Walker {
    hwtest::Character c;
    ThirdPersonCharacter* tpc = nullptr;
    Driver* driver = nullptr;
};

Walker MakeWalker(World& w) {
    Walker k;
    k.c = hwtest::MakeCharacter(w, MakeLocomotionController());
    k.tpc = k.c.go->AddComponent<ThirdPersonCharacter>();
    k.driver = k.c.go->AddComponent<Driver>();
    k.driver->character = k.tpc;
    return k;
}

float HeadingError(const Transform* t, glm::vec3 want) {
    glm::vec3 f = t->forward();
    f.y = 0;
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(f), glm::normalize(want)), -1.0f, 1.0f)));
}
}  // namespace

TEST(ThirdPersonCharacter, TurnsTowardsTheVelocityWithoutOvershooting) {
    const glm::vec3 directions[] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, -1}, {0.6f, 0, 0.8f}, {-0.3f, 0, -0.9f}};
    for (glm::vec3 dir : directions) {
        World w;
        Walker k = MakeWalker(w);
        k.driver->velocity = dir * 0.8f;
        float previous = HeadingError(k.c.go->transform(), dir);
        for (int i = 0; i < 60 * 3; ++i) {
            w.Step(1.0f / 60);
            const float e = HeadingError(k.c.go->transform(), dir);
            EXPECT_LE(e, previous + 0.05f) << "heading error grew, direction " << dir.x << "," << dir.z;
            previous = e;
        }
        EXPECT_LT(previous, 1.0f) << dir.x << "," << dir.z;
        EXPECT_NEAR(k.c.go->transform()->up().y, 1.0f, 1e-4f) << "stays upright";
    }
}

TEST(ThirdPersonCharacter, TurnsTheShortWayRound) {
    World w;
    Walker k = MakeWalker(w);
    k.driver->velocity = {1, 0, 0.2f};  // to the right, a little ahead
    w.Step(1.0f / 60);
    w.Step(1.0f / 60);
    EXPECT_GT(k.tpc->turnAmount(), 0.0f);
    EXPECT_GT(k.c.go->transform()->forward().x, 0.0f) << "turned right, not left";
    EXPECT_GT(k.c.animator->GetFloat("Turn"), 0.0f);
}

TEST(ThirdPersonCharacter, WalksByTheAnimationsPaceAndStandsAtZero) {
    World w;
    Walker k = MakeWalker(w);
    k.driver->velocity = {0, 0, 1};
    hwtest::Seconds(w, 2.0);
    const float walked = k.c.go->transform()->position().z;
    const float pace = HumanoidClips::Find("Walk")->rootSpeed;
    EXPECT_GT(walked, 1.6f * pace);  // the floats ease in over a fraction of a second
    EXPECT_LT(walked, 2.0f * pace + 1e-3f);
    EXPECT_NEAR(k.c.animator->GetFloat("Forward"), 1.0f, 1e-3f);
    EXPECT_TRUE(k.c.animator->GetCurrentAnimatorStateInfo(0).IsName("Grounded"));

    k.driver->velocity = glm::vec3(0);
    hwtest::Seconds(w, 1.0);
    EXPECT_FLOAT_EQ(k.c.animator->GetFloat("Forward"), 0.0f);
    EXPECT_FLOAT_EQ(k.c.animator->GetFloat("Turn"), 0.0f);
    const glm::vec3 here = k.c.go->transform()->position();
    const glm::quat facing = k.c.go->transform()->rotation();
    hwtest::Seconds(w, 1.0);
    EXPECT_EQ(k.c.go->transform()->position(), here);
    EXPECT_EQ(k.c.go->transform()->rotation(), facing);
    EXPECT_FLOAT_EQ(glm::length(k.c.animator->velocity()), 0.0f);
}

TEST(ThirdPersonCharacter, LeavesThePositionToANavigationAgentWhenAsked) {
    World w;
    Walker k = MakeWalker(w);
    k.tpc->applyMovement = false;
    k.driver->velocity = {0, 0, 1};
    hwtest::Seconds(w, 1.0);
    EXPECT_EQ(k.c.go->transform()->position(), glm::vec3(0));
    // The animation still walks, and reports the pace the agent should take.
    EXPECT_GT(k.c.animator->velocity().z, 0.5f);
}

// A standing body whose floats have come to rest leaves the animator alone; whatever changes
// them (another writer, a new controller, a crouch) must still be answered.
TEST(ThirdPersonCharacter, AtRestItStillAnswersWhatChangesItsFloats) {
    struct Case {
        const char* what;
        std::function<void(World&, Walker&)> change;
        std::function<void(Walker&)> check;
    };
    auto controllerWithCrouch = [] {
        auto c = MakeLocomotionController();
        c->AddBool("Crouch");
        for (auto& p : c->parameters)
            if (p.name == "Forward") p.defaultFloat = 0.7f;
        return c;
    };
    const Case cases[] = {
        {"another writes Forward", [](World&, Walker& k) { k.c.animator->SetFloat("Forward", 0.8f); },
         [](Walker& k) {
             const float f = k.c.animator->GetFloat("Forward");
             EXPECT_GT(f, 0.0f);
             EXPECT_LT(f, 0.8f) << "damped back towards 0 from the next frame on";
         }},
        {"another writes Turn", [](World&, Walker& k) { k.c.animator->SetFloat("Turn", -0.5f); },
         [](Walker& k) {
             const float t = k.c.animator->GetFloat("Turn");
             EXPECT_LT(t, 0.0f);
             EXPECT_GT(t, -0.5f);
         }},
        {"a new controller with its own defaults",
         [&](World&, Walker& k) { k.c.animator->controller = controllerWithCrouch(); },
         [](Walker& k) {
             const float f = k.c.animator->GetFloat("Forward");
             EXPECT_GT(f, 0.0f);
             EXPECT_LT(f, 0.7f) << "the new default is damped too";
         }},
        {"a crouch",
         [&](World& w, Walker& k) {
             k.c.animator->controller = controllerWithCrouch();
             hwtest::Seconds(w, 1.0);
             k.driver->crouch = true;
         },
         [](Walker& k) { EXPECT_TRUE(k.c.animator->GetBool("Crouch")); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        World w;
        Walker walker = MakeWalker(w);
        hwtest::Seconds(w, 1.0);  // standing from the start: at rest long since
        ASSERT_FLOAT_EQ(walker.c.animator->GetFloat("Forward"), 0.0f);
        k.change(w, walker);
        w.Step(1.0f / 60);
        w.Step(1.0f / 60);
        k.check(walker);
        hwtest::Seconds(w, 2.0);
        EXPECT_FLOAT_EQ(walker.c.animator->GetFloat("Forward"), 0.0f);
        EXPECT_FLOAT_EQ(walker.c.animator->GetFloat("Turn"), 0.0f);
    }
}

// A controller without the floats the body feeds, or with them of another kind, is reported
// once per parameter and call; the body still turns and the rest of the controller runs.
TEST(ThirdPersonCharacter, FloatsTheControllerLacksOrHasOfAnotherKindAreReportedOnce) {
    auto c = std::make_shared<AnimatorController>();
    c->AddInt("Forward");   // of another kind; no "Turn" at all
    c->AddFloat("Crouch");  // of another kind: not written as a bool
    c->AddLayer("Base").AddState("Idle", "Idle");
    World w;
    Walker k = MakeWalker(w);
    k.c.animator->controller = c;
    hwtest::LogCapture log;
    k.driver->velocity = {1, 0, 0};
    hwtest::Seconds(w, 1.0);
    k.driver->velocity = glm::vec3(0);
    hwtest::Seconds(w, 1.0);
    const std::vector<std::string> warnings = log.Lines(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_NE(warnings[0].find("SetFloat"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("does not exist"), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[2].find("SetBool"), std::string::npos) << warnings[2];
    EXPECT_EQ(k.c.animator->GetInteger("Forward"), 0);
    EXPECT_FLOAT_EQ(k.c.animator->GetFloat("Crouch"), 0.0f);
    EXPECT_GT(k.c.go->transform()->forward().x, 0.9f) << "turned towards +x";
    EXPECT_TRUE(k.c.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}
