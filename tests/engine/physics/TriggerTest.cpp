// Trigger enter and exit: once per change, per fixed step, to both objects; exits when a partner
// is switched off, deactivated or destroyed while inside; no stale reports afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "PhysicsTestSupport.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

using namespace physics_test;
using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::GameObject;
using engine::SphereCollider;
using engine::World;

namespace {

struct Scene {
    World w;
    Reports reports;
    GameObject* door = nullptr;
    GameObject* walker = nullptr;

    // A 2 x 2 x 2 trigger box at the origin and a walker with a 0.5 sphere far away.
    Scene() {
        door = Make(w, "Door", {0, 0, 0});
        WithCollider<BoxCollider>(door, true)->SetSize(glm::vec3(2));
        door->AddComponent<TriggerRecorder>(&reports);
        walker = Make(w, "Walker", {10, 0, 0});
        WithCollider<SphereCollider>(walker)->SetRadius(0.5f);
        walker->AddComponent<TriggerRecorder>(&reports);
    }
    void Put(float x) { walker->transform()->SetLocalPosition({x, 0, 0}); }
};

}  // namespace

TEST(Triggers, EnterAndExitOncePerChangeAcrossFixedSteps) {
    // Walker x positions, one per fixed step, and what each step must report.
    struct Motion {
        const char* what;
        std::vector<float> xs;
        std::vector<std::vector<std::string>> perStep;
    };
    const std::vector<std::string> in = {"Door enter Walker", "Walker enter Door"};
    const std::vector<std::string> out = {"Door exit Walker", "Walker exit Door"};
    const std::vector<std::string> none = {};
    const std::vector<Motion> motions = {
        {"walks through", {5, 1.4f, 0, -1.4f, -5}, {none, in, none, none, out}},
        {"stays outside", {5, 1.6f, 1.51f, 5}, {none, none, none, none}},
        {"starts inside", {0, 0, 0}, {in, none, none}},
        {"touching the face counts", {1.5f, 1.5f, 1.6f}, {in, none, out}},
        {"in and out every step", {0, 5, 0, 5}, {in, out, in, out}},
        {"stays inside while moving", {1.2f, 0.3f, -0.8f, 1.0f}, {in, none, none, none}},
    };
    for (const auto& m : motions) {
        Scene s;
        ASSERT_EQ(m.xs.size(), m.perStep.size()) << m.what;
        for (std::size_t i = 0; i < m.xs.size(); ++i) {
            s.reports.Clear();
            s.Put(m.xs[i]);
            FixedStep(s.w);
            EXPECT_EQ(s.reports.lines, m.perStep[i]) << m.what << ", step " << i;
        }
    }
}

TEST(Triggers, MovesBetweenFixedStepsAreNotSeen) {
    Scene s;
    engine::Time::SetTimeScale(1);
    // A frame too short for a fixed step: the walker passes in and out unseen.
    s.Put(0);
    s.w.Step(engine::Time::fixedDeltaTime() * 0.4f);
    s.Put(5);
    s.w.Step(engine::Time::fixedDeltaTime() * 0.4f);
    EXPECT_TRUE(s.reports.lines.empty());
    // With time stopped there are no fixed steps, so nothing is reported either.
    engine::Time::SetTimeScale(0);
    s.Put(0);
    s.w.Advance(1.0);
    EXPECT_TRUE(s.reports.lines.empty());
    engine::Time::SetTimeScale(1);
    FixedStep(s.w);
    EXPECT_EQ(s.reports.lines.size(), 2u);
}

TEST(Triggers, TransformRotationAndScaleShapeTheVolume) {
    Scene s;
    // Scaled to 8 units along x, rotated a quarter turn about y: the long side now runs along z.
    s.door->transform()->SetLocalScale({4, 1, 1});
    s.door->transform()->SetLocalRotation(engine::Transform::Euler({0, 90, 0}));
    s.Put(3);
    FixedStep(s.w);
    EXPECT_TRUE(s.reports.lines.empty());
    s.walker->transform()->SetLocalPosition({0, 0, 3.5f});
    FixedStep(s.w);
    EXPECT_EQ(s.reports.lines.size(), 2u);
    // A parent moving carries the trigger along.
    GameObject* parent = Make(s.w, "Parent", {0, 0, 0});
    s.door->transform()->SetParent(parent->transform());
    parent->transform()->SetLocalPosition({0, 20, 0});
    s.reports.Clear();
    FixedStep(s.w);
    EXPECT_EQ(s.reports.lines, (std::vector<std::string>{"Door exit Walker", "Walker exit Door"}));
}

