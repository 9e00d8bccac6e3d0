// Ray casts and overlap queries over a small room: layer masks, distance limits, triggers, the
// hit record, and colliders that are switched off or moved.
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/physics/Physics.h"

using namespace physics_test;
using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::GameObject;
using engine::LayerMask;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::Ray;
using engine::RaycastHit;
using engine::SphereCollider;
using engine::World;

namespace {

// One layer per kind of object lets a mask pick out the floor, the wall or the ball alone.
constexpr int kFloor = 8, kWalls = 9, kSensors = 10;

// A floor slab (top at y = 0), a wall across the z axis at z = 5 and a trigger ball in front of it.
struct Room {
    World w;
    GameObject* floor;
    GameObject* wall;
    GameObject* ball;
    // A ray along +z at height 1 goes through the middle of the ball and then of the wall, which
    // spans y = 0 to 2. It runs parallel to the floor, one unit above it, and so never meets it.
    Room() {
        floor = Make(w, "Floor", {0, -0.5f, 0}, kFloor);
        WithCollider<BoxCollider>(floor)->SetSize({20, 1, 20});
        wall = Make(w, "Wall", {0, 1, 5}, kWalls);
        WithCollider<BoxCollider>(wall)->SetSize({20, 2, 0.2f});
        ball = Make(w, "Ball", {0, 1, 3}, kSensors);
        WithCollider<SphereCollider>(ball, true)->SetRadius(0.5f);
    }
};

// The collider is tested first because a missed or emptied hit has no game object to take a name
// from.
std::string Name(const RaycastHit& h) { return h.collider ? h.gameObject()->name : "none"; }

}  // namespace

TEST(Raycast, LayerMasksAndDistanceLimits) {
    Room room;
    const Ray ahead({0, 1, 0}, {0, 0, 1});
    const Ray down({0, 5, 0}, {0, -1, 0});
    struct Case {
        const char* what;
        Ray ray;
        float maxDistance;
        int mask;
        // "none" stands for an expected miss; the distance is then not compared.
        std::string expected;
        float distance;
    };
    // Distances run to the near surface: the ball at 3 - 0.5 = 2.5, the wall at 5 - 0.2 / 2 = 4.9,
    // the floor at 5 from the height of 5. The limit is inclusive, so 2.5 still reaches the ball
    // while 2.4 does not.
    const std::vector<Case> cases = {
        {"nearest of all", ahead, Physics::kInfinity, Physics::AllLayers, "Ball", 2.5f},
        {"sensors masked out", ahead, Physics::kInfinity, ~LayerMask::Bit(kSensors), "Wall", 4.9f},
        {"only the floor layer", ahead, Physics::kInfinity, LayerMask::Bit(kFloor), "none", 0},
        {"limit short of the ball", ahead, 2.4f, Physics::AllLayers, "none", 0},
        {"limit reaches the ball", ahead, 2.5f, Physics::AllLayers, "Ball", 2.5f},
        {"limit short of the wall", ahead, 4.8f, LayerMask::Bit(kWalls), "none", 0},
        {"floor tap straight down", down, Physics::kInfinity, LayerMask::Bit(kFloor), "Floor", 5},
        {"floor tap, 32-bit limit", down, 2.1474836e9f, LayerMask::Bit(kFloor), "Floor", 5},
        {"floor tap, walls only", down, Physics::kInfinity, LayerMask::Bit(kWalls), "none", 0},
        {"empty mask", ahead, Physics::kInfinity, 0, "none", 0},
        {"negative limit", ahead, -1, Physics::AllLayers, "none", 0},
    };
    for (const auto& c : cases) {
        // A fresh record for each case, so a miss can't show a name left by the case before.
        RaycastHit hit;
        const bool got = Physics::Raycast(c.ray, &hit, c.maxDistance, c.mask);
        EXPECT_EQ(got, c.expected != "none") << c.what;
        EXPECT_EQ(Name(hit), c.expected) << c.what;
        if (got) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.what;
            // The hit point must lie on the ray at the expected distance, which ties the two
            // fields of the record together.
            EXPECT_NEAR(glm::distance(hit.point, c.ray.GetPoint(c.distance)), 0.0f, 1e-4f) << c.what;
        }
    }
}

TEST(Raycast, HitRecordAndAllHitsNearestFirst) {
    Room room;
    auto hits = Physics::RaycastAll(Ray({0, 1, 0}, {0, 0, 1}));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(Name(hits[0]), "Ball");
    EXPECT_EQ(Name(hits[1]), "Wall");
    // The normal faces back towards the ray's origin, out of the wall's near side.
    EXPECT_NEAR(glm::distance(hits[1].normal, glm::vec3(0, 0, -1)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(hits[0].point, glm::vec3(0, 1, 2.5f)), 0.0f, 1e-5f);
    EXPECT_EQ(hits[1].transform(), room.wall->transform());
    // A collider destroyed after the cast leaves the stored hit empty rather than dangling.
    room.w.DestroyImmediate(room.wall);
    EXPECT_FALSE(hits[1].collider);
    EXPECT_EQ(hits[1].gameObject(), nullptr);
}

TEST(Raycast, TriggersCanBeLeftOut) {
    Room room;
    const Ray ahead({0, 1, 0}, {0, 0, 1});
    RaycastHit hit;
    // Leaving out the trigger ball lets the ray go on to the wall behind it.
    ASSERT_TRUE(Physics::Raycast(ahead, &hit, 100, Physics::AllLayers, QueryTriggerInteraction::Ignore));
    EXPECT_EQ(Name(hit), "Wall");
    // A cast that names no trigger option follows this global setting; an explicit Collide
    // overrides it, as the last cast shows.
    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast(ahead, &hit, 100, Physics::AllLayers));
    EXPECT_EQ(Name(hit), "Wall");
    ASSERT_TRUE(Physics::Raycast(ahead, &hit, 100, Physics::AllLayers, QueryTriggerInteraction::Collide));
    EXPECT_EQ(Name(hit), "Ball");
}

