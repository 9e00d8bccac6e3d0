// The OpenGL renderer on SDL's offscreen driver: the demo scene's screenshot is a real picture
// (many colours, shading across a sphere, text in its box), the shader's colour adjustment
// matches the CPU formula, cameras draw by depth into their rects and honour their layers,
// billboards show, and screenshots fail cleanly when there is nothing to take.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <set>

#include "RenderTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/BillboardBatch.h"
#include "engine/render/Camera.h"
#include "engine/render/ColorAdjust.h"
#include "engine/render/EngineDemo.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/Primitives.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using namespace engine;
using render_test::GlWorld;
using render_test::Luma;

namespace {

// The helpers add objects to world_ and hand back the component, so a test can change it between
// frames. The tests open their window first, then build the scene, let a frame or a step draw it,
// and read back single pixels or a saved picture.
class GlRenderTest : public GlWorld {
protected:
    // The position is set before LookAt because the direction to the target depends on where the
    // camera stands. The default background is opaque black, so a pixel that nothing covers reads
    // (0, 0, 0, 255).
    Camera* AddCamera(glm::vec3 pos, glm::vec3 target, glm::vec4 background = {0, 0, 0, 1}) {
        GameObject* go = world_->CreateObject("Camera");
        go->transform()->SetLocalPosition(pos);
        go->transform()->LookAt(target);
        auto* cam = go->AddComponent<Camera>();
        cam->backgroundColor = background;
        return cam;
    }
    // A quad facing the camera at the origin, covering most of the view.
    MeshRenderer* AddWall(const std::shared_ptr<Material>& m, float z = 0, int layer = 0) {
        GameObject* go = world_->CreateObject("Wall");
        go->layer = layer;
        go->transform()->SetLocalPosition({0, 0, z});
        go->transform()->SetLocalRotation(Transform::Euler({-90, 0, 0}));  // the plane's +y turns toward -z
        return go->AddComponent<MeshRenderer>(Primitives::Plane({20, 20}), m);
    }
};

}  // namespace

