// Particle systems: bursts, rates, lifetimes, motion, curves, stop actions and what the
// renderer reads.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/fx/ParticleSystem.h"

using namespace engine;

namespace {
// Gives each test its own World and a fixed seed, so that random lifetimes and directions repeat
// from run to run. Systems from Make emit nothing by themselves: a test has to set bursts or a
// rate and call Play, or call Emit.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override { Random::Seed(7); }
    // Inside a build scope, as a scene builder makes it: set up before it comes alive.
    ParticleSystem* Make(const char* name = "Dust") {
        BuildScope scope(w);
        GameObject* go = w.CreateObject(name);
        auto* ps = go->AddComponent<ParticleSystem>();
        // Has to be set before the scope closes, since a system with playOnAwake left on starts
        // playing at that moment, before the test has configured it.
        ps->playOnAwake = false;
        ps->rateOverTime = 0;
        return ps;
    }
    World w;
};
}  // namespace

TEST_F(ParticleTest, BurstEmitsItsCountAndTheParticlesDieAfterTheirLifetime) {
    ParticleSystem* ps = Make();
    ps->bursts = {{0.0f, 12}, {0.5f, 5}};
    ps->startLifetime = {0.8f, 1.2f};
    ps->duration = 1.0f;
    ps->Play();
    EXPECT_EQ(ps->particleCount(), 12) << "the time-0 burst comes with Play";
    EXPECT_TRUE(ps->isPlaying());
    // Just past the second burst at 0.5 s, with the first one still alive: 12 + 5 = 17.
    w.Advance(0.51);
    EXPECT_EQ(ps->particleCount(), 17);
    w.Advance(0.28);  // 0.79 s: the first burst's particles live at least 0.8 s
    EXPECT_EQ(ps->particleCount(), 17);
    w.Advance(0.45);  // 1.24 s: every first-burst particle has outlived 1.2 s
    EXPECT_EQ(ps->particleCount(), 5);
    // Now at 1.84 s. The second burst was born at 0.5 s and lives at most 1.2 s, so it is gone by
    // 1.7 s. With the duration over and nothing alive, the system counts as stopped without a call
    // to Stop.
    w.Advance(0.6);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleTest, LoopingEmitterRepeatsBurstsAndRate) {
    ParticleSystem* ps = Make();
    ps->loop = true;
    ps->duration = 0.5f;
    ps->bursts = {{0.0f, 3}};
    ps->rateOverTime = 20;
    // Longer than the whole test, so no particle dies and the count is simply the number emitted.
    ps->startLifetime = 10.0f;
    ps->Play();
    w.Advance(2.0);  // four cycles: 3 bursts each (the fifth at 2.0 s) and 20 per second
    // 15 from bursts and 40 from the rate make 55. The margin of 2 allows for rate particles that
    // fall just before or after the last frame.
    EXPECT_NEAR(ps->particleCount(), 5 * 3 + 40, 2);
    ps->Stop();
    const int left = ps->particleCount();
    w.Advance(0.5);
    EXPECT_EQ(ps->particleCount(), left) << "stopping ends emission; the living fly on";
    EXPECT_FALSE(ps->isEmitting());
    // Unlike the plain Stop above, this also removes the living particles at once.
    ps->Stop(true, true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, ParticlesMoveFallAndChangeOverTheirLife) {
    ParticleSystem* ps = Make();
    ps->transform()->SetPosition({1, 2, 3});
    ps->shape = ParticleShape::Cone;
    // With no angle and no radius the cone shrinks to a line, so the particle starts exactly at
    // the emitter and flies straight along +z, which makes its path predictable.
    ps->angle = 0;
    ps->radius = 0;
    ps->startSpeed = 2.0f;
    ps->startLifetime = 2.0f;
    ps->startSize = 0.5f;
    ps->startColor = {1, 0.5f, 0.5f, 1};
    ps->gravity = {0, -10, 0};
    ps->sizeOverLifetime = {{0, 1}, {1, 0}};
    ps->colorOverLifetime = {{0, glm::vec4(1)}, {1, glm::vec4(1, 1, 1, 0)}};
    ps->Emit(1);
    ASSERT_EQ(ps->particleCount(), 1);
    w.Advance(1.0);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.position.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.position.z, 3.0f + 2.0f, 0.05f) << "along the cone's axis (+z)";
    // 2 - 0.5 * 10 * 1 * 1 = -3. Moving in steps of 1/60 s can miss the exact curve by about 0.08,
    // hence the wide margin.
    EXPECT_NEAR(p.position.y, 2.0f - 5.0f, 0.2f) << "half g t squared";
    // After 1 s of a 2 s life both curves are read at 0.5. They multiply the start values: size
    // 0.5 * 0.5 = 0.25, alpha 1 * 0.5 = 0.5, while green stays 0.5 * 1.
    EXPECT_NEAR(p.size, 0.25f, 0.01f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.01f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-5f);

    std::vector<Billboard> batch;
    ps->CollectBillboards(batch);
    ASSERT_EQ(batch.size(), 1u);
    EXPECT_EQ(batch[0].position, p.position);
    EXPECT_EQ(batch[0].size, glm::vec2(p.size));
    EXPECT_EQ(ps->texture, "Particle");
}