TEST(Triggers, PartnerLeavingWhileInsideReportsOneExitAndNothingAfter) {
    enum class Leave { DisableCollider, Deactivate, Destroy, DestroyImmediate, DeactivateParent };
    const std::vector<std::pair<const char*, Leave>> ways = {
        {"collider switched off", Leave::DisableCollider},
        {"object deactivated", Leave::Deactivate},
        {"object destroyed", Leave::Destroy},
        {"object destroyed at once", Leave::DestroyImmediate},
        {"parent deactivated", Leave::DeactivateParent},
    };
    for (const auto& [what, how] : ways) {
        Scene s;
        GameObject* holder = Make(s.w, "Holder", {0, 0, 0});
        s.walker->transform()->SetParent(holder->transform());
        s.Put(0);
        FixedStep(s.w);
        ASSERT_EQ(s.reports.lines.size(), 2u) << what;
        s.reports.Clear();
        switch (how) {
            case Leave::DisableCollider: s.walker->GetComponent<SphereCollider>()->SetEnabled(false); break;
            case Leave::Deactivate: s.walker->SetActive(false); break;
            case Leave::Destroy: s.w.Destroy(s.walker); break;
            case Leave::DestroyImmediate: s.w.DestroyImmediate(s.walker); break;
            case Leave::DeactivateParent: holder->SetActive(false); break;
        }
        for (int i = 0; i < 5; ++i) FixedStep(s.w);
        // The door hears the exit once. The walker hears it too while its own components still
        // run (only the collider switched off).
        std::vector<std::string> expected = {"Door exit Walker"};
        if (how == Leave::DisableCollider) expected.push_back("Walker exit Door");
        EXPECT_EQ(s.reports.lines, expected) << what;
        EXPECT_EQ(s.w.GetSystem<engine::PhysicsSystem>()->ContactCount(), 0u) << what;
    }
}

TEST(Triggers, ComingBackInsideReportsAFreshEnter) {
    Scene s;
    s.Put(0);
    FixedStep(s.w);
    s.walker->SetActive(false);
    FixedStep(s.w);
    s.reports.Clear();
    s.walker->SetActive(true);
    FixedStep(s.w);
    EXPECT_EQ(s.reports.lines, (std::vector<std::string>{"Door enter Walker", "Walker enter Door"}));
}

namespace {
// Destroys whatever enters, the way a pickup would.
class Eater : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override {
        ++eaten;
        World::Current()->DestroyImmediate(other.gameObject());
    }
    int eaten = 0;
};
}  // namespace

TEST(Triggers, HandlerDestroyingThePartnerIsSafe) {
    Scene s;
    auto* eater = s.door->AddComponent<Eater>();
    GameObject* second = Make(s.w, "Second", {0.5f, 0, 0});
    WithCollider<CapsuleCollider>(second)->SetRadius(0.3f);
    second->AddComponent<TriggerRecorder>(&s.reports);
    s.Put(0);
    FixedStep(s.w);
    FixedStep(s.w);
    EXPECT_EQ(eater->eaten, 2);
    // Each eaten object was reported as entering (to the door, before the eater ran) and then
    // leaving; no report ever names an object after it was gone.
    for (const auto& line : s.reports.lines) EXPECT_EQ(line.rfind("Door ", 0), 0u) << line;
    EXPECT_EQ(s.w.GetSystem<engine::PhysicsSystem>()->ContactCount(), 0u);
}

TEST(Triggers, DisabledComponentsHearNothing) {
    Scene s;
    s.walker->GetComponent<TriggerRecorder>()->SetEnabled(false);
    s.Put(0);
    FixedStep(s.w);
    EXPECT_EQ(s.reports.lines, (std::vector<std::string>{"Door enter Walker"}));
}

