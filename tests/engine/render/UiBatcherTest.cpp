// Batching the UI: one batch for colours and text, new batches only where the texture changes,
// clipping by scroll viewports, group opacity, and text placed in its rect. No window needed.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/World.h"
#include "engine/render/UiBatcher.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Builds small UI trees under one canvas and checks the vertices, indices and batches UiBatcher
// makes of them. Rect(), Panel() and Label() create the objects, Build() walks the world, and the
// tests read the result from the batcher. A batch with a null sprite draws from the shared atlas,
// which holds the white patch, glyphs and small pictures; other batches name the sprite whose
// texture they need. Build() can be called again after a change and replaces the previous result.
class UiBatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The screen size is fixed first because the canvas is stretched over it and the expected
        // pixel positions and scale depend on it.
        Screen::SetSize(1280, 720);
        GameObject* c = CreateUiObject(world, "Canvas");
        c->AddComponent<Canvas>();
        RectTransform::Of(c)->Stretch();
        canvas = c->transform();
    }
    RectTransform* Rect(const std::string& name, glm::vec2 pos, glm::vec2 size, Transform* parent = nullptr) {
        auto* rt = RectTransform::Of(CreateUiObject(world, name, parent ? parent : canvas));
        // With anchors and pivot at zero, pos is the offset from the parent's minimum corner.
        // Under the unscaled canvas it can be compared with vertex positions directly.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return rt;
    }
    Image* Panel(const std::string& name, glm::vec2 pos, glm::vec2 size, Color c = Color(1),
                 Transform* parent = nullptr) {
        auto* img = Rect(name, pos, size, parent)->gameObject()->AddComponent<Image>();
        img->color = c;
        return img;
    }
    Text* Label(const std::string& name, glm::vec2 pos, glm::vec2 size, const std::string& text) {
        auto* t = Rect(name, pos, size)->gameObject()->AddComponent<Text>();
        t->text = text;
        t->fontSize = 20;
        return t;
    }
    static std::shared_ptr<Sprite> Picture() {
        // Sixteen bytes are 2 * 2 pixels of four channels, all opaque white.
        return Sprite::FromPixels("Pic", 2, 2, std::vector<std::uint8_t>(16, 255));
    }
    World world;
    Transform* canvas = nullptr;
    // Must be declared before the batcher, which is constructed from it; members are initialised
    // in declaration order.
    UiAtlas atlas{512};
    UiBatcher batcher{atlas};
};

}  // namespace

TEST_F(UiBatcherTest, ColoursAndTextShareOneBatch) {
    for (int i = 0; i < 50; ++i) Panel("P" + std::to_string(i), {i * 10.0f, 0}, {8, 8}, Color(0.5f, 0.2f, 0.1f, 1));
    for (int i = 0; i < 20; ++i) Label("T" + std::to_string(i), {0, 20.0f + i * 25}, {300, 25}, "Energy 12/30");
    batcher.Build(world);
    EXPECT_EQ(batcher.graphicCount(), 70);
    ASSERT_EQ(batcher.batches().size(), 1u);
    EXPECT_EQ(batcher.batches()[0].sprite, nullptr);
    EXPECT_EQ(batcher.batches()[0].indexCount, batcher.indices().size());
    // 50 quads plus 10 visible glyphs per label (the space has none).
    EXPECT_EQ(batcher.indices().size(), (50 + 20 * 11) * 6u);
}

TEST_F(UiBatcherTest, SmallPicturesJoinTheAtlasBatchAndLargeOnesSplitIt) {
    Panel("Back", {0, 0}, {100, 100});
    Panel("Icon", {10, 10}, {20, 20})->sprite = Picture();
    Label("Caption", {0, 50}, {100, 30}, "Hi");
    batcher.Build(world);
    ASSERT_EQ(batcher.batches().size(), 1u) << "colour, icon and text in one draw call";
    // The icon's corners map into its place in the atlas.
    const auto& icon = batcher.vertices()[4];
    EXPECT_NE(icon.uv, atlas.whiteUv());
    EXPECT_LT(icon.uv.x, 1.0f);

    // At 300 x 200 the poster is kept out of the atlas and drawn from its own texture.
    auto poster = Sprite::FromPixels("Poster", 300, 200, std::vector<std::uint8_t>(300 * 200 * 4, 255));
    Panel("Poster", {0, 100}, {300, 200})->sprite = poster;
    Panel("Poster2", {0, 300}, {300, 200})->sprite = poster;
    // This label comes after the posters in drawing order, so it cannot join the first atlas batch
    // without being painted beneath them. That is why a third batch is needed.
    Label("After", {0, 500}, {100, 30}, "Hi");
    batcher.Build(world);
    ASSERT_EQ(batcher.batches().size(), 3u);
    EXPECT_EQ(batcher.batches()[0].sprite, nullptr);
    EXPECT_EQ(batcher.batches()[1].sprite, poster);
    // Two quads of six indices each.
    EXPECT_EQ(batcher.batches()[1].indexCount, 12u) << "neighbours with the same picture batch";
    EXPECT_EQ(batcher.batches()[2].sprite, nullptr);
}