TEST_F(ParticleTest, LocalSpaceParticlesFollowTheEmitter) {
    ParticleSystem* ps = Make("Water");
    ps->simulationSpace = SimulationSpace::Local;
    ps->shape = ParticleShape::Point;
    // Without speed of its own, the particle can only change place through the emitter's move.
    ps->startSpeed = 0.0f;
    ps->startLifetime = 5.0f;
    ps->Emit(1);
    // Moved after the emission: the particle was born with the emitter at the origin, yet its
    // billboard has to appear at x = 4.
    ps->transform()->SetPosition({4, 0, 0});
    w.Step(1.0f / 60);
    std::vector<Billboard> batch;
    ps->CollectBillboards(batch);
    ASSERT_EQ(batch.size(), 1u);
    EXPECT_NEAR(batch[0].position.x, 4.0f, 1e-4f);
}

TEST_F(ParticleTest, EmitWorksWithoutPlayingAndRespectsTheCap) {
    ParticleSystem* ps = Make("Leaves");
    ps->maxParticles = 6;
    ps->startLifetime = 0.5f;
    ps->Emit(4);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 4);
    // Only two of these four fit under the cap of 6; the rest are dropped, and the older particles
    // stay.
    ps->Emit(4);
    EXPECT_EQ(ps->particleCount(), 6);
    w.Advance(0.6);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->gameObject()->activeSelf()) << "no stop action for loose particles";
}

TEST_F(ParticleTest, GameTimeDrivesTheSimulation) {
    ParticleSystem* ps = Make();
    ps->startLifetime = 1.0f;
    ps->Emit(3);
    // At scale 0 the five seconds add nothing to the particles' age. At scale 3 the later 0.4 s
    // count as 1.2 s, more than the lifetime of 1 s.
    Time::SetTimeScale(0);
    w.Advance(5.0);
    EXPECT_EQ(ps->particleCount(), 3);
    Time::SetTimeScale(3);
    w.Advance(0.4);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, StopActionRunsOnceWhenAPlayHasEnded) {
    // What is left after the play has ended. activeAfter is not looked at when the object no
    // longer exists.
    struct Case {
        ParticleStopAction action;
        bool activeAfter;
        bool existsAfter;
    };
    for (Case k : {Case{ParticleStopAction::None, true, true}, Case{ParticleStopAction::Disable, false, true},
                   Case{ParticleStopAction::Destroy, false, false}}) {
        ParticleSystem* ps = Make("Heal");
        ps->bursts = {{0.0f, 5}};
        ps->startLifetime = 0.3f;
        ps->duration = 0.2f;
        ps->stopAction = k.action;
        // A Ref turns false when its object is destroyed. In the Destroy case ps dangles after the
        // Advance, so the checks go through go alone.
        Ref<GameObject> go = ps->gameObject();
        ps->Play();
        // Emission ends at 0.2 s and the burst dies at 0.3 s, so the action has run well before
        // 0.6 s.
        w.Advance(0.6);
        EXPECT_EQ(static_cast<bool>(go), k.existsAfter);
        if (go) {
            EXPECT_EQ(go->activeSelf(), k.activeAfter);
        }
    }
}

