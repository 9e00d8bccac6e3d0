// The navigation system steps walkers on settled ways itself instead of through the Detour crowd.
// Those walks must be the crowd's own: the same way, arriving at the same time, keeping apart as
// the crowd keeps them apart, whatever happens on the way (a new destination, an obstacle carved
// across it, a stop, a reset, a walker met, a stand-in for an obstacle, a push every frame), and
// the distance left along them must be the crowd's measure of it.
#include "NavTestSupport.h"

using namespace nav_test;
using engine::NavMeshAgent;

namespace {

struct Walk {
    glm::vec3 from, to;
};

using Walkers = std::vector<NavMeshAgent*>;

struct Case {
    const char* name;
    bool wall;
    std::vector<Walk> walks;
    void (*before)(House&) = nullptr;                       // once the walkers are placed
    void (*during)(House&, Walkers&, int frame) = nullptr;  // before each frame
    // How far apart the two walks may be, and their arrivals (in frames).
    float apart = 0.05f;
    int frames = 2;
};

struct Track {
    std::vector<std::vector<glm::vec3>> at;  // each walker's position after each frame
    std::vector<std::vector<float>> left;    // and its remaining distance (-1: no way to measure)
    std::vector<int> arrived;                // the frame each arrived in (-1: never)
};

constexpr int kFrames = 60 * 12;

Track Walks(const Case& c, bool crowdOnly) {
    House h(c.wall);
    engine::NavigationSystem::Ensure(h.w).crowdOnly = crowdOnly;
    Walkers walkers;
    for (const Walk& w : c.walks) walkers.push_back(h.Agent(w.from));
    if (c.before) c.before(h);
    for (std::size_t i = 0; i < walkers.size(); ++i) EXPECT_TRUE(walkers[i]->SetDestination(c.walks[i].to)) << c.name;
    Track t;
    t.at.resize(walkers.size());
    t.left.resize(walkers.size());
    t.arrived.assign(walkers.size(), -1);
    for (int f = 0; f < kFrames; ++f) {
        if (c.during) c.during(h, walkers, f);
        h.w.Step(1.0f / 60);
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            NavMeshAgent* a = walkers[i];
            t.at[i].push_back(a->transform()->position());
            t.left[i].push_back(a->hasPath() && !a->pathPending() ? a->remainingDistance() : -1.0f);
            if (t.arrived[i] < 0 && !a->pathPending() && a->hasPath() && a->remainingDistance() <= a->stoppingDistance)
                t.arrived[i] = f;
        }
    }
    return t;
}

engine::GameObject* Crate(House& h, const glm::vec3& at, const glm::vec3& size) {
    engine::GameObject* go = h.w.CreateObject("Crate");
    go->transform()->SetLocalPosition(at);
    go->AddComponent<engine::NavMeshObstacle>()->size = size;
    return go;
}

void FieldOfPosts(House& h) {
    for (int k = 0; k < 60; ++k)
        Crate(h, {-8.0f + 1.6f * (k % 10) + 0.6f * (k / 10 % 2), 0.5f, -4.6f + 1.8f * (k / 10)}, {0.4f, 1, 0.4f});
    h.w.Step(1.0f / 60);
}

}  // namespace