TEST(Raycast, DefaultMaskSkipsTheIgnoreRaycastLayer) {
    Room room;
    // Layer 2 is the built-in "Ignore Raycast". The cast below passes no mask, so the default one
    // applies and drops the ball but keeps the wall's layer.
    room.ball->layer = 2;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 1, 0}, {0, 0, 1}), &hit));
    EXPECT_EQ(Name(hit), "Wall");
}

// No world step runs between the changes and the casts, so each query has to see the new state at
// once.
TEST(Raycast, SwitchedOffMovedAndScaledColliders) {
    Room room;
    const Ray ahead({0, 1, 0}, {0, 0, 1});
    RaycastHit hit;
    room.ball->SetActive(false);
    ASSERT_TRUE(Physics::Raycast(ahead, &hit, 100, Physics::AllLayers));
    EXPECT_EQ(Name(hit), "Wall");
    // Here the component alone is switched off; the wall object stays active, unlike the ball
    // above.
    room.wall->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(ahead, &hit, 100, LayerMask::Bit(kWalls)));
    room.wall->GetComponent<BoxCollider>()->SetEnabled(true);
    engine::Transform* wall = room.wall->transform();
    wall->SetLocalPosition({wall->localPosition().x, wall->localPosition().y, 8});
    wall->SetLocalScale({wall->localScale().x, wall->localScale().y, 10});  // 2 units thick now
    ASSERT_TRUE(Physics::Raycast(ahead, &hit, 100, LayerMask::Bit(kWalls)));
    // The near face is at 8 - (0.2 * 10) / 2 = 7.
    EXPECT_NEAR(hit.distance, 7.0f, 1e-4f);
}

TEST(Raycast, StartingInsideAColliderSeesPastIt) {
    Room room;
    // A tap ray starting inside the trigger ball still reaches the floor below it.
    RaycastHit hit;
    // The origin is the ball's centre, and the floor's top is 1 below it.
    ASSERT_TRUE(Physics::Raycast(Ray({0, 1, 3}, {0, -1, 0}), &hit, 100, Physics::AllLayers));
    EXPECT_EQ(Name(hit), "Floor");
    EXPECT_NEAR(hit.distance, 1.0f, 1e-4f);
}

TEST(Overlap, SphereAndBoxQueriesHonourMasksAndTriggers) {
    Room room;
    GameObject* chair = Make(room.w, "Chair", {2, 0.5f, 3}, kWalls);
    WithCollider<CapsuleCollider>(chair)->SetRadius(0.3f);
    // Names are sorted so the comparison doesn't depend on the order in which the query returns
    // colliders.
    auto names = [](const std::vector<engine::Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->gameObject()->name);
        std::sort(out.begin(), out.end());
        return out;
    };
    // The ball's centre is 1 away, within 0.8 + 0.5 = 1.3; the chair is 1 away along x, within 0.8
    // + 0.3 = 1.1. The sphere's lowest point is y = 0.2, clear of the floor.
    EXPECT_EQ(names(Physics::OverlapSphere({1, 1, 3}, 0.8f)), (std::vector<std::string>{"Ball", "Chair"}));
    EXPECT_EQ(names(Physics::OverlapSphere({1, 1, 3}, 0.8f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"Chair"}));
    // A box centred on y = 0 straddles the floor's top; raised to 0.5 it touches nothing.
    EXPECT_EQ(names(Physics::OverlapBox({0, 0, 0}, {0.1f, 0.1f, 0.1f})), (std::vector<std::string>{"Floor"}));
    EXPECT_EQ(names(Physics::OverlapBox({0, 0.5f, 0}, {0.1f, 0.1f, 0.1f})), (std::vector<std::string>{}));
}

TEST(LayerMask, NamesAndMasks) {
    World w;
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    // -1 means no layer has that name, as here before "Floor" is registered.
    EXPECT_EQ(LayerMask::NameToLayer("Floor"), -1);
    EXPECT_TRUE(LayerMask::SetLayerName(8, "Floor"));
    EXPECT_TRUE(LayerMask::SetLayerName(9, "Furniture"));
    // Valid layers are 0 to 31, one per bit of the mask, and the built-in name of layer 0 can't be
    // replaced.
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Nope"));
    EXPECT_FALSE(LayerMask::SetLayerName(0, "Renamed"));
    // An unknown name adds no bit: 256 + 512 = 768, from the two known ones.
    EXPECT_EQ(LayerMask::GetMask({"Floor", "Furniture", "Unknown"}), (1 << 8) | (1 << 9));
    EXPECT_TRUE(LayerMask(LayerMask::GetMask({"Floor"})).Contains(8));
    EXPECT_FALSE(LayerMask(LayerMask::GetMask({"Floor"})).Contains(9));
    // -1 has all 32 bits set, so layer 31, the sign bit, is contained, while 32 is out of range
    // and is refused even here.
    EXPECT_FALSE(LayerMask(-1).Contains(32));
    EXPECT_TRUE(LayerMask(-1).Contains(31));
    EXPECT_EQ(LayerMask::LayerToName(8), "Floor");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
}

TEST(LayerMask, NamesResetWithTheWorld) {
    {
        // The inner scope destroys this world before the next one is created, so the name must not
        // carry over.
        World w;
        LayerMask::SetLayerName(12, "Temporary");
    }
    World w;
    EXPECT_EQ(LayerMask::NameToLayer("Temporary"), -1);
}
