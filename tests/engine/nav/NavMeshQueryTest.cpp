// Building the navigation mesh from scene geometry and querying it: sampled points, paths around
// walls and to places out of reach, surface ray casts, carving obstacles in and out.
#include "NavTestSupport.h"
#include "tests/support/LogCapture.h"

using namespace nav_test;
using engine::NavMesh;
using engine::NavMeshHit;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;

TEST(NavMeshBuild, FromSceneSourcesOnSurfaceAwake) {
    House h;
    ASSERT_NE(h.mesh(), nullptr);
    EXPECT_GT(h.mesh()->tileCount(), 1);
    EXPECT_GT(h.mesh()->polygonCount(), 0);
    EXPECT_TRUE(h.log.Contains("Navigation mesh built:", engine::LogLevel::Info));
}

TEST(NavMeshBuild, NothingWalkableOrBadSettingsGiveNoMesh) {
    hwtest::LogCapture log;
    const auto wallOnly = engine::MakeBoxSource(glm::mat4(1.0f), {0, 1, 0}, {4, 2, 0.2f}, false);
    EXPECT_EQ(NavMesh::Build({}, {wallOnly}), nullptr);
    EXPECT_TRUE(log.Contains("nothing walkable", engine::LogLevel::Error));
    EXPECT_EQ(NavMesh::Build({}, {}), nullptr);
    // A steep ramp is not walkable either.
    const glm::mat4 tilted = glm::rotate(glm::mat4(1.0f), glm::radians(60.0f), glm::vec3(1, 0, 0));
    EXPECT_EQ(NavMesh::Build({}, {engine::MakePlaneSource(tilted, {0, 0, 0}, {4, 4}, true)}), nullptr);
    engine::NavMeshBuildSettings bad;
    bad.cellSize = 0;
    const auto floor = engine::MakeBoxSource(glm::mat4(1.0f), {0, -0.05f, 0}, {4, 0.1f, 4}, true);
    EXPECT_EQ(NavMesh::Build(bad, {floor}), nullptr);
    bad = {};
    bad.tileSize = 500;  // layers hold at most 255 cells a side
    EXPECT_EQ(NavMesh::Build(bad, {floor}), nullptr);
    // Out-of-range triangle indices are refused rather than read.
    auto broken = floor;
    broken.indices.push_back(99);
    broken.indices.push_back(0);
    broken.indices.push_back(1);
    EXPECT_NE(NavMesh::Build({}, {broken, floor}), nullptr);
    EXPECT_TRUE(log.Contains("index is out of range", engine::LogLevel::Error));
}

TEST(NavMeshQuery, SamplePosition) {
    House h;
    struct Case {
        const char* what;
        glm::vec3 point;
        float maxDistance;
        bool hit;
        glm::vec3 expected;  // checked in the ground plane, and the height
    };
    const std::vector<Case> cases = {
        {"above the floor", {3, 1, 2}, 2, true, {3, 0, 2}},
        {"too far above", {3, 5, 2}, 2, false, {}},
        {"beside the floor", {11, 0, 0}, 2, true, {9.7f, 0, 0}},
        {"inside the wall, short reach", {0, 0, 2}, 0.2f, false, {}},
        {"on the island", {0, 0.5f, 20}, 1, true, {0, 0, 20}},
        {"nowhere", {100, 0, 100}, 5, false, {}},
        {"negative reach", {3, 0, 2}, -1, false, {}},
    };
    for (const auto& c : cases) {
        NavMeshHit hit;
        EXPECT_EQ(h.mesh()->SamplePosition(c.point, &hit, c.maxDistance), c.hit) << c.what;
        EXPECT_EQ(hit.hit, c.hit) << c.what;
        if (!c.hit) continue;
        EXPECT_LT(Flat(hit.position, c.expected), 0.15f) << c.what;
        EXPECT_NEAR(hit.position.y, c.expected.y, 0.1f) << c.what;
        EXPECT_NEAR(hit.distance, glm::distance(hit.position, c.point), 1e-4f) << c.what;
    }
    // Next to the wall the nearest ground is one wall half-thickness plus an agent radius off.
    NavMeshHit hit;
    ASSERT_TRUE(h.mesh()->SamplePosition({0, 0, 2}, &hit, 2));
    EXPECT_NEAR(std::fabs(hit.position.x), 0.1f + 0.3f, 0.12f);
}

