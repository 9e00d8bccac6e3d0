// The walls that hide themselves: shown exactly while the main camera is on their visible side,
// hidden edge-on, shown again when the camera comes back; and in the house, the front walls
// hide from the default view and the back walls stay.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/TouchCamera.h"
#include "engine/input/TouchInputController.h"
#include "engine/render/Camera.h"
#include "game/camera/WindowsCameraDirection.h"
#include "game/core/Reference.h"
#include "tests/game/house/HouseFixture.h"
#include "tests/support/LogCapture.h"

namespace {

struct CutawayWorld {
    hwtest::LogCapture log;
    engine::World w;
    engine::GameObject* camera = nullptr;
    engine::GameObject* wall = nullptr;
    game::WindowsCameraDirection* cutaway = nullptr;

    CutawayWorld() {
        camera = w.CreateObject("MainCamera");
        w.CreateObject("Reference")->AddComponent<game::Reference>()->MainCamera = camera;
        wall = w.CreateObject("Wall");
        wall->transform()->SetPosition({0, 1, 0});
        cutaway = w.CreateObject("Walls")->AddComponent<game::WindowsCameraDirection>();
        cutaway->TargetMesh.emplace_back(wall->transform());
        cutaway->direction.push_back({0, 0, 1});
    }
    bool ShownWithCameraAt(glm::vec3 p) {
        camera->transform()->SetPosition(p);
        w.Step(1.0f / 60);
        return wall->activeSelf();
    }
};

TEST(CutawayTest, AWallShowsExactlyWhileTheCameraIsOnItsVisibleSide) {
    struct Case {
        const char* what;
        glm::vec3 camera;
        bool shown;
    };
    const Case cases[] = {
        {"in front", {0, 10, 8}, true},
        {"behind", {0, 10, -8}, false},
        {"edge-on (dot product 0)", {5, 10, 0}, false},
        {"just in front", {0, 10, 0.001f}, true},
        {"back in front after being hidden", {-3, 4, 2}, true},
    };
    CutawayWorld c;
    for (const Case& k : cases) EXPECT_EQ(c.ShownWithCameraAt(k.camera), k.shown) << k.what;
}

// The camera standing still leaves the walls as decided, but a wall someone else switches is
// put back on the next frame, either way round.
TEST(CutawayTest, AWallSwitchedBySomeoneElseIsPutBackWhileTheCameraStandsStill) {
    for (const glm::vec3 eye : {glm::vec3(0, 10, 8), glm::vec3(0, 10, -8)}) {
        CutawayWorld c;
        const bool shown = c.ShownWithCameraAt(eye);
        c.wall->SetActive(!shown);
        EXPECT_EQ(c.ShownWithCameraAt(eye), shown) << "camera at z " << eye.z;
        EXPECT_EQ(c.ShownWithCameraAt(eye), shown) << "and it stays";
    }
}

TEST(CutawayTest, WithoutAMainCameraOrWithMissingDirectionsWallsAreLeftAlone) {
    CutawayWorld c;
    c.ShownWithCameraAt({0, 10, -8});
    ASSERT_FALSE(c.wall->activeSelf());
    // A second wall without a direction: left as it is, with one warning.
    engine::GameObject* extra = c.w.CreateObject("Extra");
    c.cutaway->TargetMesh.emplace_back(extra->transform());
    c.log.Restart();
    c.ShownWithCameraAt({0, 10, -9});
    c.ShownWithCameraAt({0, 10, -10});
    EXPECT_EQ(c.log.Count(engine::LogLevel::Warning), 1) << c.log.Joined();
    EXPECT_TRUE(extra->activeSelf());
    // A destroyed wall is skipped; no camera: nothing changes.
    c.w.DestroyImmediate(extra);
    game::Reference::Instance->MainCamera = nullptr;
    c.camera->transform()->SetPosition({0, 10, 8});
    c.w.Step(1.0f / 60);
    EXPECT_FALSE(c.wall->activeSelf());
}

TEST(CutawayTest, TheHouseHidesItsFrontWallsFromTheDefaultViewAndItsBackWallsFromBehind) {
    house_test::HouseWorld h;
    h.Advance(0.1f);
    auto shown = [&](const std::string& wall) {
        engine::Transform* t = h.house.root->transform()->Find("Walls/" + wall + "/Upper");
        engine::GameObject* upper = t ? t->gameObject() : nullptr;
        EXPECT_NE(upper, nullptr) << wall;
        return upper && upper->activeSelf();
    };
    EXPECT_FALSE(shown("WallFront"));
    EXPECT_FALSE(shown("WallLivingKitchen"));
    EXPECT_TRUE(shown("WallBackKitchen"));
    EXPECT_TRUE(shown("WallBackBedroom"));
    EXPECT_TRUE(shown("WallLeftLiving"));
    EXPECT_TRUE(shown("WallRightBedroom"));
    // The low wall stays, so the rooms keep their outline.
    EXPECT_TRUE(h.house.root->transform()->Find("Walls/WallFront/Stub1")->gameObject()->activeInHierarchy());

    engine::Transform* cam = h.ref->MainCamera->transform();
    cam->GetComponent<engine::TouchCamera>()->useBounds = false;
    cam->SetPosition({0, 15, 25});
    h.w->Step(1.0f / 60);
    EXPECT_TRUE(shown("WallFront"));
    EXPECT_FALSE(shown("WallBackKitchen"));
}

}  // namespace
