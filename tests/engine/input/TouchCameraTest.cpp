// The touch camera: panning that keeps the floor under the finger, bounds, pinch and wheel
// zoom limits, focusing on points and objects over time, and the lock.
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "engine/input/TouchCamera.h"
#include "engine/render/Camera.h"

using namespace engine;
using hwtest::Finger;

namespace {
// The camera stands at (0, 10, -10) and looks at the origin, 45 degrees down, so its view centre
// on the floor is the origin and its zoom about 14.14. The tests below work from these numbers.
// The bounds limit the camera's own position, not the point it looks at.
class TouchCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Input is shared by all Worlds, so it is cleared before and after each test; otherwise a
        // finger left down would carry over.
        Input::Reset();
        Screen::SetSize(1280, 720);
        w.AddSystem<InputSystem>();
        GameObject* go = w.CreateObject("Main Camera");
        go->transform()->SetPosition({0, 10, -10});
        go->transform()->LookAt({0, 0, 0});
        cam = go->AddComponent<TouchCamera>();
        cam->boundsMin = {-20, 0, -30};
        cam->boundsMax = {20, 40, 20};
        cam->zoomMin = 5;
        cam->zoomMax = 30;
        w.Step(hwtest::kFrame);
    }
    void TearDown() override { Input::Reset(); }
    glm::vec3 Pos() const { return cam->transform()->position(); }
    World w;
    TouchCamera* cam = nullptr;
};
}  // namespace

TEST_F(TouchCameraTest, FindsOrAddsItsInputAndLooksAtTheFloorAtTheCentre) {
    ASSERT_NE(cam->input(), nullptr);
    EXPECT_EQ(cam->input()->gameObject(), cam->gameObject());
    // Zoom is the distance from the camera to the floor along the view: the square root of 10 * 10
    // + 10 * 10.
    EXPECT_NEAR(cam->zoom(), 10.0f * std::sqrt(2.0f), 1e-3f);
    const glm::vec3 c = cam->ViewCentreOnGround();
    EXPECT_NEAR(glm::length(c), 0.0f, 1e-3f);
    glm::vec3 g;
    ASSERT_TRUE(cam->ScreenToGround({640, 360}, g));
    EXPECT_NEAR(glm::length(g), 0.0f, 1e-3f);
    ASSERT_TRUE(cam->ScreenToGround({640, 0}, g));
    // Half the vertical field of view is 30 degrees, and 45 - 30 leaves 15. From a height of 10
    // that ray meets the floor 10 / tan(15) = 37.3 ahead, at z = 27.3.
    EXPECT_NEAR(g.z, -10.0f + 10.0f / std::tan(glm::radians(15.0f)), 0.05f) << "the top edge looks 15 degrees down";
}

TEST_F(TouchCameraTest, PanKeepsTheFloorPointUnderTheFinger) {
    glm::vec3 grabbed;
    // The floor point has to be taken before the drag, while the camera is still in its starting
    // place.
    ASSERT_TRUE(cam->ScreenToGround({500, 400}, grabbed));
    Finger f{w};
    f.Down({500, 400});
    f.MoveTo({700, 500}, 10);
    glm::vec3 under;
    ASSERT_TRUE(cam->ScreenToGround({700, 500}, under));
    EXPECT_NEAR(glm::length(under - grabbed), 0.0f, 1e-2f);
    EXPECT_LT(Pos().x, 0.0f) << "dragging right moves the camera left";
    EXPECT_FLOAT_EQ(Pos().y, 10.0f) << "panning keeps the height";
    f.Up();
}

TEST_F(TouchCameraTest, PanStopsAtTheBounds) {
    Finger f{w};
    // The swipes go on after the edge is reached, so the camera must rest exactly on x = -20 and
    // not creep past it. The second round does the same towards x = 20.
    for (int i = 0; i < 6; ++i) {
        f.Down({100, 100});
        f.MoveTo({1200, 700}, 8);
        f.Up();
    }
    EXPECT_GE(Pos().x, -20.0f);
    EXPECT_FLOAT_EQ(Pos().x, -20.0f);
    EXPECT_LE(Pos().z, 20.0f);
    for (int i = 0; i < 6; ++i) {
        f.Down({1200, 700});
        f.MoveTo({100, 100}, 8);
        f.Up();
    }
    EXPECT_FLOAT_EQ(Pos().x, 20.0f);
    EXPECT_GE(Pos().z, -30.0f);
}