TEST(NavMeshQuery, PathsAroundTheWallAndToThePlaceOutOfReach) {
    House h;
    NavMeshPath path;
    ASSERT_TRUE(h.mesh()->CalculatePath({-5, 0, 2}, {5, 0, 2}, &path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_LT(Flat(path.corners.front(), {-5, 0, 2}), 0.05f);
    EXPECT_LT(Flat(path.corners.back(), {5, 0, 2}), 0.05f);
    // Around the end of the wall: the path dips below z = -3 and is much longer than 10 m.
    float lowest = 1e9f;
    for (const auto& c : path.corners) lowest = std::min(lowest, c.z);
    EXPECT_LT(lowest, kWallGapEnd);
    EXPECT_GT(path.Length(), 2 * std::sqrt(25.0f + 25.0f));

    ASSERT_TRUE(h.mesh()->CalculatePath({-5, 0, 2}, {0, 0, 20}, &path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_GT(Flat(path.corners.back(), {0, 0, 20}), 7.0f);

    EXPECT_FALSE(h.mesh()->CalculatePath({-5, 0, 2}, {100, 0, 100}, &path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners.empty());
}

TEST(NavMeshQuery, SurfaceRaycastStopsAtTheWall) {
    House h;
    NavMeshHit hit;
    EXPECT_TRUE(h.mesh()->Raycast({-5, 0, 2}, {5, 0, 2}, &hit));
    EXPECT_NEAR(hit.position.x, -0.4f, 0.15f);
    EXPECT_NEAR(hit.distance, 4.6f, 0.15f);
    EXPECT_GT(std::fabs(hit.normal.x), 0.9f);
    EXPECT_FALSE(h.mesh()->Raycast({-5, 0, -5}, {5, 0, -5}, &hit));
    EXPECT_FALSE(hit.hit);
}

TEST(NavMeshBuild, LowBlockersStillBlock) {
    // A not-walkable slab only 5 cm high (a rug marked as furniture) must not become floor, in
    // whichever order it meets the floor under it.
    for (bool blockerFirst : {false, true}) {
        const auto floor = engine::MakeBoxSource(glm::mat4(1.0f), {0, -0.05f, 0}, {10, 0.1f, 10}, true);
        const auto rug = engine::MakeBoxSource(glm::mat4(1.0f), {0, 0.025f, 0}, {2, 0.05f, 2}, false);
        auto mesh = NavMesh::Build({}, blockerFirst ? std::vector{rug, floor} : std::vector{floor, rug});
        ASSERT_NE(mesh, nullptr);
        NavMeshHit hit;
        EXPECT_FALSE(mesh->SamplePosition({0, 0.05f, 0}, &hit, 0.5f)) << blockerFirst;
        EXPECT_TRUE(mesh->SamplePosition({0, 0.05f, 0}, &hit, 2.0f)) << blockerFirst;
        EXPECT_NEAR(std::max(std::fabs(hit.position.x), std::fabs(hit.position.z)), 1.0f + 0.3f, 0.15f);
    }
}

TEST(NavMeshObstacles, CarveAndGiveBackTheGround) {
    auto mesh = NavMesh::Build({}, {engine::MakeBoxSource(glm::mat4(1.0f), {0, -0.05f, 0}, {10, 0.1f, 10}, true)});
    ASSERT_NE(mesh, nullptr);
    NavMeshHit hit;
    const auto onGround = [&](const glm::vec3& p) { return mesh->SamplePosition(p, &hit, 0.1f); };
    ASSERT_TRUE(onGround({1, 0, 0}));
    const auto v0 = mesh->version();

    const auto box = mesh->AddBox({1, 0.5f, 0}, {0.5f, 0.5f, 0.5f}, 0);
    EXPECT_FALSE(onGround({1, 0, 0}));
    EXPECT_FALSE(onGround({1.7f, 0, 0}));  // within the agent radius of its side
    EXPECT_TRUE(onGround({2.0f, 0, 0}));
    EXPECT_GT(mesh->version(), v0);
    mesh->RemoveObstacle(box);
    EXPECT_TRUE(onGround({1, 0, 0}));

    const auto post = mesh->AddCylinder({-2, 0, -2}, 0.3f, 1.0f);
    EXPECT_FALSE(onGround({-2, 0, -2}));
    EXPECT_TRUE(onGround({-2, 0, -1.2f}));
    mesh->RemoveObstacle(post);
    EXPECT_TRUE(onGround({-2, 0, -2}));
}

// Tiles built under obstacles are kept and put back when the same obstacles stand there again:
// what comes back must be what a fresh build gives, and never a tile kept for other obstacles.
TEST(NavMeshObstacles, TilesComeBackAsBuiltForTheSameObstaclesOnly) {
    auto mesh = NavMesh::Build({}, {engine::MakeBoxSource(glm::mat4(1.0f), {0, -0.05f, 0}, {10, 0.1f, 10}, true)});
    ASSERT_NE(mesh, nullptr);
    struct Shape {
        std::vector<glm::vec3> vertices;
        std::vector<int> indices;
        bool operator==(const Shape&) const = default;
    };
    const auto shape = [&] {
        Shape s;
        mesh->Triangulate(&s.vertices, &s.indices);
        return s;
    };
    NavMeshHit hit;
    const auto onGround = [&](const glm::vec3& p) { return mesh->SamplePosition(p, &hit, 0.1f); };
    const Shape bare = shape();
    auto post = mesh->AddCylinder({1, 0, 1}, 0.3f, 1.0f);
    const Shape withPost = shape();
    ASSERT_NE(withPost, bare);
    auto box = mesh->AddBox({-2, 0.5f, 1}, {0.4f, 0.5f, 0.4f}, 0.3f);
    const Shape withBoth = shape();
    mesh->RemoveObstacle(post);
    mesh->RemoveObstacle(box);
    EXPECT_EQ(shape(), bare);
    // Back in the same places, in the other order: the same mesh as before.
    box = mesh->AddBox({-2, 0.5f, 1}, {0.4f, 0.5f, 0.4f}, 0.3f);
    post = mesh->AddCylinder({1, 0, 1}, 0.3f, 1.0f);
    EXPECT_EQ(shape(), withBoth);
    mesh->RemoveObstacle(box);
    EXPECT_EQ(shape(), withPost);
    // A little aside, or a little wider, is not the same obstacle.
    mesh->RemoveObstacle(post);
    post = mesh->AddCylinder({1.5f, 0, 1}, 0.3f, 1.0f);
    EXPECT_TRUE(onGround({0.7f, 0, 1}));
    EXPECT_FALSE(onGround({1.5f, 0, 1}));
    mesh->RemoveObstacle(post);
    post = mesh->AddCylinder({1, 0, 1}, 0.5f, 1.0f);
    EXPECT_FALSE(onGround({1, 0, 1.7f}));
    const Shape wider = shape();
    EXPECT_NE(wider, withPost);
    mesh->RemoveObstacle(post);
    EXPECT_EQ(shape(), bare);
}

TEST(NavMeshObstacles, TurnedBoxCarvesAlongItsOwnAxisAcrossManyTiles) {
    // A bench 12 m long, turned 45 degrees about y the way transforms turn (forward towards +x),
    // reaching over many tiles.
    auto mesh = NavMesh::Build({}, {engine::MakeBoxSource(glm::mat4(1.0f), {0, -0.05f, 0}, {20, 0.1f, 20}, true)});
    ASSERT_NE(mesh, nullptr);
    const glm::quat turn = engine::Transform::Euler({0, 45, 0});
    const glm::vec3 along = turn * glm::vec3(0, 0, 1);  // the bench's long axis
    const glm::vec3 across = turn * glm::vec3(1, 0, 0);
    const auto id = mesh->AddBox({0, 0.5f, 0}, {0.1f, 0.5f, 6.0f}, std::atan2(along.x, along.z));
    ASSERT_NE(id, 0u);
    NavMeshHit hit;
    for (float k : {-5.5f, -3.0f, 0.0f, 1.5f, 4.0f, 5.5f})
        EXPECT_FALSE(mesh->SamplePosition(along * k, &hit, 0.1f)) << k;
    for (float k : {-5.0f, 0.0f, 5.0f}) {
        EXPECT_TRUE(mesh->SamplePosition(along * k + across * 0.6f, &hit, 0.1f)) << k;
        EXPECT_TRUE(mesh->SamplePosition(along * k - across * 0.6f, &hit, 0.1f)) << k;
    }
    EXPECT_TRUE(mesh->SamplePosition(along * 6.6f, &hit, 0.1f));  // past its end
    mesh->RemoveObstacle(id);
    for (float k : {-5.5f, 0.0f, 5.5f}) EXPECT_TRUE(mesh->SamplePosition(along * k, &hit, 0.1f)) << k;
}

TEST(NavMeshObstacles, LimitIsReportedNotExceeded) {
    engine::NavMeshBuildSettings few;
    few.maxObstacles = 2;
    auto mesh = NavMesh::Build(few, {engine::MakeBoxSource(glm::mat4(1.0f), {0, -0.05f, 0}, {10, 0.1f, 10}, true)});
    ASSERT_NE(mesh, nullptr);
    {
        hwtest::LogCapture log;
        EXPECT_NE(mesh->AddCylinder({-3, 0, 0}, 0.3f, 1), 0u);
        EXPECT_NE(mesh->AddCylinder({3, 0, 0}, 0.3f, 1), 0u);
        EXPECT_EQ(mesh->AddCylinder({0, 0, 3}, 0.3f, 1), 0u);
        EXPECT_TRUE(log.Contains("Navigation obstacle not added", engine::LogLevel::Error));
    }
    NavMeshHit hit;
    EXPECT_TRUE(mesh->SamplePosition({0, 0, 3}, &hit, 0.1f));
    EXPECT_FALSE(mesh->SamplePosition({3, 0, 0}, &hit, 0.1f));
}