TEST_F(ParticleTest, PlayOnAwakeReplaysEachTimeTheEffectIsShown) {
    GameObject* go = nullptr;
    ParticleSystem* ps = nullptr;
    {
        BuildScope scope(w);
        go = w.CreateObject("HealEffect");
        ps = go->AddComponent<ParticleSystem>();
        ps->rateOverTime = 0;
        ps->bursts = {{0.0f, 8}};
        ps->startLifetime = 0.2f;
        ps->duration = 0.1f;
        ps->stopAction = ParticleStopAction::Disable;
    }
    // playOnAwake was left on, so the time-0 burst is there as soon as the scope closes, with no
    // Play and no frame in between.
    EXPECT_EQ(ps->particleCount(), 8);
    w.Advance(0.5);
    EXPECT_FALSE(go->activeSelf());
    // The stop action switched the object off; switching it on again starts a new play at once,
    // burst included.
    go->SetActive(true);
    EXPECT_EQ(ps->particleCount(), 8);
    EXPECT_TRUE(ps->isPlaying());
}

TEST_F(ParticleTest, PlayAndStopReachChildSystems) {
    ParticleSystem* parent = Make("Can");
    GameObject* child = w.CreateObject("Water", parent->transform());
    ParticleSystem* water = nullptr;
    {
        BuildScope scope(w);
        water = child->AddComponent<ParticleSystem>();
        // Keeps the child from starting by itself, so that only the parent's Play can have set it
        // going.
        water->playOnAwake = false;
    }
    water->loop = true;
    water->rateOverTime = 30;
    parent->loop = true;
    parent->Play();
    EXPECT_TRUE(water->isPlaying());
    w.Advance(0.5);
    // 30 per second for half a second makes about 15.
    EXPECT_GT(water->particleCount(), 10);
    parent->Stop(true, true);
    EXPECT_FALSE(water->isEmitting());
    EXPECT_EQ(water->particleCount(), 0);
    // With false, Play starts the parent alone and leaves the child stopped.
    parent->Play(false);
    EXPECT_FALSE(water->isPlaying());
}

namespace {
// Reads the batch while the frame draws (it empties itself at the end of the frame).
struct BatchProbe : WorldSystem {
    int order() const override { return 1500; }
    void OnRender() override {
        // Each frame replaces the last one's list, so an empty list means that the latest frame
        // drew no billboards.
        seen.clear();
        for (const auto& g : BillboardBatch::Of(*world).groups())
            for (const Billboard& b : g.items) seen.push_back({b, g.texture, g.blend, g.layer});
    }
    // Holds copies, because the test looks at them after the step, when the batch has already been
    // emptied.
    struct Seen {
        Billboard b;
        std::shared_ptr<Texture> texture;
        BlendMode blend;
        int layer;
    };
    std::vector<Seen> seen;
};
}  // namespace

TEST_F(ParticleTest, LiveParticlesFillTheRenderersBillboardBatch) {
    BillboardBatch::Of(w);
    auto& probe = w.AddSystem<BatchProbe>();
    auto leaf = std::make_shared<Texture>(Bitmap(4, 4), "Leaf");
    Resources::RegisterAsset<Texture>("Leaf", leaf);

    ParticleSystem* leaves = Make("Leaves");
    leaves->texture = "Leaf";
    leaves->startLifetime = 1.0f;
    leaves->gameObject()->layer = 3;
    ParticleSystem* glow = Make("Glow");
    // No asset is registered under this name, which forces the fallback picture.
    glow->texture = "NoSuchPicture";
    glow->additive = true;
    glow->startLifetime = 1.0f;
    leaves->Emit(3);
    glow->Emit(2);
    w.Step(1.0f / 60);
    ASSERT_EQ(probe.seen.size(), 5u);
    int leafCount = 0;
    for (auto& s : probe.seen) {
        if (s.texture == leaf) {
            ++leafCount;
            EXPECT_EQ(s.layer, 3);
            EXPECT_EQ(s.blend, BlendMode::Alpha);
        } else {
            EXPECT_EQ(s.texture, BillboardBatch::SoftDot()) << "an unknown picture draws the soft dot";
            EXPECT_EQ(s.blend, BlendMode::Additive);
        }
    }
    EXPECT_EQ(leafCount, 3);
    // Takes both systems past their lifetime of 1 s.
    w.Advance(1.1);
    EXPECT_TRUE(probe.seen.empty()) << "dead particles are not drawn";
    // Registered assets outlive the World, so Leaf is removed here to keep it out of later tests.
    Resources::ClearAssets();
}