TEST_F(UiBatcherTest, APictureDrawnMuchSmallerKeepsItsOwnMipmappedTexture) {
    auto icon = Sprite::FromPixels("Icon", 64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 255));
    // The 64-pixel picture is drawn at a quarter of its size, where mipmaps are needed to keep it
    // from shimmering.
    Panel("Tiny", {0, 0}, {16, 16})->sprite = icon;
    batcher.Build(world);
    ASSERT_EQ(batcher.batches().size(), 1u);
    EXPECT_EQ(batcher.batches()[0].sprite, icon);
}

TEST_F(UiBatcherTest, PlainColoursSampleTheWhitePatchAndCarryTheirColour) {
    Panel("Red", {100, 50}, {40, 20}, Color(1, 0, 0, 0.5f));
    batcher.Build(world);
    ASSERT_EQ(batcher.vertices().size(), 4u);
    for (const auto& v : batcher.vertices()) {
        EXPECT_EQ(v.uv, atlas.whiteUv());
        // Half alpha is 127.5 in bytes and rounds up to 128.
        EXPECT_EQ(v.color, glm::u8vec4(255, 0, 0, 128));
        EXPECT_TRUE(v.position.x == 100 || v.position.x == 140);
        EXPECT_TRUE(v.position.y == 50 || v.position.y == 70);
    }
}

TEST_F(UiBatcherTest, GroupsFadeAndHiddenThingsAreSkipped) {
    auto* parent = Panel("Parent", {0, 0}, {200, 200});
    // The group sits on the parent itself, so it fades both the parent's own image and the child:
    // two quads with alpha 128.
    parent->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Panel("Child", {10, 10}, {20, 20}, Color(1), parent->transform());
    // This panel and the next two are left out for different reasons: zero alpha, an inactive
    // object and a disabled component. Each would add four vertices if drawn.
    Panel("Invisible", {0, 0}, {10, 10}, Color(1, 1, 1, 0));
    Panel("Off", {0, 0}, {10, 10})->gameObject()->SetActive(false);
    Panel("Disabled", {0, 0}, {10, 10})->SetEnabled(false);
    batcher.Build(world);
    ASSERT_EQ(batcher.vertices().size(), 8u);
    for (const auto& v : batcher.vertices()) EXPECT_EQ(v.color.a, 128);
}

