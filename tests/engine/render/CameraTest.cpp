// Camera projections as the touch camera, floor taps and the automation console use them:
// screen points (pixels, origin top left) to world and back, rays through screen points, the
// viewport rect, and which camera is the main one. No window: Screen's size is enough.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

// One camera setup together with the screen it looks through. The rect holds x, y, width and
// height as fractions of the screen, while the screen size is in pixels.
struct ViewCase {
    const char* name;
    glm::vec3 position;
    glm::vec3 target;
    bool orthographic;
    float fov;
    glm::vec4 rect;
    glm::ivec2 screen;
};

// The setups vary one thing after another: lens angle, screen shape, projection and viewport. In
// the last one the rect starts at 0.5 * 1280 = 640, so a conversion that forgot the viewport's
// offset would be wrong by 640 pixels.
const ViewCase kSetups[] = {
    {"perspective from above", {0, 10, -8}, {0, 0, 0}, false, 60, {0, 0, 1, 1}, {1280, 720}},
    {"narrow view, portrait screen", {3, 2, 5}, {-1, 0.5f, -2}, false, 25, {0, 0, 1, 1}, {1080, 2340}},
    {"orthographic", {0, 5, -5}, {0, 0, 0}, true, 60, {0, 0, 1, 1}, {1280, 720}},
    {"right half of the screen", {0, 1, -6}, {0, 1, 0}, false, 50, {0.5f, 0, 0.5f, 1}, {1280, 720}},
};

class CameraTest : public ::testing::Test {
protected:
    // The position is set before LookAt because the viewing direction runs from the current
    // position to the target.
    Camera* Make(const ViewCase& s) {
        Screen::SetSize(s.screen.x, s.screen.y);
        GameObject* go = world.CreateObject(s.name);
        go->transform()->SetLocalPosition(s.position);
        go->transform()->LookAt(s.target);
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = s.orthographic;
        cam->fieldOfView = s.fov;
        cam->rect = s.rect;
        return cam;
    }
    // The screen size is static and outlives the fixture, so the size a test chose is put back for
    // the next one.
    void TearDown() override { Screen::SetSize(1280, 720); }
    World world;
};

}  // namespace

TEST_F(CameraTest, ScreenAndWorldPointsRoundTrip) {
    for (const ViewCase& s : kSetups) {
        SCOPED_TRACE(s.name);
        Camera* cam = Make(s);
        const glm::vec4 pr = cam->pixelRect();
        // The samples are a point just inside the corner, the centre and an off-centre point, each
        // at another depth. For the right-half view they are (641, 1), (960, 360) and (1216, 144).
        for (glm::vec3 sp : {glm::vec3(pr.x + 1, pr.y + 1, 2), glm::vec3(pr.x + pr.z * 0.5f, pr.y + pr.w * 0.5f, 10),
                             glm::vec3(pr.x + pr.z * 0.9f, pr.y + pr.w * 0.2f, 37.5f)}) {
            // This local hides the fixture's world inside the loop; objects must be created before
            // it, as Make does.
            const glm::vec3 world = cam->ScreenToWorldPoint(sp);
            const glm::vec3 back = cam->WorldToScreenPoint(world);
            EXPECT_NEAR(back.x, sp.x, 1e-2f);
            EXPECT_NEAR(back.y, sp.y, 1e-2f);
            // The depth tolerance is relative, since float error grows with distance: 0.002 at
            // depth 2, 0.0375 at depth 37.5.
            EXPECT_NEAR(back.z, sp.z, 1e-3f * sp.z);
            // z is the distance along the view axis.
            EXPECT_NEAR(glm::dot(world - s.position, cam->transform()->forward()), sp.z, 1e-3f * sp.z);
        }
    }
}

TEST_F(CameraTest, RaysPassThroughWhatTheScreenPointShows) {
    for (const ViewCase& s : kSetups) {
        SCOPED_TRACE(s.name);
        Camera* cam = Make(s);
        for (glm::vec3 p : {glm::vec3(0, 0, 0), glm::vec3(1.5f, 0.2f, -0.7f), glm::vec3(-2, 1, 1)}) {
            const glm::vec3 sp = cam->WorldToScreenPoint(p);
            // Only x and y are passed on; the depth is dropped, because a ray covers every depth
            // behind its pixel.
            const Ray ray = cam->ScreenPointToRay(glm::vec2(sp));
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            // With a unit direction, this dot product is the distance along the ray to the spot
            // nearest the point. The gap left at that spot is how far the ray misses.
            const float along = glm::dot(p - ray.origin, ray.direction);
            EXPECT_GT(along, 0.0f) << "the point lies ahead of the ray";
            EXPECT_LT(glm::length(ray.GetPoint(along) - p), 1e-3f * std::max(1.0f, along));
            // The ray starts on the near plane.
            EXPECT_NEAR(glm::dot(ray.origin - s.position, cam->transform()->forward()), cam->nearClipPlane, 1e-3f);
        }
        if (s.orthographic) {
            // Two pixels far apart would give clearly different directions under perspective.
            const Ray a = cam->ScreenPointToRay({10, 10}), b = cam->ScreenPointToRay({500, 300});
            EXPECT_LT(glm::length(a.direction - b.direction), 1e-5f) << "orthographic rays are parallel";
        }
    }
}