TEST_F(GlRenderTest, TheDemoScreenshotIsARealPicture) {
    OpenWindow(1280, 720);
    RunEngineDemoScene(*world_);
    for (int i = 0; i < 5; ++i) world_->Step(1.0f / 60.0f);
    hwtest::TempDir dir;
    // Screenshot answers with an error text, and an empty one means success. The assertion stops
    // the test here rather than letting it read a file that was not written.
    ASSERT_EQ(render_->Screenshot(dir / "demo.png"), "");
    auto shot = Png::Read(dir / "demo.png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->width, 1280);
    ASSERT_EQ(shot->height, 720);

    // Each channel loses its low 3 bits, so 200 to 207 all become 25 and tiny differences do not
    // count as new colours. The three 5-bit values are packed into one int for the set. With a
    // step of 3 this looks at 427 x 240 pixels.
    std::set<int> colours;
    for (int y = 0; y < shot->height; y += 3)
        for (int x = 0; x < shot->width; x += 3) {
            const auto c = shot->At(x, y);
            colours.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
        }
    EXPECT_GT(colours.size(), 300u) << "a lit scene, not a flat fill";

    // The sphere is lit from one side: its two flanks differ clearly.
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    GameObject* sphere = world_->FindPath("Shapes/Sphere");
    ASSERT_NE(sphere, nullptr);
    const glm::vec3 c = sphere->transform()->position();
    // The offset follows the camera's own right axis, so the two points lie left and right of the
    // centre on screen whichever way the camera looks.
    const glm::vec3 side = cam->transform()->right() * 0.45f;
    // The projected points index the picture directly, so WorldToScreenPoint and the screenshot
    // have to agree on origin and scale. The casts below drop the fraction of a pixel.
    const glm::vec3 l = cam->WorldToScreenPoint(c - side), r = cam->WorldToScreenPoint(c + side);
    const float left = Luma(shot->At(static_cast<int>(l.x), static_cast<int>(l.y)));
    const float right = Luma(shot->At(static_cast<int>(r.x), static_cast<int>(r.y)));
    EXPECT_GT(std::abs(left - right), 12.0f) << "left " << left << " right " << right;

    // The title's dark letters stand out from the light panel inside the title's rect.
    GameObject* title = world_->FindPath("Canvas/Panel/Title");
    ASSERT_NE(title, nullptr);
    // The rect is in the same pixel coordinates as the screenshot. Each comparison below adds 0 or
    // 1, and a brightness from 110 to 200 counts for neither side, so half-covered letter edges do
    // not blur the result.
    const Rect tr = RectTransform::Of(title)->ScreenRect();
    int dark = 0, light = 0;
    for (int y = static_cast<int>(tr.y); y < tr.yMax(); ++y)
        for (int x = static_cast<int>(tr.x); x < tr.xMax(); ++x) {
            const float lum = Luma(shot->At(x, y));
            dark += lum < 110;
            light += lum > 200;
        }
    EXPECT_GT(dark, 300) << "text pixels";
    EXPECT_GT(light, 1000) << "panel pixels around the text";

    const RenderStats& s = render_->stats();
    EXPECT_LE(s.uiDrawCalls, 8) << "the UI batches";
    EXPECT_GT(s.staticBatches, 0);
    EXPECT_EQ(s.cameras, 1);
}

// An unlit material leaves the pixel as the adjusted colour itself, with no light mixed in. One
// wall serves all the cases because the parameters are changed on the shared material and take
// effect in the next frame. The tolerance of 2 levels leaves room for rounding to 8 bits.
TEST_F(GlRenderTest, TheShaderAdjustsColoursLikeTheCpuFormula) {
    OpenWindow(64, 64, 0);
    AddCamera({0, 0, -5}, {0, 0, 0});
    auto m = std::make_shared<Material>(glm::vec4(0.8f, 0.45f, 0.2f, 1), ShaderKind::Unlit);
    AddWall(m);
    // The values are hue in degrees, saturation, brightness and contrast. The empty case is
    // neutral and expects the input back, about (204, 115, 51). The loop sets all four parameters
    // each time, so nothing carries over from the case before.
    const ColorAdjustment cases[] = {{}, {120, 1, 1, 1}, {200, 0.5f, 1, 1}, {-40, 1, 0.7f, 1.3f}, {0, 0, 1.2f, 0.8f}};
    for (const ColorAdjustment& a : cases) {
        m->SetFloat("Hue", a.hue);
        m->SetFloat("Saturation", a.saturation);
        m->SetFloat("Brightness", a.brightness);
        m->SetFloat("Contrast", a.contrast);
        const Bitmap b = Frame();
        const glm::vec3 want = AdjustColor({0.8f, 0.45f, 0.2f}, a) * 255.0f;
        const auto got = b.At(32, 32);
        SCOPED_TRACE(testing::Message() << "hue " << a.hue << " sat " << a.saturation);
        EXPECT_NEAR(got.r, want.r, 2.0f);
        EXPECT_NEAR(got.g, want.g, 2.0f);
        EXPECT_NEAR(got.b, want.b, 2.0f);
    }
}

// Both cameras look at the same wall from the same place, so a pixel tells which of them drew it
// last. Column 20 belongs to the main camera alone, and column 80 lies in both views.
TEST_F(GlRenderTest, CamerasDrawByDepthIntoTheirRectsAndShowTheirLayers) {
    OpenWindow(100, 50, 0);
    Camera* main = AddCamera({0, 0, -5}, {0, 0, 0}, {0, 0, 1, 1});
    Camera* inset = AddCamera({0, 0, -5}, {0, 0, 0}, {0, 1, 0, 1});
    // The rect is given in fractions of the window: at a width of 100, x 0.5 and width 0.5 cover
    // columns 50 to 99.
    inset->rect = {0.5f, 0, 0.5f, 1};  // the right half
    inset->depth = 1;
    auto red = std::make_shared<Material>(glm::vec4(1, 0, 0, 1), ShaderKind::Unlit);
    AddWall(red, 0, 3);
    // This clears bit 3 and leaves the other layers visible, so the main camera shows just its
    // blue background where the wall stands.
    main->cullingMask = ~(1u << 3);
    Bitmap b = Frame();
    EXPECT_EQ(b.At(20, 25), glm::u8vec4(0, 0, 255, 255)) << "the main camera leaves layer 3 out";
    EXPECT_EQ(b.At(80, 25), glm::u8vec4(255, 0, 0, 255)) << "the inset draws on top, in its rect";
    // The lower depth now makes the inset draw first. The main camera then clears the whole window
    // to blue, which wipes out the red wall in the right half.
    inset->depth = -1;
    b = Frame();
    EXPECT_EQ(b.At(80, 25), glm::u8vec4(0, 0, 255, 255)) << "now the main camera draws last, over it";
    // With the inset off, red at column 80 can only come from the main camera, which proves that
    // its widened mask lets layer 3 through.
    inset->SetEnabled(false);
    main->clearFlags = CameraClearFlags::SolidColor;
    main->cullingMask = ~0u;
    b = Frame();
    EXPECT_EQ(b.At(80, 25), glm::u8vec4(255, 0, 0, 255));
}

TEST_F(GlRenderTest, LightShadesFacesAndShadowsFallBehindObjects) {
    OpenWindow(200, 200, 0);
    // The small z offset keeps the view from running exactly along the up axis, where a look-at
    // rotation has no defined roll.
    AddCamera({0, 8, -0.01f}, {0, 0, 0});  // straight down onto the floor
    GameObject* sunGo = world_->CreateObject("Sun");
    // The light falls at 45 degrees toward +x. The block reaches from y 0 to 2 and to x 0.5, so
    // its shadow on the floor ends at x 0.5 + 2 = 2.5, and the sample at 1.5 lies inside it.
    sunGo->transform()->SetLocalRotation(Transform::LookRotation(glm::normalize(glm::vec3(1, -1, 0))));
    auto* sun = sunGo->AddComponent<Light>();
    sun->shadowStrength = 1.0f;
    auto grey = std::make_shared<Material>(glm::vec4(0.7f, 0.7f, 0.7f, 1));
    world_->CreateObject("Floor")->AddComponent<MeshRenderer>(Primitives::Plane({10, 10}), grey);
    GameObject* block = world_->CreateObject("Block");
    block->transform()->SetLocalPosition({0, 1, 0});
    block->AddComponent<MeshRenderer>(Primitives::Box({1, 2, 1}), grey);
    const Bitmap b = Frame();
    Camera* cam = Camera::main();
    // This reads the floor's brightness at a world point, and always from the first frame b, which
    // is why the second frame below repeats the projection by hand. Seen from height 8, the
    // block's top edge hides the floor only up to about x 0.67, so the samples at 1.5 and -1.5 are
    // in view.
    auto at = [&](glm::vec3 p) {
        const glm::vec3 s = cam->WorldToScreenPoint(p);
        return Luma(b.At(static_cast<int>(s.x), static_cast<int>(s.y)));
    };
    const float shadowed = at({1.5f, 0, 0});  // the light travels toward +x: the shadow lies there
    const float open = at({-1.5f, 0, 0});
    EXPECT_GT(open - shadowed, 25.0f) << "open " << open << " shadowed " << shadowed;
    EXPECT_GT(shadowed, 10.0f) << "ambient light still reaches the shadow";
    sun->shadows = false;
    const Bitmap nb = Frame();
    const glm::vec3 s = cam->WorldToScreenPoint({1.5f, 0, 0});
    EXPECT_NEAR(Luma(nb.At(static_cast<int>(s.x), static_cast<int>(s.y))), open, 8.0f)
        << "without shadows both sides are lit alike (the highlight differs a little)";
}

// Billboards are queued for one frame. Drawing empties the batch, so whoever wants them on screen
// has to add them again before each frame, and the second picture here is black.
TEST_F(GlRenderTest, BillboardsFaceTheCameraAndVanishAfterTheFrame) {
    OpenWindow(64, 64, 0);
    AddCamera({0, 0, -5}, {0, 0, 0});
    Billboard bb;
    bb.size = {2, 2};
    bb.color = {1, 0.5f, 0, 1};
    // White texels leave the billboard's own colour unchanged, so the green of 0.5 arrives as
    // 127.5 and rounds to 128.
    auto solid = std::make_shared<Texture>(Bitmap(4, 4, {255, 255, 255, 255}));
    BillboardBatch::Of(*world_).Add(bb, solid);
    Bitmap b = Frame();
    EXPECT_EQ(b.At(32, 32), glm::u8vec4(255, 128, 0, 255));
    EXPECT_EQ(b.At(2, 2), glm::u8vec4(0, 0, 0, 255));
    EXPECT_EQ(render_->stats().billboards, 1);
    EXPECT_EQ(BillboardBatch::Of(*world_).count(), 0u);
    b = Frame();
    EXPECT_EQ(b.At(32, 32), glm::u8vec4(0, 0, 0, 255)) << "not filled again: not drawn";
}

TEST_F(GlRenderTest, TransparentSurfacesBlendOverWhatIsBehind) {
    OpenWindow(64, 64, 0);
    AddCamera({0, 0, -5}, {0, 0, 0});
    // The camera stands at z -5, so the blue wall at z 1 is behind the veil at z 0. Half red over
    // blue gives 0.5 * 255 in both channels, which is about 128.
    AddWall(std::make_shared<Material>(glm::vec4(0, 0, 1, 1), ShaderKind::Unlit), 1);
    auto veil = std::make_shared<Material>(glm::vec4(1, 0, 0, 0.5f), ShaderKind::Unlit);
    AddWall(veil, 0);
    const auto c = Frame().At(32, 32);
    EXPECT_NEAR(c.r, 128, 2);
    EXPECT_NEAR(c.b, 128, 2);
}

// A screenshot needs a drawn frame and an existing folder. Each of the two refusals logs one
// error, and the successful shot adds none.
TEST_F(GlRenderTest, ScreenshotsBeforeTheFirstFrameFailCleanly) {
    OpenWindow(64, 64);
    hwtest::TempDir dir;
    hwtest::LogCapture log;
    EXPECT_NE(render_->Screenshot(dir / "early.png"), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "early.png"));
    world_->Step(1.0f / 60.0f);
    EXPECT_NE(render_->Screenshot(dir / "no/such/folder/shot.png"), "");
    EXPECT_EQ(render_->Screenshot(dir / "shot.png"), "");
    EXPECT_EQ(log.Errors().size(), 2u);
}