TEST_F(TouchCameraTest, PinchAndWheelZoomBetweenTheLimits) {
    Finger a{w, 0}, b{w, 1};
    // Spreading the fingers comes closer, down to the limit.
    a.Down({600, 360});
    b.Down({680, 360});
    b.MoveTo({700, 360}, 2);
    const float closer = cam->zoom();
    EXPECT_LT(closer, 10.0f * std::sqrt(2.0f));
    // Zoom follows the ratio of the finger distances: 80 pixels apart at the start and 100 now, so
    // 14.14 * 80 / 100 = 11.31.
    EXPECT_NEAR(closer, 10.0f * std::sqrt(2.0f) * 80.0f / 100.0f, 0.05f);
    b.MoveTo({1200, 360}, 10);
    // At 600 pixels apart the ratio alone would give 1.89, so the lower limit holds it at 5.
    EXPECT_FLOAT_EQ(cam->zoom(), 5.0f);
    EXPECT_NEAR(glm::length(cam->ViewCentreOnGround()), 0.0f, 1e-3f) << "zooming keeps the view centre";
    b.Up();
    a.Up();
    // Pinching in goes out to the other limit.
    a.Down({300, 360});
    b.Down({1000, 360});
    b.MoveTo({320, 360}, 10);
    // From 700 to 20 pixels apart would multiply the zoom of 5 by 35; the upper limit stops it at
    // 30.
    EXPECT_FLOAT_EQ(cam->zoom(), 30.0f);
    b.Up();
    a.Up();
    // The wheel: one notch in is a tenth closer.
    Input::InjectWheel(1.0f);
    w.Step(hwtest::kFrame);
    EXPECT_NEAR(cam->zoom(), 27.0f, 1e-3f);
    // All forty notches arrive before a single step, so they have to add up within one frame and
    // still end on the limit.
    for (int i = 0; i < 40; ++i) Input::InjectWheel(1.0f);
    w.Step(hwtest::kFrame);
    EXPECT_FLOAT_EQ(cam->zoom(), 5.0f);
}

TEST_F(TouchCameraTest, FocusReachesThePointAfterItsTime) {
    const glm::vec3 sofa{6, 0, 4};
    int reached = 0;
    cam->onFocusReached.Subscribe([&] { ++reached; });
    const float zoomBefore = cam->zoom();
    cam->FocusOn(sofa, 1.0f);
    w.Advance(0.5);
    EXPECT_TRUE(cam->isFocusing());
    const glm::vec3 mid = cam->ViewCentreOnGround();
    // Half way through, the view centre must have left the origin and not yet be at the sofa,
    // which is about 7.2 away.
    EXPECT_GT(glm::length(mid), 1.0f);
    EXPECT_GT(glm::length(mid - sofa), 1.0f);
    // The extra millisecond keeps rounding of the frame times from leaving the glide just short of
    // its end.
    w.Advance(0.5 + 1e-3);
    EXPECT_FALSE(cam->isFocusing());
    EXPECT_NEAR(glm::length(cam->ViewCentreOnGround() - sofa), 0.0f, 1e-3f);
    EXPECT_NEAR(cam->zoom(), zoomBefore, 1e-3f);
    EXPECT_EQ(reached, 1);

    cam->FocusOn(glm::vec3(-3, 0, -2), 0.0f);  // at once
    // No frame is stepped after the call, so a duration of 0 has to move the camera inside FocusOn
    // itself.
    EXPECT_NEAR(glm::length(cam->ViewCentreOnGround() - glm::vec3(-3, 0, -2)), 0.0f, 1e-3f);
}

TEST_F(TouchCameraTest, FocusOnAnObjectFollowsItWhileGliding) {
    GameObject* tavi = w.CreateObject("Tavi");
    tavi->transform()->SetPosition({2, 0, 2});
    // Given a transform instead of a point, the glide keeps reading the target's position, so it
    // ends where the object is by then and not where it was at the call.
    cam->FocusOn(tavi->transform(), 1.0f);
    w.Advance(0.5);
    tavi->transform()->SetPosition({-4, 0, 6});
    w.Advance(0.6);
    EXPECT_NEAR(glm::length(cam->ViewCentreOnGround() - glm::vec3(-4, 0, 6)), 0.0f, 1e-3f);
}

TEST_F(TouchCameraTest, FocusStaysInsideTheBoundsAndADragCancelsIt) {
    cam->FocusOn(glm::vec3(100, 0, 0), 0.5f);
    w.Advance(0.6);
    // Looking at x = 100 would need the camera itself at x = 100, so it stops at the bound.
    EXPECT_FLOAT_EQ(Pos().x, 20.0f);
    cam->FocusOn(glm::vec3(0, 0, 0), 2.0f);
    w.Advance(0.2);
    Finger f{w};
    f.Down({640, 360});
    // The focus has 1.8 s left here, and 20 pixels are enough to count as a drag, so only the drag
    // can have ended it.
    f.MoveTo({660, 360}, 2);
    EXPECT_FALSE(cam->isFocusing());
    f.Up();
}

