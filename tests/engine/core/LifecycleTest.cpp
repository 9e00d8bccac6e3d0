// Lifecycle order, activation, deferred destruction and references.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {
// Log of the running test, reached through a global because components are created inside the
// world and have no link to the fixture. Null outside a LifecycleTest.
std::vector<std::string>* g_log = nullptr;

// Writes each lifecycle call to the shared log as "tag.Hook", so a test can compare the whole
// order of calls at once. The tag tells several recorders apart.
struct Recorder : Component {
    std::string tag;
    explicit Recorder(std::string t = "R") : tag(std::move(t)) {}
    void Say(const char* what) {
        // Without a log the call is dropped, so a recorder may also live where no fixture has set
        // one.
        if (g_log) g_log->push_back(tag + "." + what);
    }
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void FixedUpdate() override { Say("FixedUpdate"); }
    void Update() override { Say("Update"); }
    void LateUpdate() override { Say("LateUpdate"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    // Runs after the test body, whose local World is gone by then. Hooks called while the world is
    // torn down therefore still reach a live log.
    void TearDown() override { g_log = nullptr; }
    std::vector<std::string> log;
};
}  // namespace

TEST_F(LifecycleTest, FirstFrameRunsAwakeEnableStartThenFrameHooksInOrder) {
    World w;
    auto* go = w.CreateObject("A");
    go->AddComponent<Recorder>("A");
    // Adding a component to an active object wakes and enables it at once, inside AddComponent.
    // Start waits for the next frame.
    EXPECT_EQ(log, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    log.clear();
    w.Step(0.02f);  // exactly one fixed step
    EXPECT_EQ(log, (std::vector<std::string>{"A.Start", "A.FixedUpdate", "A.Update", "A.LateUpdate"}));
}

TEST_F(LifecycleTest, BuildScopeDelaysAwakeUntilTheWholeBuildIsDone) {
    World w;
    {
        // While the scope lives, added components stay asleep. They wake when it ends, so an Awake
        // can rely on objects that were created after its own.
        BuildScope scope(w);
        auto* a = w.CreateObject("A");
        a->AddComponent<Recorder>("A");
        auto* b = w.CreateObject("B", a->transform());
        b->AddComponent<Recorder>("B");
        EXPECT_TRUE(log.empty());
    }
    // The parent's component comes before the child's, and each gets Awake and OnEnable together
    // before the next one wakes.
    EXPECT_EQ(log, (std::vector<std::string>{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivationAndDeactivationDisables) {
    World w;
    auto* go = w.CreateObject("A");
    go->SetActive(false);
    go->AddComponent<Recorder>("A");
    // On an inactive object not even Awake runs; it is held back until the first activation.
    EXPECT_TRUE(log.empty());
    go->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
    log.clear();
    go->SetActive(false);
    // The object went off before its first frame, so this step must add nothing: no Start and no
    // frame hooks.
    w.Step(0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"A.OnDisable"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenButNotInactiveOnes) {
    World w;
    auto* p = w.CreateObject("P");
    auto* c = w.CreateObject("C", p->transform());
    auto* d = w.CreateObject("D", p->transform());
    c->AddComponent<Recorder>("C");
    d->AddComponent<Recorder>("D");
    // D is switched off by itself, before its parent, so the parent's switch must pass it by in
    // both directions.
    d->SetActive(false);
    log.clear();
    p->SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"C.OnDisable"}));
    // The child keeps its own flag and is inactive only through its parent. That flag is what
    // brings it back when the parent returns.
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(c->activeSelf());
    log.clear();
    p->SetActive(true);
    // Only OnEnable is repeated for C, since Awake has already run once. D stays silent because
    // its own flag is still off.
    EXPECT_EQ(log, (std::vector<std::string>{"C.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsGoEmpty) {
    struct Killer : Component {
        GameObject* victim = nullptr;
        bool sawAliveAfterDestroy = false;
        void Update() override {
            // The victim is cleared after the first request, so Destroy is called only once and
            // the pointer isn't used again.
            if (!victim) return;
            World::Current()->Destroy(victim);
            // Asks through a new Ref straight after Destroy, in the same Update, where the object
            // must still be reachable.
            sawAliveAfterDestroy = Ref<GameObject>(victim).Get() != nullptr;
            victim = nullptr;
        }
    };
    World w;
    auto* victim = w.CreateObject("V");
    auto* child = w.CreateObject("VC", victim->transform());
    child->AddComponent<Recorder>("VC");
    // One reference to the object itself and one to a component on its child. Both must go empty,
    // which shows that destruction covers the whole subtree.
    Ref<GameObject> ref(victim);
    Ref<Recorder> childRef(child->GetComponent<Recorder>());
    auto* k = w.CreateObject("K")->AddComponent<Killer>();
    k->victim = victim;
    w.Step(0.02f);
    EXPECT_TRUE(k->sawAliveAfterDestroy);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    // The child's component is told about its end, although only the parent was named in the call.
    EXPECT_EQ(log.back(), "VC.OnDestroy");
    EXPECT_EQ(w.Find("V"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameTime) {
    World w;
    auto* go = w.CreateObject("A");
    Ref<GameObject> ref(go);
    w.Destroy(go, 1.0f);
    // 0.9 s is short of the 1 s delay. The next advance brings the total to 1.1 s, and only then
    // may the object go.
    w.Advance(0.9);
    EXPECT_TRUE(ref);
    w.Advance(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool spawned = false;
        void Update() override {
            // Spawns once only; otherwise the second step would add another recorder and put its
            // messages in the log as well.
            if (spawned) return;
            spawned = true;
            gameObject()->AddComponent<Recorder>("N");
        }
    };
    World w;
    w.CreateObject("S")->AddComponent<Spawner>();
    w.Step(0.01f);
    // The new component wakes at once but gets neither Start nor any frame hook in the frame that
    // created it.
    EXPECT_EQ(log, (std::vector<std::string>{"N.Awake", "N.OnEnable"}));
    log.clear();
    w.Step(0.01f);
    // Start has to come before everything else in the next frame. Only the first message and the
    // presence of Update are checked, so a FixedUpdate in that frame makes no difference.
    EXPECT_EQ(log.front(), "N.Start");
    EXPECT_NE(std::find(log.begin(), log.end(), "N.Update"), log.end());
}

namespace {
// Stands at namespace scope because C++ doesn't allow a static data member in a class local to a
// function.
struct SlotManager : Component {
    static inline ClassSlot<SlotManager> Instance;
    // The slot is filled here, and no hook empties it. The test relies on that: the slot must
    // become empty without the component's help.
    void Awake() override { Instance = this; }
};
}  // namespace

TEST_F(LifecycleTest, TeardownDestroysEverythingAndEmptiesClassSlots) {
    using Manager = SlotManager;
    {
        // The world lives in an inner block, so its destructor runs before the last check.
        World w;
        w.CreateObject("M")->AddComponent<Manager>();
        EXPECT_TRUE(Manager::Instance);
    }
    // A slot that outlived its world would point to a destroyed component and pass it on to the
    // next world.
    EXPECT_FALSE(Manager::Instance);
}

namespace {
// Counts its updates; the one given a neighbour to switch does so from its own Update.
struct Counter : Component {
    int updates = 0;
    // Object to switch from this component's own Update, or null for none.
    GameObject* switches = nullptr;
    // State that the switched object is put in; it has no effect while switches is null.
    bool to = false;
    void Update() override {
        // Counts before switching, so the tally is right whatever the switch sets off.
        ++updates;
        if (switches) switches->SetActive(to);
    }
};
struct Still : Component {};  // no frame hook: leaves the lists after its first frame
}  // namespace

TEST(Lifecycle, ManyObjectsOnAndOffAcrossAFrameAreUpdatedExactlyWhileOn) {
    // 300 objects (the lists span several words of flags), still components mixed in so the
    // lists are compacted, objects switched off and on between frames and by others mid-frame.
    World w;
    std::vector<GameObject*> gos;
    std::vector<Counter*> counters;
    for (int i = 0; i < 300; ++i) {
        GameObject* go = w.CreateObject("O" + std::to_string(i));
        // Every third object gets a Still ahead of its Counter, so 100 entries that drop out are
        // spread among those that stay.
        if (i % 3 == 0) go->AddComponent<Still>();
        counters.push_back(go->AddComponent<Counter>());
        gos.push_back(go);
    }
    // A separate model of the right counts, advanced frame by frame below and compared with what
    // the counters saw.
    std::vector<int> expected(300, 0);
    auto on = [&](int i) { return gos[static_cast<std::size_t>(i)]->activeSelf(); };
    for (int frame = 0; frame < 12; ++frame) {
        // Flips the objects whose index leaves the same remainder as the frame when divided by 5,
        // which is 60 of them in each frame. Frame 0 flips 0, 5, 10 and so on, and frame 1 flips
        // 1, 6, 11.
        for (int i = 0; i < 300; ++i)
            if ((i * 7 + frame * 13) % 5 == 0) gos[static_cast<std::size_t>(i)]->SetActive(!on(i));
        // Object 10 switches 200 on (later in the list: updated this frame) and 70 switches
        // 5 off (earlier: already updated) each frame, when they are on themselves.
        counters[10]->switches = gos[200];
        counters[10]->to = true;
        counters[70]->switches = gos[5];
        counters[70]->to = false;
        std::vector<bool> before(300);
        // Taken after the flips and before the step, because the step itself changes some of the
        // flags.
        for (int i = 0; i < 300; ++i) before[static_cast<std::size_t>(i)] = on(i);
        const bool turns200On = before[10] && !before[200];
        w.Step(0.02f);
        for (int i = 0; i < 300; ++i) {
            // An object that was on before the step counts even if it is switched off during it.
            // In frame 5, object 5 is on and has its update, then 70 switches it off, and it is
            // missing from frame 6 onwards.
            const bool ran = before[static_cast<std::size_t>(i)] || (i == 200 && turns200On);
            if (ran) ++expected[static_cast<std::size_t>(i)];
        }
        for (int i = 0; i < 300; ++i)
            ASSERT_EQ(counters[static_cast<std::size_t>(i)]->updates, expected[static_cast<std::size_t>(i)])
                << "object " << i << ", frame " << frame;
    }
}

TEST(Lookups, FindByNamePathAndType) {
    World w;
    auto* root = w.CreateObject("Canvas");
    auto* panel = w.CreateObject("Panel", root->transform());
    auto* button = w.CreateObject("Button", panel->transform());
    struct Marker : Component {};
    button->AddComponent<Marker>();
    // Shares its name with the visible button but is inactive and sits directly under the root, so
    // a lookup has to choose between the two.
    auto* hidden = w.CreateObject("Button", root->transform());
    hidden->SetActive(false);

    // A path may begin below the root; the full path from Canvas finds the same object.
    EXPECT_EQ(w.FindPath("Panel/Button"), button);
    EXPECT_EQ(w.FindPath("Canvas/Panel/Button"), button);
    EXPECT_EQ(w.FindPath("Canvas/Button"), nullptr);
    // The second argument lets the search return inactive objects, which are passed over by
    // default.
    EXPECT_EQ(w.FindPath("Canvas/Button", true), hidden);
    EXPECT_EQ(w.Find("Button"), button);
    EXPECT_EQ(w.FindObjectOfType<Marker>(), button->GetComponent<Marker>());
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), button->GetComponent<Marker>());
    // The search starts at the object itself, so the result is the button's own transform and not
    // the panel's.
    EXPECT_EQ(button->GetComponentInParent<Transform>(), button->transform());
    EXPECT_EQ(button->Path(), "Canvas/Panel/Button");
}

TEST(Scenes, BackgroundLoadLandsOnALaterFrameAndKeepsSurvivors) {
    SceneManager::Register("First", [](World& w) { w.CreateObject("FirstThing"); });
    SceneManager::Register("Second", [](World& w) { w.CreateObject("SecondThing"); });
    World w;
    w.scenes().LoadScene("First");
    auto* keeper = w.CreateObject("Keeper");
    // Marks the object to outlive the scene change. FirstThing isn't marked and has to go.
    w.DontDestroyOnLoad(keeper);
    auto op = w.scenes().LoadSceneAsync("Second");
    EXPECT_EQ(w.scenes().ActiveSceneName(), "First");
    // The first step after the request must not finish the load; the second one does. Code that
    // waits on isDone can count on at least one frame in between.
    w.Step(0.016f);
    EXPECT_FALSE(op->isDone);
    w.Step(0.016f);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(w.scenes().ActiveSceneName(), "Second");
    EXPECT_EQ(w.Find("FirstThing"), nullptr);
    EXPECT_NE(w.Find("SecondThing"), nullptr);
    EXPECT_NE(w.Find("Keeper"), nullptr);
    EXPECT_FALSE(SceneManager::IsSceneInBuild("Nowhere"));
    hwtest::LogCapture log;
    auto bad = w.scenes().LoadSceneAsync("Nowhere");
    w.Advance(0.1);
    // A scene that was never registered gives an operation that doesn't finish. The error in the
    // log is what tells the caller why.
    EXPECT_FALSE(bad->isDone);
    EXPECT_TRUE(log.Contains("Nowhere", LogLevel::Error));
}

TEST(Templates, UnknownPathLoadsNothingAndInstantiateBuildsFreshCopies) {
    // The template is a function that builds the object tree under the given parent and returns
    // its root.
    Resources::RegisterTemplate("Popups/Test", [](World& w, Transform* parent) {
        auto* root = w.CreateObject("TestPopup", parent);
        w.CreateObject("Close", root->transform());
        return root;
    });
    World w;
    EXPECT_EQ(Resources::Load("Popups/Missing"), nullptr);
    auto* parent = w.CreateObject("Canvas");
    // Each Instantiate builds a new tree, so the two popups are different objects.
    auto* a = Instantiate(Resources::Load("Popups/Test"), parent->transform());
    auto* b = Instantiate(Resources::Load("Popups/Test"), parent->transform());
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    EXPECT_NE(a->transform()->Find("Close"), nullptr);
    // Null passes through, so the result of a failed Load may go straight into Instantiate.
    EXPECT_EQ(Instantiate(nullptr), nullptr);
}

TEST(TransformMath, WorldPoseThroughParentsAndReparentKeepsWorldPose) {
    World w;
    auto* p = w.CreateObject("P");
    p->transform()->SetLocalPosition({10, 0, 0});
    p->transform()->SetLocalRotation(Transform::Euler({0, 90, 0}));
    auto* c = w.CreateObject("C", p->transform());
    c->transform()->SetLocalPosition({0, 0, 1});
    // A turn of 90 degrees about Y takes the local +Z offset to +X. The child lands at 10 + 1 = 11
    // on X and 0 on Z.
    glm::vec3 wp = c->transform()->position();
    EXPECT_NEAR(wp.x, 11, 1e-4);
    EXPECT_NEAR(wp.z, 0, 1e-4);
    // Leaving the parent keeps the world pose by default: the position stays at 11, and the
    // forward axis still points along +X from the old parent's turn.
    c->transform()->SetParent(nullptr);
    EXPECT_NEAR(c->transform()->position().x, 11, 1e-4);
    glm::vec3 f = c->transform()->forward();
    EXPECT_NEAR(f.x, 1, 1e-4);
    // The target lies 5 units along +Z from the object at (11, 0, 0), so forward has to turn from
    // +X to +Z.
    c->transform()->LookAt({11, 0, 5});
    EXPECT_NEAR(c->transform()->forward().z, 1, 1e-4);
}

TEST(TransformMath, WorldPoseFollowsEveryChangeUpTheChainAfterItWasRead) {
    // Grandparent G, parent P, child C; the child's world point is read (and kept), then one
    // thing up the chain changes, and the next read must show it.
    struct Change {
        const char* what;
        // A plain function pointer, so the changes in the table are lambdas without captures and
        // get the four transforms as arguments.
        void (*apply)(Transform* g, Transform* p, Transform* c, Transform* other);
        glm::vec3 expected;
    };
    // The untouched chain puts C at 2 + 1 = 3 on X and 1 on Z. Each case changes one thing and
    // gives the world point that follows from it.
    const std::vector<Change> changes = {
        {"nothing", [](Transform*, Transform*, Transform*, Transform*) {}, {3, 0, 1}},
        {"own position",
         [](Transform*, Transform*, Transform* c, Transform*) {
             c->SetLocalPosition({0, 0, 2});
         },
         {3, 0, 2}},
        {"parent position",
         [](Transform*, Transform* p, Transform*, Transform*) {
             p->SetLocalPosition({5, 0, 0});
         },
         {7, 0, 1}},
        {"parent scale",
         [](Transform*, Transform* p, Transform*, Transform*) {
             // The scale applies to the child's offset: its local Z of 1 becomes 3, while P itself
             // stays where it was.
             p->SetLocalScale({1, 1, 3});
         },
         {3, 0, 3}},
        {"grandparent rotation",
         [](Transform* g, Transform*, Transform*, Transform*) {
             // P and C together lie at (1, 0, 1) from G. Half a turn makes that (-1, 0, -1), and
             // adding G's 2 on X gives (1, 0, -1).
             g->SetLocalRotation(Transform::Euler({0, 180, 0}));
         },
         {1, 0, -1}},
        {"grandparent position",
         [](Transform* g, Transform*, Transform*, Transform*) {
             g->SetLocalPosition({0, 4, 0});
         },
         {1, 4, 1}},
        {"new parent, local values kept",
         [](Transform*, Transform*, Transform* c, Transform* other) { c->SetParent(other, false); },
         {-7, 0, 1}},
    };
    for (const auto& ch : changes) {
        World w;
        Transform* g = w.CreateObject("G")->transform();
        g->SetLocalPosition({2, 0, 0});
        Transform* p = w.CreateObject("P", g)->transform();
        p->SetLocalPosition({1, 0, 0});
        Transform* c = w.CreateObject("C", p)->transform();
        c->SetLocalPosition({0, 0, 1});
        Transform* other = w.CreateObject("Other")->transform();
        other->SetLocalPosition({-7, 0, 0});
        // This read matters as much as its value, because it makes the chain keep a computed pose
        // that the change must then put out of date.
        ASSERT_NEAR(glm::distance(c->position(), glm::vec3(3, 0, 1)), 0.0f, 1e-4f) << ch.what;
        // Reads the inverse before the change too, so that a kept inverse would also be caught if
        // it weren't refreshed.
        const glm::mat4 before = c->worldToLocalMatrix();
        ch.apply(g, p, c, other);
        EXPECT_NEAR(glm::distance(c->position(), ch.expected), 0.0f, 1e-4f) << ch.what;
        // Checked next to position() because the same point is asked for by another way, and both
        // must have followed the change.
        EXPECT_NEAR(glm::distance(c->TransformPoint({0, 0, 0}), ch.expected), 0.0f, 1e-4f) << ch.what;
        // The inverse follows too: the world point maps back to the local origin.
        const glm::vec3 back = c->InverseTransformPoint(ch.expected);
        EXPECT_NEAR(glm::length(back), 0.0f, 1e-4f) << ch.what;
        if (std::string(ch.what) != "nothing") {
            EXPECT_NE(before, c->worldToLocalMatrix()) << ch.what;
        }
    }
}

TEST(TransformMath, AChainReadPartWayBetweenChangesStillShowsEveryChange) {
    // Reading a parent brings it up to date while its children stay out of date; later changes
    // up the chain must still reach them.
    World w;
    Transform* g = w.CreateObject("G")->transform();
    Transform* p = w.CreateObject("P", g)->transform();
    Transform* c = w.CreateObject("C", p)->transform();
    Transform* d = w.CreateObject("D", c)->transform();
    c->SetLocalPosition({0, 0, 1});
    d->SetLocalPosition({1, 0, 0});
    EXPECT_NEAR(glm::distance(d->position(), glm::vec3(1, 0, 1)), 0.0f, 1e-5f);
    g->SetLocalPosition({0, 5, 0});
    // Now G and P are up to date while C and D are still waiting from the change before. The next
    // move of G has to mark P again and must still reach D, two levels further down.
    EXPECT_NEAR(p->position().y, 5, 1e-5);  // only the parent is read
    g->SetLocalPosition({0, 7, 0});
    EXPECT_NEAR(glm::distance(d->position(), glm::vec3(1, 7, 1)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(c->position(), glm::vec3(0, 7, 1)), 0.0f, 1e-5f);
    // The turn takes C's offset from +Z to +X, giving (1, 7, 0), and D's offset from +X to -Z,
    // giving (1, 7, -1).
    p->SetLocalRotation(Transform::Euler({0, 90, 0}));
    EXPECT_NEAR(glm::distance(c->position(), glm::vec3(1, 7, 0)), 0.0f, 1e-5f);  // the child first
    EXPECT_NEAR(glm::distance(d->position(), glm::vec3(1, 7, -1)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(d->forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
    // Doubles the offsets from G, which stands at (0, 7, 0). D's (1, 0, -1) becomes (2, 0, -2), so
    // its world point is (2, 7, -2).
    g->SetLocalScale({2, 2, 2});
    EXPECT_NEAR(glm::distance(d->lossyScale(), glm::vec3(2, 2, 2)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(d->position(), glm::vec3(2, 7, -2)), 0.0f, 1e-5f);
}

namespace {
struct PanelTransform : Transform {};  // a Transform subtype replaces the plain one in place
}  // namespace

TEST(TransformMath, ChildrenFollowAParentWhoseTransformWasReplaced) {
    World w;
    GameObject* parent = w.CreateObject("P");
    parent->transform()->SetLocalPosition({1, 0, 0});
    Transform* child = w.CreateObject("C", parent->transform())->transform();
    child->SetLocalPosition({0, 0, 1});
    // Makes the child keep a pose worked out through the old parent transform, so a link left over
    // from it would show later.
    EXPECT_NEAR(glm::distance(child->TransformPoint({0, 0, 0}), glm::vec3(1, 0, 1)), 0.0f, 1e-5f);
    auto* replaced = parent->AddComponent<PanelTransform>();
    // The child must now name the new component as its parent. The checks after this depend on it,
    // hence the assert.
    ASSERT_EQ(child->parent(), replaced);
    // The replacement takes over the old local position, so the child hasn't moved.
    EXPECT_NEAR(glm::distance(child->position(), glm::vec3(1, 0, 1)), 0.0f, 1e-5f);
    replaced->SetLocalPosition({4, 0, 0});
    EXPECT_NEAR(glm::distance(child->position(), glm::vec3(4, 0, 1)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(child->TransformPoint({0, 0, 0}), glm::vec3(4, 0, 1)), 0.0f, 1e-5f);
}

TEST(TransformMath, WritingTheSameLocalValueKeepsTheWorldVersion) {
    World w;
    Transform* p = w.CreateObject("P")->transform();
    Transform* c = w.CreateObject("C", p)->transform();
    p->SetLocalPosition({1, 2, 3});
    // Read from the child, so it shows whether writes to the parent count as a change further down
    // the chain.
    const std::uint64_t v = c->worldVersion();
    p->SetLocalPosition({1, 2, 3});
    // Writes each value back as it was. Code that compares versions to skip work depends on such
    // writes not counting as movement.
    p->SetLocalRotation(p->localRotation());
    p->SetLocalScale(p->localScale());
    EXPECT_EQ(c->worldVersion(), v) << "nothing moved";
    // Only Z differs, from 3 to 4, and that is enough to give the child a new version.
    p->SetLocalPosition({1, 2, 4});
    EXPECT_NE(c->worldVersion(), v);
}