TEST_F(UiBatcherTest, AScrollViewportClipsWhatItHolds) {
    // On screen the viewport covers x from 100 to 200 and y from 100 to 150.
    auto* viewport = Rect("Viewport", {100, 100}, {100, 50});
    viewport->gameObject()->AddComponent<RectMask2D>();
    // Placed at x 80 to 160 and y 130 to 170, the row keeps only 100 to 160 by 130 to 150, the
    // bounds tested below.
    Panel("Row", {-20, 30}, {80, 40}, Color(1), viewport);  // sticks out left and below
    // It starts at y = 300, far past the viewport, and any vertex left from it would break those
    // bounds.
    Panel("Gone", {0, 200}, {50, 10}, Color(1), viewport);  // wholly outside
    batcher.Build(world);
    ASSERT_FALSE(batcher.indices().empty());
    for (const auto& v : batcher.vertices()) {
        EXPECT_GE(v.position.x, 100 - 1e-3f);
        EXPECT_LE(v.position.x, 160 + 1e-3f);
        EXPECT_GE(v.position.y, 130 - 1e-3f);
        EXPECT_LE(v.position.y, 150 + 1e-3f);
    }
    float area = 0;
    const auto& vs = batcher.vertices();
    for (std::size_t t = 0; t + 2 < batcher.indices().size(); t += 3) {
        const glm::vec2 a = vs[batcher.indices()[t]].position, b = vs[batcher.indices()[t + 1]].position,
                        c = vs[batcher.indices()[t + 2]].position;
        // Half the cross product is a triangle's area, and abs() makes winding irrelevant. The sum
        // must be 60 * 20 = 1200, which catches holes or overlaps that the bounds check would
        // miss.
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    EXPECT_NEAR(area, 60 * 20, 0.1f);
}

TEST(ClipPolygonTest, CutsAndInterpolates) {
    // Both u and red run from 0 to 1 as x goes from 0 to 10, so after a cut they can be predicted
    // from the position alone.
    const std::vector<UiVertex> quad{{{0, 0}, {0, 0}, Color(0)},
                                     {{10, 0}, {1, 0}, Color(1)},
                                     {{10, 10}, {1, 1}, Color(1)},
                                     {{0, 10}, {0, 1}, Color(0)}};
    // Clips are given as x, y, width and height. In order they contain the quad, cut it at x = 5,
    // miss it entirely and lie wholly inside it; a miss returns no corners.
    struct Case {
        Rect clip;
        std::size_t corners;
    } cases[] = {{{-5, -5, 20, 20}, 4}, {{5, -5, 20, 20}, 4}, {{20, 20, 5, 5}, 0}, {{2, 2, 3, 3}, 4}};
    for (const auto& c : cases) {
        const auto out = ClipPolygon(quad, c.clip);
        EXPECT_EQ(out.size(), c.corners);
        for (const auto& v : out) {
            EXPECT_GE(v.position.x, c.clip.xMin() - 1e-4f);
            EXPECT_LE(v.position.x, c.clip.xMax() + 1e-4f);
            // A corner made by the cut at x = 5 must carry u = 0.5, not the value of a
            // neighbouring corner.
            EXPECT_NEAR(v.uv.x, v.position.x / 10, 1e-4f);
            EXPECT_NEAR(v.color.r, v.position.x / 10, 1e-4f);
        }
    }
}

TEST_F(UiBatcherTest, TextSitsInsideItsRectAndFollowsTheCanvasScale) {
    Label("Title", {200, 100}, {400, 60}, "Hearthwick")->alignment = TextAnchor::MiddleCenter;
    batcher.Build(world);
    ASSERT_FALSE(batcher.vertices().empty());
    // The limits start inverted so that the first vertex sets both.
    glm::vec2 mn(1e9f), mx(-1e9f);
    for (const auto& v : batcher.vertices()) {
        mn = glm::min(mn, v.position);
        mx = glm::max(mx, v.position);
    }
    EXPECT_GT(mn.x, 200);
    EXPECT_LT(mx.x, 600);
    EXPECT_GT(mn.y, 100);
    EXPECT_LT(mx.y, 160);
    // The rect runs from 200 to 600. A few pixels are allowed because this measures the glyph
    // quads, whose outer edges need not match the text's advance width.
    EXPECT_NEAR((mn.x + mx.x) / 2, 400, 4) << "centred";
    const float width1 = mx.x - mn.x;

    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    // 1280 / 640 and 720 / 360 both give 2, so the centre moves from 400 to 800 as well.
    scaler->referenceResolution = {640, 360};  // everything twice as large on 1280 x 720
    batcher.Build(world);
    mn = glm::vec2(1e9f);
    mx = glm::vec2(-1e9f);
    for (const auto& v : batcher.vertices()) {
        mn = glm::min(mn, v.position);
        mx = glm::max(mx, v.position);
    }
    EXPECT_NEAR((mx.x - mn.x) / width1, 2.0f, 0.1f) << "rendered at twice the pixel size, not stretched";
    EXPECT_NEAR((mn.x + mx.x) / 2, 800, 6);
}

TEST_F(UiBatcherTest, BestFitShrinksTextToItsBox) {
    Text* t = Label("Fit", {0, 0}, {120, 30}, "A rather long caption");
    t->bestFit = true;
    t->resizeTextMinSize = 6;
    t->resizeTextMaxSize = 40;
    // Without wrapping, only a smaller font can bring the caption within 120 units.
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    const auto& r = batcher.LayoutFor(*t, {120, 30}, 1.0f);
    EXPECT_LE(r.size.x, 120.5f);
    // Label() set size 20, so the fitted size must fall below that while respecting the minimum of
    // 6.
    EXPECT_LT(r.glyphs[0].pixelSize, 20);
    EXPECT_GE(r.glyphs[0].pixelSize, 6);
}