TEST(Triggers, TwoTriggersMeetOnceAndSolidsNeverReport) {
    Scene s;
    s.walker->GetComponent<SphereCollider>()->isTrigger = true;
    GameObject* rock = Make(s.w, "Rock", {0, 0, 0});
    WithCollider<BoxCollider>(rock);
    rock->AddComponent<TriggerRecorder>(&s.reports);
    s.Put(0);
    FixedStep(s.w);
    std::vector<std::string> got = s.reports.lines;
    std::sort(got.begin(), got.end());
    // Door-Walker (both triggers) once, Door-Rock and Walker-Rock (trigger against solid).
    EXPECT_EQ(got, (std::vector<std::string>{"Door enter Rock", "Door enter Walker", "Rock enter Door",
                                             "Rock enter Walker", "Walker enter Door", "Walker enter Rock"}));
}

TEST(Triggers, ABodysOwnCollidersNeverTriggerEachOtherAndItsObjectHearsItsChildren) {
    World w;
    Reports reports;
    GameObject* mother = Make(w, "Mother", {0, 0, 0});
    mother->AddComponent<engine::Rigidbody>();
    WithCollider<CapsuleCollider>(mother);
    mother->AddComponent<TriggerRecorder>(&reports);
    GameObject* reach = Make(w, "Reach", {0, 0, 0});
    reach->transform()->SetParent(mother->transform());
    WithCollider<SphereCollider>(reach, true)->SetRadius(1.5f);
    FixedStep(w);
    EXPECT_TRUE(reports.lines.empty());

    GameObject* neighbour = Make(w, "NPC_Neighbour", {1.2f, 0, 0});
    WithCollider<CapsuleCollider>(neighbour);
    FixedStep(w);
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"Mother enter NPC_Neighbour"}));

    // A body that does not detect collisions takes no part.
    reports.Clear();
    mother->GetComponent<engine::Rigidbody>()->detectCollisions = false;
    FixedStep(w);
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"Mother exit NPC_Neighbour"}));
}

TEST(Triggers, BodiesFoundAgainWhenTheHierarchyOrTheBodiesChange) {
    // A trigger sphere on "Reach" and a capsule on "Mother", overlapping. Whether they report
    // each other depends on whether they share a body, which changes after the first step.
    struct Case {
        const char* what;
        void (*change)(World& w, GameObject* mother, GameObject* reach);
        bool reportsAfter;
    };
    const std::vector<Case> cases = {
        {"a body added to the parent", [](World&, GameObject* m, GameObject*) { m->AddComponent<engine::Rigidbody>(); },
         false},
        {"the parent's body removed",
         [](World& w, GameObject* m, GameObject*) {
             m->AddComponent<engine::Rigidbody>();
             FixedStep(w);
             w.DestroyImmediate(m->GetComponent<engine::Rigidbody>());
         },
         true},
        {"moved out from under the body",
         [](World& w, GameObject* m, GameObject* r) {
             m->AddComponent<engine::Rigidbody>();
             FixedStep(w);
             r->transform()->SetParent(nullptr);
         },
         true},
    };
    for (const auto& c : cases) {
        World w;
        Reports reports;
        GameObject* mother = Make(w, "Mother", {0, 0, 0});
        WithCollider<CapsuleCollider>(mother);
        GameObject* reach = Make(w, "Reach", {0, 0, 0});
        reach->transform()->SetParent(mother->transform());
        WithCollider<SphereCollider>(reach, true)->SetRadius(1.5f);
        reach->AddComponent<TriggerRecorder>(&reports);
        FixedStep(w);
        EXPECT_EQ(reports.lines, (std::vector<std::string>{"Reach enter Mother"})) << c.what;
        // Leave, change, come back: the fresh enter is reported only when no body joins them.
        reach->transform()->SetLocalPosition({10, 0, 0});
        FixedStep(w);
        c.change(w, mother, reach);
        reach->transform()->SetPosition({0, 0, 0});
        reports.Clear();
        FixedStep(w);
        EXPECT_EQ(reports.lines.size(), c.reportsAfter ? 1u : 0u) << c.what;
    }
}

