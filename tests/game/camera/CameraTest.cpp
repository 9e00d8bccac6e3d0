// The showcase orbit and the swipe-and-pinch rig: the orbit circles its target at its speed
// keeping its distance; the rig pans against the finger only while swipes are read, hands the
// click-to-move walker its permission at touch-down and takes it back on a drag or a second
// finger, turns or zooms (never both) above the gesture thresholds, without zoom limits.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/glm.hpp>

#include "engine/ui/Text.h"
#include "game/camera/CameraClass.h"
#include "game/camera/CameraController.h"
#include "game/character/CharacterController.h"
#include "tests/support/game/PeopleTestHouse.h"

using people_test::TestHouse;

namespace {

// Steps a simulated world frame by frame and compares camera transforms, lens angle and walker
// permission before and after. The orbit test builds a bare world of its own, while the controller
// tests share a rig that joins a test house's camera, a parent transform and a walker. Fingers are
// injected into the input first and take effect in the frame stepped after them, so a gesture
// needs one frame to rest on the screen before its moves can be measured as differences.
TEST(CameraClass, CirclesTheTargetAtItsSpeedAndKeepsLookingAtIt) {
    engine::World w;
    engine::GameObject* target = w.CreateObject("House");
    target->transform()->SetPosition({1, 0, 1});
    engine::GameObject* cam = w.CreateObject("Showcase");
    cam->transform()->SetPosition({1, 5, -9});
    auto* orbit = cam->AddComponent<game::CameraClass>();
    orbit->target = target;
    w.Step(1.0f / 60);
    EXPECT_LT(glm::distance(orbit->point, glm::vec3(1, 0, 1)), 1e-5f);
    // A dot product of two unit vectors near 1 means the same direction; 0.999 allows about 2.6
    // degrees.
    const glm::vec3 toTarget = glm::normalize(glm::vec3(1, 0, 1) - cam->transform()->position());
    EXPECT_GT(glm::dot(cam->transform()->forward(), toTarget), 0.999f);
    const glm::vec3 start = cam->transform()->position();
    for (int i = 0; i < 60; ++i) w.Step(1.0f / 60);
    const glm::vec3 now = cam->transform()->position();
    EXPECT_NEAR(now.y, start.y, 1e-4f);
    // Offsets from the target on the ground plane, whose x and z are both 1. Their lengths give
    // the orbit's radius and the angle between them the distance travelled.
    const glm::vec2 a = glm::vec2(start.x - 1, start.z - 1), b = glm::vec2(now.x - 1, now.z - 1);
    EXPECT_NEAR(glm::length(a), glm::length(b), 1e-3f);
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN,
    // hence the clamp.
    const float turned =
        glm::degrees(std::acos(glm::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
    // The speed is 20 degrees a second. Sixty steps give about 20 degrees and sixty-one about
    // 20.33, and the 0.6 tolerance accepts both.
    EXPECT_NEAR(turned, 20.0f * (61.0f / 60.0f), 0.6f);
    const glm::vec3 look = glm::normalize(glm::vec3(1, 0, 1) - now);
    EXPECT_GT(glm::dot(cam->transform()->forward(), look), 0.999f);
}

// Wires a controller to the house's camera through a parent at the origin, so the parent's
// position is directly the distance panned. One frame runs before the tests inject a finger.
struct Rig {
    TestHouse h;
    engine::Transform* parent = nullptr;
    game::CameraController* rig = nullptr;
    game::CharacterController* walker = nullptr;
    Rig() {
        parent = h.w.CreateObject("CameraRig")->transform();
        parent->SetPosition({0, 0, 0});
        h.ref->MainCamera->transform()->SetParent(parent, true);
        engine::GameObject* go = h.w.CreateObject("CameraController");
        rig = go->AddComponent<game::CameraController>();
        rig->target = go;
        rig->cameraParent = parent;
        rig->layersToDetect = engine::LayerMask::Bit(people_test::kFloorLayer);
        walker = h.w.CreateObject("Walker")->AddComponent<game::CharacterController>();
        rig->_characterController = walker;
        h.Frames(1);
    }
    // Presses at the start, then moves in equal parts with a frame after each; the cast keeps the
    // division from being whole-number. The finger is still down on return, so the caller has to
    // lift it.
    void Drag(glm::vec2 from, glm::vec2 to, int frames) {
        engine::Input::InjectPointerDown(0, from);
        h.Frames(1);
        for (int i = 1; i <= frames; ++i) {
            engine::Input::InjectPointerMove(0, from + (to - from) * (static_cast<float>(i) / frames));
            h.Frames(1);
        }
    }
};

TEST(CameraController, APressAllowsAMoveAndADragPansAgainstTheFingerAndTakesItBack) {
    Rig r;
    r.rig->SwipeActive(true);
    engine::Input::InjectPointerDown(0, {600, 300});
    r.h.Frames(1);
    EXPECT_TRUE(r.walker->shouldMove);
    // Touch-down alone grants the walk but must not shift the rig.
    EXPECT_LT(glm::length(r.parent->position()), 1e-5f);
    for (int i = 1; i <= 10; ++i) {
        engine::Input::InjectPointerMove(0, {600.0f + 2.0f * i, 300});
        r.h.Frames(1);
    }
    EXPECT_FALSE(r.walker->shouldMove);
    // 20 px to the right with speed 1: the rig moves 20 units to its left.
    EXPECT_NEAR(glm::dot(r.parent->position(), r.parent->right()), -20.0f, 1e-3f);
    engine::Input::InjectPointerUp(0, {620, 300});
    r.h.Frames(1);
}

TEST(CameraController, WithoutSwipesADragDoesNotPanButTwoFingersStillZoom) {
    Rig r;
    r.rig->SwipeActive(false);
    r.Drag({600, 300}, {700, 300}, 10);
    EXPECT_LT(glm::length(r.parent->position()), 1e-5f);
    EXPECT_FALSE(r.walker->shouldMove);
    // Finger 0 is lifted so that it can land again at a new place as half of a pinch.
    engine::Input::InjectPointerUp(0, {700, 300});
    r.h.Frames(1);

    auto* cam = r.h.camera;
    const float fov = cam->fieldOfView;
    engine::Input::InjectPointerDown(0, {600, 360});
    engine::Input::InjectPointerDown(1, {680, 360});
    // This frame records the resting distance of 80 px, against which the next one, 100 px, is
    // measured.
    r.h.Frames(1);
    engine::Input::InjectPointerMove(0, {590, 360});
    engine::Input::InjectPointerMove(1, {690, 360});
    r.h.Frames(1);  // the fingers spread 20 px: zoom in by 20 * 0.2 degrees
    EXPECT_NEAR(r.rig->pinchDistanceDelta, 20.0f, 1e-3f);
    EXPECT_NEAR(cam->fieldOfView, fov - 4.0f, 1e-3f);
}

TEST(CameraController, SmallTwoFingerGesturesChangeNothingAndATurnDoesNotAlsoZoom) {
    Rig r;
    auto* cam = r.h.camera;
    const float fov = cam->fieldOfView;
    engine::Input::InjectPointerDown(0, {600, 360});
    engine::Input::InjectPointerDown(1, {700, 360});
    r.h.Frames(1);
    // 2 px apart more and a tiny tilt: below 3 px and 1 degree.
    engine::Input::InjectPointerMove(1, {702, 360.2f});
    r.h.Frames(1);
    // The tilt is atan(0.2 / 102), about 0.11 degrees.
    EXPECT_LT(std::abs(r.rig->turnAngleDelta), 1.0f);
    EXPECT_NEAR(cam->fieldOfView, fov, 1e-5f);
    EXPECT_LT(glm::length(r.parent->position()), 1e-5f);
    // A clear turn with a spread: the rig turns, the lens stays.
    const glm::vec3 before = r.parent->eulerAngles();
    // The line between the fingers now slopes by atan(20 / 100), about 11.3 degrees, well over the
    // one-degree threshold.
    engine::Input::InjectPointerMove(1, {700, 380});
    r.h.Frames(1);
    EXPECT_GE(std::abs(r.rig->turnAngleDelta), 1.0f);
    EXPECT_NEAR(cam->fieldOfView, fov, 1e-5f);
    EXPECT_GT(std::abs(r.parent->eulerAngles().y - before.y), 1.0f);
}

TEST(CameraController, RepeatedPinchingHasNoZoomLimit) {
    Rig r;
    auto* cam = r.h.camera;
    engine::Input::InjectPointerDown(0, {640, 360});
    engine::Input::InjectPointerDown(1, {650, 360});
    r.h.Frames(1);
    // Finger 0 stays put, so each frame spreads the pair by 10 px, which is above the 3 px
    // threshold and narrows the lens by 2 degrees.
    for (int i = 1; i <= 100; ++i) {
        engine::Input::InjectPointerMove(1, {650.0f + 10.0f * i, 360});
        r.h.Frames(1);
    }
    // A hundred steps of 2 degrees take the starting 60 down to -140; a clamp at zero or at some
    // smallest angle would fail here.
    EXPECT_NEAR(cam->fieldOfView, 60.0f - 100 * 10 * 0.2f, 1e-2f);
}

TEST(CameraController, ChangeHeightRaisesItsObjectAndShowsTheHeight) {
    Rig r;
    auto* text = r.h.w.CreateObject("Height")->AddComponent<engine::Text>();
    r.rig->heightText = text;
    // No frame is stepped after the call, so both the height and its label have to change within
    // it.
    r.rig->ChangeHeight(2.5f);
    EXPECT_NEAR(r.rig->transform()->position().y, 2.5f, 1e-6f);
    EXPECT_EQ(text->text, "Height: 2.5");
}

}  // namespace