TEST(OwnSteps, WalksAreTheCrowdsOwn) {
    const Case cases[] = {
        {"round the wall", true, {{{-5, 0, 2}, {5, 0, 2}}}},
        {"round the wall and back in", true, {{{5, 0, 4}, {-6, 0, 5}}}},
        {"across the floor", false, {{{-8, 0, -5}, {8, 0, 5}}}},
        {"a short way", true, {{{-2, 0, -5}, {2, 0, -4}}}},
        // More corners than the crowd keeps at a time.
        {"zigzag",
         false,
         {{{-7, 0, -5}, {7, 0, -5}}, {{-7, 0, -4}, {7, 0, -4}}},
         [](House& h) {
             for (int k = 0; k < 3; ++k) Crate(h, {-3.0f + 3.0f * k, 1, k % 2 ? 1.5f : -1.5f}, {0.3f, 2, 9});
             h.w.Step(1.0f / 60);
         }},
        {"head on", false, {{{-6, 0, 2}, {6, 0, 2}}, {{6, 0, 2.1f}, {-6, 0, 2.1f}}}},
        {"across each other", false, {{{-5, 0, 0}, {5, 0, 0}}, {{0, 0, -5}, {0, 0, 5}}}},
        {"side by side round the wall", true, {{{-5, 0, 2}, {5, 0, 2}}, {{-5, 0, -1}, {5, 0, -2}}}},
        {"redirected on the way",
         true,
         {{{-5, 0, 2}, {5, 0, 2}}},
         nullptr,
         [](House&, Walkers& w, int f) {
             if (f == 60) w[0]->SetDestination({4, 0, -5});
         }},
        {"redirected beside another",
         false,
         {{{-5, 0, 0}, {5, 0, 0}}, {{-5, 0, -1}, {5, 0, -1}}},
         nullptr,
         [](House&, Walkers& w, int f) {
             if (f == 60) w[0]->SetDestination({4, 0, -5});
         }},
        {"told the same every frame",
         true,
         {{{-5, 0, 2}, {5, 0, 2}}},
         nullptr,
         [](House&, Walkers& w, int) {
             w[0]->SetDestination({5, 0, 2});
         }},
        {"stopped and let go",
         true,
         {{{-5, 0, 2}, {5, 0, 2}}},
         nullptr,
         [](House&, Walkers& w, int f) {
             if (f == 60) w[0]->isStopped = true;
             if (f == 120) w[0]->isStopped = false;
         }},
        {"reset beside another",
         false,
         {{{-5, 0, 0}, {5, 0, 0}}, {{-4, 0, 1}, {5, 0, 1}}},
         nullptr,
         [](House&, Walkers& w, int f) {
             if (f == 60) w[1]->ResetPath();
         }},
        {"a crate carved across the way",
         false,
         {{{-6, 0, 0}, {6, 0, 0}}},
         nullptr,
         [](House& h, Walkers& w, int f) {
             if (f == 60) Crate(h, w[0]->transform()->position() + glm::vec3(1.5f, 0.5f, 0), {1, 1, 3});
         }},
        // The mesh changes elsewhere: the walker's way is still there, and a walker standing by
        // without a way stays where it is.
        {"a crate carved far off and taken away",
         true,
         {{{-5, 0, 2}, {5, 0, 2}}, {{-7, 0, 4}, {-7, 0, 4}}},
         nullptr,
         [](House& h, Walkers& w, int f) {
             static engine::GameObject* crate = nullptr;
             if (f == 30) w[1]->ResetPath();
             if (f == 60) crate = Crate(h, {8, 0.5f, 5}, {1, 1, 1});
             if (f == 150) crate->SetActive(false);
         }},
        {"round a crate that does not carve",
         false,
         {{{-5, 0, 0}, {5, 0, 0}}},
         [](House& h) {
             engine::GameObject* go = h.w.CreateObject("Barrel");
             go->transform()->SetLocalPosition({0, 0.5f, 0.2f});
             auto* o = go->AddComponent<engine::NavMeshObstacle>();
             o->carving = false;
             o->shape = engine::NavMeshObstacleShape::Capsule;
             o->radius = 0.6f;
         }},
        // A way long enough for the crowd to find it over a few steps (walking the first part of it
        // meanwhile) is found in one here. (Alone: two walkers that start a hair apart from the
        // crowd's and then meet among the posts can part ways round a post, either way.)
        {"through a field of posts", false, {{{-8, 0, -5}, {8, 0, 5}}}, FieldOfPosts, nullptr, 0.2f, 6},
        {"through a field of posts the other way", false, {{{8, 0, -5}, {-8, 0, 5}}}, FieldOfPosts, nullptr, 0.2f, 6},
        // As a character's animation does: each frame its velocity lags behind, turned aside.
        {"pushed aside every frame",
         true,
         {{{-5, 0, 2}, {5, 0, 2}}},
         nullptr,
         [](House&, Walkers& w, int) {
             const glm::vec3 v = w[0]->velocity();
             w[0]->SetVelocity(0.97f * glm::vec3(v.x * 0.9986f - v.z * 0.0523f, 0, v.z * 0.9986f + v.x * 0.0523f));
         }},
    };
    for (const Case& c : cases) {
        const Track crowd = Walks(c, true);
        const Track own = Walks(c, false);
        for (std::size_t i = 0; i < c.walks.size(); ++i) {
            float worst = 0, worstLeft = 0;
            int unlike = 0;  // frames where one has a way to measure and the other not
            for (int f = 0; f < kFrames; ++f) {
                worst = std::max(worst, glm::distance(crowd.at[i][f], own.at[i][f]));
                if ((crowd.left[i][f] < 0) != (own.left[i][f] < 0)) ++unlike;
                else if (crowd.left[i][f] >= 0)
                    worstLeft = std::max(worstLeft, std::fabs(crowd.left[i][f] - own.left[i][f]));
            }
            EXPECT_LT(worst, c.apart) << c.name << ", walker " << i;
            EXPECT_LT(worstLeft, c.apart) << c.name << ", walker " << i;
            EXPECT_LE(unlike, c.frames) << c.name << ", walker " << i;
            EXPECT_NEAR(own.arrived[i], crowd.arrived[i], c.frames) << c.name << ", walker " << i;
        }
    }
}