// This uses no fixture because it needs no window. The demo scene still has to build and step
// without a renderer behind it, so that game code runs the same way in headless mode.
TEST(NullRendererTest, HeadlessRunsDrawNothingAndRefuseScreenshots) {
    World world;
    GraphicsOptions o;
    o.headless = true;
    RenderSystem& rs = RenderSystem::Install(world, o);
    EXPECT_TRUE(rs.isNull());
    EXPECT_EQ(rs.window(), nullptr);
    RunEngineDemoScene(world);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(rs.stats().drawCalls, 0);
    hwtest::TempDir dir;
    hwtest::LogCapture log;
    EXPECT_NE(rs.Screenshot(dir / "x.png"), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "x.png"));
    EXPECT_FALSE(rs.Present());
    EXPECT_FALSE(rs.Capture());
    // Install returns the system already in the world, and comparing the addresses proves that no
    // second one was made.
    EXPECT_EQ(&RenderSystem::Install(world, o), &rs) << "installing twice keeps the first";
}

TEST_F(GlRenderTest, AResizedWindowResizesScreenAndTheFrame) {
    OpenWindow(320, 240);
    Camera* cam = AddCamera({0, 0, -5}, {0, 0, 0}, {0.2f, 0.4f, 0.6f, 1});
    ASSERT_EQ(Frame().width, 320);
    render_->window()->SetSize(400, 300);
    const Bitmap b = Frame();
    EXPECT_EQ(Screen::width(), 400);
    EXPECT_EQ(Screen::height(), 300);
    EXPECT_EQ(b.width, 400);
    EXPECT_EQ(b.height, 300);
    // This last pixel lies outside the old 320 x 240 area, so a viewport that kept its old size
    // would not reach it. The background becomes 0.2, 0.4 and 0.6 times 255, or (51, 102, 153).
    EXPECT_EQ(b.At(399, 299), glm::u8vec4(51, 102, 153, 255)) << "the camera fills the new size";
    EXPECT_NEAR(cam->aspect(), 400.0f / 300.0f, 1e-5f);
}

// The events are put into SDL's queue by hand and reach Input during the next Step, so the order
// is push, step, then check. Input's state is static, and Reset clears what earlier tests left
// there.
TEST_F(GlRenderTest, WindowInputReachesEngineInput) {
    OpenWindow(320, 240);
    world_->AddSystem<InputSystem>();
    Input::Reset();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 50;
    SDL_PushEvent(&e);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&k);
    world_->Step(1.0f / 60.0f);
    // SDL numbers the left button 1, while the engine calls it 0. The position checked next comes
    // from the button event, since no motion event was sent.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), glm::vec2(100, 50));
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape)) << "Escape is the device back key";
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    // The flag is cleared before the step, so finding it set afterwards proves that the quit event
    // raised it.
    Application::ClearQuit();
    world_->Step(1.0f / 60.0f);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_FALSE(render_->Present()) << "a closed window shows nothing more";
    // The quit flag is static too, so it is cleared again to keep later tests from starting with a
    // pending quit.
    Application::ClearQuit();
}
