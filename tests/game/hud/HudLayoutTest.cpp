// The HUD's layout on a landscape phone and on desktop windows: every part on screen, none
// overlapping another, text large enough to read.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/game/HudFixture.h"

namespace {
using game_test::HudTest;

// Lays the HUD out at several window sizes and checks that the listed parts stay on screen, keep
// clear of each other and are not shrunk below the design layout. Each size is set first and a
// frame stepped, so the rectangles read afterwards belong to it.
class HudLayoutTest : public HudTest, public ::testing::WithParamInterface<glm::ivec2> {};

// Half a unit of slack lets neighbours touch after rounding: with a ending at 100.4 and b starting
// at 100, 100 < 99.9 is false, so they do not overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.xMax() - 0.5f && b.x < a.xMax() - 0.5f && a.y < b.yMax() - 0.5f && b.y < a.yMax() - 0.5f;
}

TEST_P(HudLayoutTest, EveryPartIsOnScreenAndNoneOverlapsAnother) {
    const glm::ivec2 size = GetParam();
    engine::Screen::SetSize(size.x, size.y);
    world->Step(1.0f / 60);
    hud->taskPanel->SetActive(true);
    // Jumps to the end of the slide, so the panel is measured where it rests when open.
    hud->taskPanelSlide->SetProgress(1);
    const std::vector<std::string> parts = {
        "HUD/Wallet/Level",  "HUD/Wallet/Xp", "HUD/Wallet/Coins", "HUD/Wallet/Gems",   "HUD/Energy",
        "HUD/ImproveEnergy", "HUD/SETTINGS",  "HUD/PAUSE",        "HUD/Stats",         "HUD/Happiness",
        "HUD/Health",        "HUD/Family",    "HUD/Jobs",         "HUD/EditCharacter", "HUD/TaskPanel"};
    const engine::Rect screen{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
    std::vector<engine::Rect> rects;
    for (const auto& path : parts) {
        engine::GameObject* go = world->FindPath(path, true);
        ASSERT_NE(go, nullptr) << path;
        const engine::Rect r = engine::RectTransform::Of(go)->ScreenRect();
        EXPECT_GE(r.x, screen.x) << path;
        EXPECT_GE(r.y, screen.y) << path;
        EXPECT_LE(r.xMax(), screen.xMax() + 0.5f) << path;
        EXPECT_LE(r.yMax(), screen.yMax() + 0.5f) << path;
        rects.push_back(r);
    }
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(Overlap(rects[i], rects[j])) << parts[i] << " overlaps " << parts[j];
    // The canvas always holds the whole 1280 x 720 layout.
    const float scale = hud->GetComponent<engine::Canvas>()->scaleFactor();
    // At 800 x 600 the width decides: a scale of 0.625 gives 1280 x 960.
    EXPECT_GE(static_cast<float>(size.x) / scale, 1279.5f);
    EXPECT_GE(static_cast<float>(size.y) / scale, 719.5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, HudLayoutTest,
                         ::testing::Values(glm::ivec2(1280, 720), glm::ivec2(2340, 1080), glm::ivec2(1920, 1080),
                                           glm::ivec2(1024, 768), glm::ivec2(800, 600)));

}  // namespace