TEST_F(CameraTest, ScreenOriginIsTopLeftAndTheCentreLooksForward) {
    Camera* cam = Make(kSetups[0]);
    const glm::vec3 above = cam->WorldToScreenPoint(cam->transform()->position() + cam->transform()->forward() * 5.0f +
                                                    cam->transform()->up());
    const glm::vec3 right = cam->WorldToScreenPoint(cam->transform()->position() + cam->transform()->forward() * 5.0f +
                                                    cam->transform()->right());
    // Pixel rows count downwards, so a point above the view axis gets a y smaller than the middle
    // row, 360.
    EXPECT_LT(above.y, 360.0f);
    EXPECT_NEAR(above.x, 640.0f, 1e-2f);
    EXPECT_GT(right.x, 640.0f);
    const Ray centre = cam->ScreenPointToRay({640, 360});
    EXPECT_LT(glm::length(centre.direction - cam->transform()->forward()), 1e-4f);
    // Viewport coordinates also start at the top left: 320 / 1280 = 0.25 and 540 / 720 = 0.75,
    // with no flip of y.
    const glm::vec3 vp = cam->WorldToViewportPoint(cam->ScreenToWorldPoint({320, 540, 4}));
    EXPECT_NEAR(vp.x, 0.25f, 1e-4f);
    EXPECT_NEAR(vp.y, 0.75f, 1e-4f);
    EXPECT_NEAR(cam->ViewportToWorldPoint({0.25f, 0.75f, 4}).x, cam->ScreenToWorldPoint({320, 540, 4}).x, 1e-4f);
}

TEST_F(CameraTest, FieldOfViewAndSizeSetTheScale) {
    ViewCase s = kSetups[0];
    Camera* cam = Make(s);
    // A step along the camera's right vector keeps the view depth of the target, so the pixel
    // offset from column 640 depends on the scale alone.
    const glm::vec3 p = s.target + cam->transform()->right();
    const float wide = cam->WorldToScreenPoint(p).x - 640;
    cam->fieldOfView = 30;
    const float narrow = cam->WorldToScreenPoint(p).x - 640;
    // The offset is inversely proportional to the tangent of half the angle. Going from 60 to 30
    // degrees enlarges it by tan 30 / tan 15, about 2.15.
    EXPECT_NEAR(narrow / wide, std::tan(glm::radians(30.0f)) / std::tan(glm::radians(15.0f)), 1e-3f);
    cam->orthographic = true;
    cam->orthographicSize = 4;
    // Half the screen height covers orthographicSize units, so with size 4 one unit is 360 / 4 =
    // 90 pixels.
    EXPECT_NEAR(cam->WorldToScreenPoint(p).x - 640, 360.0f / 4, 1e-2f) << "a unit is height / (2 * size) pixels";
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirstByDepth) {
    Screen::SetSize(1280, 720);
    auto* a = world.CreateObject("A")->AddComponent<Camera>();
    auto* b = world.CreateObject("B")->AddComponent<Camera>();
    auto* c = world.CreateObject("C")->AddComponent<Camera>();
    a->depth = 5;
    b->depth = -1;
    c->depth = 5;
    // Nothing is tagged yet, so the lowest depth, -1, wins.
    EXPECT_EQ(Camera::main(), b);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, a, c})) << "ties keep their creation order";
    // The tag outranks depth, even against a camera with a lower one.
    c->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), c);
    // A disabled component and an inactive object both drop out of the list, whatever their tag or
    // depth.
    c->SetEnabled(false);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), a);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{a}));
    // Immediate destruction takes effect without a world step, which leaves no camera to return.
    world.DestroyImmediate(a->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
    auto* cam = world.CreateObject("Cam")->AddComponent<Camera>();
    cam->cullingMask = (1u << 0) | (1u << 5);
    EXPECT_TRUE(cam->ShowsLayer(0));
    EXPECT_TRUE(cam->ShowsLayer(5));
    EXPECT_FALSE(cam->ShowsLayer(4));
    // A shift by 32 or by a negative count is undefined in C++ for a 32-bit mask, so layers
    // outside 0 to 31 have to be turned down before any shift.
    EXPECT_FALSE(cam->ShowsLayer(32));
    EXPECT_FALSE(cam->ShowsLayer(-1));
}