TEST_F(TouchCameraTest, LockedCameraIgnoresInputButStillFocuses) {
    cam->isLocked = true;
    const glm::vec3 start = Pos();
    Finger a{w, 0}, b{w, 1};
    a.Down({100, 100});
    a.MoveTo({900, 600}, 8);
    a.Up();
    EXPECT_EQ(Pos(), start);
    a.Down({600, 360});
    b.Down({680, 360});
    b.MoveTo({1200, 360}, 5);
    b.Up();
    a.Up();
    Input::InjectWheel(5);
    w.Step(hwtest::kFrame);
    EXPECT_EQ(Pos(), start);
    cam->FocusOn(glm::vec3(3, 0, 3), 0.2f);
    w.Advance(0.3);
    EXPECT_NEAR(glm::length(cam->ViewCentreOnGround() - glm::vec3(3, 0, 3)), 0.0f, 1e-3f);
    // Unlocked, it answers again.
    cam->isLocked = false;
    const glm::vec3 before = Pos();
    a.Down({100, 100});
    a.MoveTo({300, 100}, 4);
    a.Up();
    EXPECT_NE(Pos(), before);
}

TEST_F(TouchCameraTest, DragsThatStartOnTheInterfaceDoNotPan) {
    // The left 200 pixels stand for the interface. The drag below starts there and leaves it,
    // which shows that the starting point decides.
    cam->input()->isPointerOverUI = [](glm::vec2 p) { return p.x < 200; };
    const glm::vec3 start = Pos();
    Finger f{w};
    f.Down({100, 300});
    f.MoveTo({800, 300}, 6);
    f.Up();
    EXPECT_EQ(Pos(), start);
    // A wheel event carries no position, so the pointer is first put over the interface; it was
    // last at x = 800, outside it.
    Input::InjectPointerMove(0, {100, 300});
    Input::InjectWheel(3);
    w.Step(hwtest::kFrame);
    EXPECT_EQ(Pos(), start) << "the wheel over the interface scrolls the interface";
}

TEST_F(TouchCameraTest, AScreenRayFromTheRendererTakesOverTheLens) {
    int asked = 0;
    cam->screenPointToRay = [&](glm::vec2) {
        ++asked;
        // Returns the view's centre ray whatever pixel is asked for. The corner (0, 0) can
        // therefore only land on the origin if this function is used in place of the built-in
        // lens.
        return Ray(cam->transform()->position(), cam->transform()->forward());
    };
    glm::vec3 g;
    ASSERT_TRUE(cam->ScreenToGround({0, 0}, g));
    EXPECT_EQ(asked, 1);
    EXPECT_NEAR(glm::length(g), 0.0f, 1e-3f);
}

TEST_F(TouchCameraTest, SeesThroughTheRenderersCameraWhenGivenIt) {
    auto* lens = cam->gameObject()->AddComponent<Camera>();
    lens->fieldOfView = 40.0f;
    // Ties the touch camera to the lens and takes over its field of view, so that ScreenRay and
    // PinholeRay can both be compared with the renderer's ray.
    UseCameraLens(*cam, lens);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 40.0f);
    for (glm::vec2 p : {glm::vec2(640, 360), glm::vec2(100, 650), glm::vec2(1200, 80)}) {
        const Ray mine = cam->ScreenRay(p), theirs = lens->ScreenPointToRay(p);
        // For unit directions a dot product of 1 means that they are the same.
        EXPECT_NEAR(glm::dot(mine.direction, theirs.direction), 1.0f, 1e-5f);
        // And the built-in lens agrees with the renderer's at the same field of view.
        EXPECT_NEAR(glm::dot(cam->PinholeRay(p).direction, theirs.direction), 1.0f, 1e-4f);
    }
    // Panning with it keeps the floor under the finger.
    glm::vec3 grabbed, under;
    ASSERT_TRUE(cam->ScreenToGround({500, 400}, grabbed));
    Finger f{w};
    f.Down({500, 400});
    f.MoveTo({560, 300}, 4);
    ASSERT_TRUE(cam->ScreenToGround({560, 300}, under));
    EXPECT_NEAR(glm::length(under - grabbed), 0.0f, 1e-2f);
    f.Up();
    // The lens goes first while the touch camera lives on. ScreenRay must then work without it,
    // and the centre pixel again looks straight ahead.
    w.DestroyImmediate(lens);
    EXPECT_NEAR(glm::dot(cam->ScreenRay({640, 360}).direction, cam->transform()->forward()), 1.0f, 1e-5f);
}
