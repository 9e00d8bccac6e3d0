// Pictures of the house on SDL's offscreen driver at 1280 x 720: from the default camera and
// focused on three rooms. Each picture must be a real rendering (many colours, no flat fill) and
// each focus must change what is seen. The PNGs stay in the build folder for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/input/TouchCamera.h"
#include "engine/input/TouchInputController.h"
#include "engine/render/RenderSystem.h"
#include "tests/game/house/HouseFixture.h"

namespace {

struct Shot {
    const char* name;
    bool focus;
    glm::vec3 point;
    float zoom;
};

// Distinct colours (quantised) and the share of pixels that differ from another picture.
int Colours(const engine::Bitmap& b) {
    std::set<int> seen;
    for (int y = 0; y < b.height; y += 4)
        for (int x = 0; x < b.width; x += 4) {
            const auto c = b.At(x, y);
            seen.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
        }
    return static_cast<int>(seen.size());
}

float Difference(const engine::Bitmap& a, const engine::Bitmap& b) {
    int differ = 0, total = 0;
    for (int y = 0; y < a.height; y += 4)
        for (int x = 0; x < a.width; x += 4) {
            const auto p = a.At(x, y), q = b.At(x, y);
            differ += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 40;
            ++total;
        }
    return static_cast<float>(differ) / static_cast<float>(total);
}

TEST(HouseScreenshotTest, TheHouseFromTheDefaultViewAndCloseToThreeRooms) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::Application::SetHeadless(false);
    house_test::HouseWorld h;
    engine::GraphicsOptions o;
    o.window.width = 1280;
    o.window.height = 720;
    o.window.vsync = false;
    engine::RenderSystem& render = engine::RenderSystem::Install(*h.w, o);
    ASSERT_FALSE(render.isNull()) << "no OpenGL 3.3 window on the offscreen driver";
    const std::filesystem::path dir = std::filesystem::path(HW_BINARY_DIR) / "screenshots" / "house";
    std::filesystem::create_directories(dir);

    const Shot shots[] = {
        {"default", false, {}, 0},
        {"living_room", true, {-5.2f, 0, 3.0f}, 9},
        {"kitchen", true, {-4.5f, 0, 8.6f}, 9},
        {"bedrooms", true, {5.5f, 0, 6.0f}, 10},
    };
    auto* touch = h.ref->MainCamera->GetComponent<engine::TouchCamera>();
    std::vector<engine::Bitmap> pictures;
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        if (s.focus) {
            touch->SetZoom(s.zoom);
            touch->FocusOn(s.point, 0.0f);
        }
        h.Advance(1.0f);
        const auto picture = render.Capture();
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->width, 1280);
        EXPECT_EQ(picture->height, 720);
        EXPECT_GT(Colours(*picture), 300) << "a rendered house, not a flat fill";
        EXPECT_EQ(render.Screenshot((dir / (std::string(s.name) + ".png")).string()), "");
        for (const auto& earlier : pictures) EXPECT_GT(Difference(*picture, earlier), 0.3f) << "the view changed";
        pictures.push_back(*picture);
    }
}

}  // namespace