TEST(Triggers, AColliderDestroyedBeforeItCameAliveLeavesNoTrace) {
    World w;
    Reports reports;
    GameObject* door = Make(w, "Door", {0, 0, 0});
    WithCollider<BoxCollider>(door, true)->SetSize(glm::vec3(2));
    door->AddComponent<TriggerRecorder>(&reports);
    FixedStep(w);
    {
        // Built, listed by a query while still being built, and dropped before the build ends.
        engine::BuildScope scope(w);
        GameObject* draft = Make(w, "Draft", {0, 0, 0});
        WithCollider<SphereCollider>(draft);
        EXPECT_EQ(w.GetSystem<engine::PhysicsSystem>()->colliders().size(), 2u);
        w.DestroyImmediate(draft);
    }
    for (int i = 0; i < 3; ++i) FixedStep(w);
    EXPECT_TRUE(reports.lines.empty());
    EXPECT_EQ(w.GetSystem<engine::PhysicsSystem>()->colliders().size(), 1u);
}

namespace {
// Creates the scene's first collider while the world runs its systems' pre-update phase, as a
// button handler opening a panel would.
class SpawnerSystem : public engine::WorldSystem {
public:
    void OnPreUpdate() override {
        if (spawned) return;
        spawned = true;
        GameObject* go = world->CreateObject("Spawned");
        go->AddComponent<BoxCollider>()->isTrigger = true;
    }
    bool spawned = false;
};
}  // namespace

TEST(Triggers, FirstColliderCreatedInsideASystemPhaseBringsThePhysicsSystemSafely) {
    World w;
    w.AddSystem<SpawnerSystem>();
    for (int i = 0; i < 3; ++i) w.Step(1.0f / 60);
    auto* physics = w.GetSystem<engine::PhysicsSystem>();
    ASSERT_NE(physics, nullptr);
    EXPECT_EQ(physics->colliders().size(), 1u);
}

TEST(Triggers, CrowdedMovingVolumesReportExactlyThePairsThatOverlap) {
    // Spheres run back and forth along x past each other and past boxes of all sizes, some stop
    // for a while, boxes change; every step's enters and exits must match an all-pairs test of
    // the shapes.
    World w;
    Reports reports;
    std::vector<GameObject*> objects;
    std::vector<engine::Collider*> colliders;
    for (int i = 0; i < 12; ++i) {
        GameObject* go = Make(w, "Box" + std::to_string(i), {i * 1.5f - 8.0f, 0, (i % 3) * 0.8f});
        auto* box = WithCollider<BoxCollider>(go, i % 2 == 0);
        box->SetSize(glm::vec3(0.5f + (i % 4) * 1.5f, 1, 1));  // some reach over their neighbours
        go->AddComponent<TriggerRecorder>(&reports);
        objects.push_back(go);
        colliders.push_back(box);
    }
    const std::size_t boxes = objects.size();
    for (int i = 0; i < 8; ++i) {
        GameObject* go = Make(w, "Ball" + std::to_string(i), {0, 0, 0});
        auto* ball = WithCollider<SphereCollider>(go, i % 3 == 0);
        ball->SetRadius(0.3f + 0.1f * i);
        go->AddComponent<TriggerRecorder>(&reports);
        objects.push_back(go);
        colliders.push_back(ball);
    }
    auto overlapping = [&] {
        std::set<std::pair<std::string, std::string>> pairs;
        for (std::size_t a = 0; a < colliders.size(); ++a)
            for (std::size_t b = a + 1; b < colliders.size(); ++b) {
                if (!colliders[a]->isTrigger && !colliders[b]->isTrigger) continue;
                if (!engine::ShapesOverlap(colliders[a]->currentShape(), colliders[b]->currentShape())) continue;
                pairs.insert({objects[a]->name, objects[b]->name});
            }
        return pairs;
    };
    std::set<std::pair<std::string, std::string>> before;
    std::size_t meetings = 0;
    for (int step = 0; step < 120; ++step) {
        for (std::size_t i = boxes; i < objects.size(); ++i) {
            const float k = static_cast<float>(i - boxes);
            if (step > 40 && step < 70 && (i - boxes) % 2 == 0) continue;  // some stand still a while
            const float x = 9.0f * std::sin(step * (0.05f + 0.013f * k) + k);
            objects[i]->transform()->SetLocalPosition({x, 0, 0.2f * k});
        }
        if (step == 55) colliders[1]->isTrigger = true;   // a standing box turns into a trigger
        if (step == 60) colliders[4]->isTrigger = false;  // and one stops being one
        if (step == 80) {                                 // one grows
            auto* grows = static_cast<BoxCollider*>(colliders[3]);
            grows->SetSize({8, grows->size().y, grows->size().z});
        }
        reports.Clear();
        FixedStep(w);
        const auto now = overlapping();
        std::vector<std::string> want;
        auto both = [&](const std::pair<std::string, std::string>& p, const char* what) {
            want.push_back(p.first + what + p.second);
            want.push_back(p.second + what + p.first);
        };
        for (const auto& p : now)
            if (!before.count(p)) both(p, " enter "), ++meetings;
        for (const auto& p : before)
            if (!now.count(p)) both(p, " exit ");
        std::vector<std::string> got = reports.lines;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        ASSERT_EQ(got, want) << "step " << step;
        before = now;
    }
    EXPECT_GT(meetings, 50u) << "the volumes must meet often for this to show anything";
}

TEST(Triggers, AShapeChangedByItsOwnValuesIsSeenAtTheNextStep) {
    // The walker stands 3 m from the door's centre, outside; each change alone brings the two
    // together, and undoing it parts them again. In the capsule cases the walker wears a capsule
    // lying along x instead of its sphere.
    struct Change {
        const char* what;
        bool capsule;
        void (*apply)(Scene& s, bool undo);
    };
    const std::vector<Change> changes = {
        {"the door's box grows", false,
         [](Scene& s, bool undo) { s.door->GetComponent<BoxCollider>()->SetSize(glm::vec3(undo ? 2.0f : 6.0f)); }},
        {"the door's centre moves", false,
         [](Scene& s, bool undo) {
             s.door->GetComponent<BoxCollider>()->SetCenter({undo ? 0.0f : 2.0f, 0, 0});
         }},
        {"the walker's sphere grows", false,
         [](Scene& s, bool undo) { s.walker->GetComponent<SphereCollider>()->SetRadius(undo ? 0.5f : 2.5f); }},
        {"the walker's capsule grows", true,
         [](Scene& s, bool undo) { s.walker->GetComponent<CapsuleCollider>()->SetRadius(undo ? 0.3f : 2.5f); }},
        {"the walker's capsule lengthens", true,
         [](Scene& s, bool undo) { s.walker->GetComponent<CapsuleCollider>()->SetHeight(undo ? 0.6f : 6.0f); }},
        {"the walker's capsule turns its long axis", true,
         [](Scene& s, bool undo) { s.walker->GetComponent<CapsuleCollider>()->SetDirection(undo ? 1 : 0); }},
    };
    const std::vector<std::string> in = {"Door enter Walker", "Walker enter Door"};
    const std::vector<std::string> out = {"Door exit Walker", "Walker exit Door"};
    for (const auto& ch : changes) {
        Scene s;
        if (ch.capsule) {
            s.w.DestroyImmediate(s.walker->GetComponent<SphereCollider>());
            auto* capsule = s.walker->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.3f);
            capsule->SetHeight(ch.what == std::string("the walker's capsule turns its long axis") ? 6.0f : 0.6f);
            capsule->SetDirection(ch.what == std::string("the walker's capsule turns its long axis") ? 1 : 0);
        }
        s.Put(3);
        FixedStep(s.w);
        ASSERT_TRUE(s.reports.lines.empty()) << ch.what;
        ch.apply(s, false);
        FixedStep(s.w);
        std::vector<std::string> got = s.reports.lines;
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, in) << ch.what;
        s.reports.Clear();
        ch.apply(s, true);
        FixedStep(s.w);
        got = s.reports.lines;
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, out) << ch.what;
    }
}
