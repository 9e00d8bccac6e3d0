// What the renderer is asked to draw: fill geometry, sliced borders, aspect, colours and order.
#include <cmath>

#include "UiFixture.h"
#include "tests/support/LogCapture.h"

namespace engine::testing {
namespace {

// Puts one 100x100 filled image on a fresh root canvas for each test. A test changes the image's
// fields, then calls Mesh() and inspects the triangles by area or by point. The fixture's 1280x720
// screen gives a canvas scale of 1, so canvas units and mesh coordinates can be compared directly
// with pixel numbers such as (100, 100).
class ImageTest : public UiTest {
protected:
    ImageTest() {
        canvas = MakeCanvas();
        // A 100x100 square with its top-left at (100, 100).
        image = Panel("Fill", canvas->transform(), {100, 100}, {100, 100});
        image->type = Image::Type::Filled;
    }
    // Builds into a new, empty mesh on each call, so the result reflects the image's current
    // fields and carries no triangles over from an earlier setting.
    UiMesh Mesh() const {
        UiMesh m;
        image->PopulateMesh(m);
        return m;
    }
    // The divisor is the area the constructor gives the image, so the share is meaningful only
    // while the rect is still 100x100. Tests that resize it compare Mesh().Area() with their own
    // numbers.
    float CoveredShare() const { return Mesh().Area() / (100.0f * 100.0f); }

    // Both objects live in the base class's world, which is constructed before this fixture's
    // constructor body runs. The raw pointers are for access only and are not deleted here.
    Canvas* canvas = nullptr;
    Image* image = nullptr;
};

}  // namespace

TEST(UnitIntervalTest, EveryAssignmentStaysWithinZeroAndOne) {
    // NaN needs its own row because a clamp built from plain comparisons lets it through: every
    // ordered comparison with NaN is false. Here it has to become 0, while the infinities go to
    // the nearer end.
    const struct {
        float in, out;
    } cases[] = {{0.25f, 0.25f}, {-0.5f, 0}, {1.5f, 1}, {NAN, 0}, {INFINITY, 1}, {-INFINITY, 0}, {1, 1}, {0, 0}};
    for (auto c : cases) {
        UnitInterval v;
        v = c.in;
        EXPECT_EQ(static_cast<float>(v), c.out) << c.in;
    }
    UnitInterval v{0.9f};
    // Compound operators must clamp as well: 0.9 + 0.5 = 1.4 is held at 1, and 1 - 3 = -2 is held
    // at 0.
    v += 0.5f;
    EXPECT_EQ(v.value(), 1.0f);
    v -= 3;
    EXPECT_EQ(v.value(), 0.0f);
}

TEST_F(ImageTest, EveryFillMethodCoversItsShareAndClamps) {
    // For the pie, 0.125 is the triangle from the centre to an edge's midpoint and the next
    // corner: 50 * 50 / 2 = 1250 of 10000. An amount of 0.5 ends at the opposite midpoint and
    // covers half by symmetry. In between, a sweep by angle would not match: 1/16 is 22.5 degrees
    // and covers only about 0.052.
    const struct {
        Image::FillMethod method;
        float amount, share;
    } cases[] = {
        {Image::FillMethod::Horizontal, 0.3f, 0.3f},
        {Image::FillMethod::Horizontal, 1.7f, 1.0f},
        {Image::FillMethod::Horizontal, -1, 0},
        {Image::FillMethod::Vertical, 0.6f, 0.6f},
        {Image::FillMethod::Vertical, 2, 1},
        {Image::FillMethod::Vertical, -0.2f, 0},
        // On a square the pie reaches a corner every eighth, where area and amount agree.
        {Image::FillMethod::Radial360, 0.125f, 0.125f},
        {Image::FillMethod::Radial360, 0.375f, 0.375f},
        {Image::FillMethod::Radial360, 0.5f, 0.5f},
        {Image::FillMethod::Radial360, 0.875f, 0.875f},
        {Image::FillMethod::Radial360, 5, 1},
        {Image::FillMethod::Radial360, -5, 0},
    };
    for (auto c : cases) {
        image->fillMethod = c.method;
        image->fillAmount = c.amount;
        // Reading the field back shows that the limit applies to the stored amount and not just to
        // the geometry: after assigning 1.7 the field itself may not exceed 1.
        EXPECT_GE(image->fillAmount, 0.0f);
        EXPECT_LE(image->fillAmount, 1.0f);
        EXPECT_NEAR(CoveredShare(), c.share, 1e-4f) << static_cast<int>(c.method) << " amount " << c.amount;
    }
}

TEST_F(ImageTest, FillOriginDecidesWhichPartShows) {
    // A quarter fill is a strip 25 px deep. Each probe sits 5 px inside one edge, so a fill from
    // the left covers x from 100 to 125 and contains 105 but not 195. Screen y grows downwards,
    // which is why bottom has the larger y.
    image->fillAmount = 0.25f;
    const glm::vec2 left{105, 150}, right{195, 150}, top{150, 105}, bottom{150, 195};
    const struct {
        Image::FillMethod method;
        int origin;
        glm::vec2 inside, outside;
    } cases[] = {
        {Image::FillMethod::Horizontal, Image::Left, left, right},
        {Image::FillMethod::Horizontal, Image::Right, right, left},
        {Image::FillMethod::Vertical, Image::Bottom, bottom, top},
        {Image::FillMethod::Vertical, Image::Top, top, bottom},
    };
    for (auto c : cases) {
        image->fillMethod = c.method;
        // The origin is a plain integer whose constants belong to a particular fill method, so it
        // has to be set to match the method chosen on the line before.
        image->fillOrigin = c.origin;
        const UiMesh m = Mesh();
        EXPECT_TRUE(m.Covers(c.inside)) << "origin " << c.origin;
        EXPECT_FALSE(m.Covers(c.outside)) << "origin " << c.origin;
    }
}

TEST_F(ImageTest, RadialFillSweepsFromItsOriginInEitherDirection) {
    image->fillMethod = Image::FillMethod::Radial360;
    // Starting from the middle of an edge, a quarter turn fills exactly one quadrant. From the
    // top, clockwise runs from twelve to three o'clock and gives the upper right; anticlockwise
    // gives the upper left.
    image->fillAmount = 0.25f;
    const glm::vec2 upperRight{170, 130}, upperLeft{130, 130}, lowerRight{170, 170}, lowerLeft{130, 170};
    const struct {
        int origin;
        bool clockwise;
        glm::vec2 inside;
    } cases[] = {
        {Image::Radial360Top, true, upperRight},   {Image::Radial360Top, false, upperLeft},
        {Image::Radial360Right, true, lowerRight}, {Image::Radial360Bottom, true, lowerLeft},
        {Image::Radial360Left, true, upperLeft},   {Image::Radial360Bottom, false, lowerRight},
    };
    for (auto c : cases) {
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        const UiMesh m = Mesh();
        // All four quadrants are probed for each case, so a sweep that covers the right quadrant
        // and also spills into another one fails.
        for (glm::vec2 p : {upperRight, upperLeft, lowerRight, lowerLeft})
            EXPECT_EQ(m.Covers(p), p == c.inside)
                << "origin " << c.origin << " cw " << c.clockwise << " at " << p.x << "," << p.y;
    }
}

TEST_F(ImageTest, RadialFillOnAWideRectStillReachesTheCornerAtOneEighth) {
    // The pivot is the top-left corner, so the rect grows to the right and spans (100,100) to
    // (400,200), with its centre at (250,150).
    image->rectTransform()->sizeDelta = {300, 100};
    image->fillMethod = Image::FillMethod::Radial360;
    image->fillOrigin = Image::Radial360Top;
    image->fillAmount = 0.125f;
    const UiMesh m = Mesh();
    // One eighth must be the triangle between the centre, the top midpoint (250,100) and the
    // corner (400,100): 150 * 50 / 2 = 3750. A true 45 degree sweep would stop at (300,100) and
    // cover only 1250, so the sweep has to be stretched to the rect's proportions.
    EXPECT_NEAR(m.Area(), 300 * 100 / 8.0f, 0.01f);
    // The centre-to-corner line is at y = 106.7 where x is 380, so a point at y 101 lies above it
    // and inside the wedge. At x 395 the line is at 101.7, which leaves y 140 outside.
    EXPECT_TRUE(m.Covers({380, 101}));   // just under the top edge near the corner
    EXPECT_FALSE(m.Covers({395, 140}));  // right edge below the corner
}

TEST_F(ImageTest, SlicedKeepsBordersAndShrinksThemWhenTooWide) {
    auto sprite = Sprite::Named("panel", 64, 64);
    sprite->border = {16, 16, 16, 16};
    image->sprite = sprite;
    image->type = Image::Type::Sliced;
    image->rectTransform()->sizeDelta = {200, 100};
    UiMesh m = Mesh();
    // Three columns by three rows make nine quads, each drawn as two triangles with six indices.
    EXPECT_EQ(m.indices.size(), 9u * 6);
    EXPECT_NEAR(m.Area(), 200 * 100, 0.01f);
    // The top-left patch keeps 16 px and samples the sprite's corner.
    EXPECT_NEAR(m.vertices[2].position.x - m.vertices[0].position.x, 16, 1e-3f);
    // The 16 px border of a 64 px wide sprite ends at u = 16 / 64 = 0.25. This and the position
    // check rely on the top-left patch coming first, with vertices 0 and 2 on its left and right
    // sides.
    EXPECT_NEAR(m.vertices[2].uv.x, 0.25f, 1e-4f);

    image->fillCenter = false;
    // Without the centre only the frame is left: 20000 - 168 * 68 = 8576.
    EXPECT_NEAR(Mesh().Area(), 200 * 100 - (200 - 32) * (100 - 32), 0.01f);

    image->fillCenter = true;
    // Two 16 px borders need 32 px but only 20 are available. Kept at full size, the side columns
    // would span 100 to 116 and 104 to 120 and overlap, so they must shrink until the patches tile
    // the rect once. The area check covers that, and the loop below confirms that nothing sticks
    // out sideways.
    image->rectTransform()->sizeDelta = {20, 100};  // narrower than the two borders
    m = Mesh();
    EXPECT_NEAR(m.Area(), 20 * 100, 0.01f);
    for (const UiVertex& v : m.vertices) {
        EXPECT_GE(v.position.x, 100 - 1e-3f);
        EXPECT_LE(v.position.x, 120 + 1e-3f);
    }
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteAroundThePivot) {
    image->type = Image::Type::Simple;
    image->sprite = Sprite::Named("wide", 200, 100);
    image->preserveAspect = true;
    auto* rt = image->rectTransform();
    rt->pivot = {0.5f, 0.5f};
    // Anchored position places the pivot, so moving the pivot to the centre means moving the
    // position by half the size to leave the rect in place.
    rt->anchoredPosition = {150, 150};  // same rect as before: (100,100) to (200,200)
    // A 2:1 sprite in a 100x100 rect is limited by the width and becomes 100x50. The rect is
    // measured from the pivot, so a centred picture starts at y = -25. On screen it covers y 125
    // to 175, which puts the raycast point at y 195 below the picture but still within the widget.
    const Rect r = image->DrawingRect();
    EXPECT_NEAR(r.width, 100, 1e-3f);
    EXPECT_NEAR(r.height, 50, 1e-3f);
    EXPECT_NEAR(r.y, -25, 1e-3f);
    EXPECT_NEAR(Mesh().Area(), 100 * 50, 0.01f);
    // The pointer still hits the whole rect.
    EXPECT_TRUE(image->IsRaycastHit({150, 195}));
}

TEST_F(ImageTest, SetNativeSizeTakesTheSpritePixels) {
    image->sprite = Sprite::Named("icon", 48, 32);
    image->SetNativeSize();
    EXPECT_EQ(image->rectTransform()->rect().size(), glm::vec2(48, 32));
}

TEST_F(UiTest, EffectiveColourMultipliesTintAndNestedGroups) {
    Canvas* canvas = MakeCanvas();
    Image* outerPanel = Panel("Outer", canvas->transform(), {0, 0}, {100, 100});
    Image* inner = Panel("Inner", outerPanel->transform(), {0, 0}, {10, 10});
    inner->color = {1, 0.5f, 0.5f, 0.8f};
    inner->tintColor = {0.5f, 1, 1, 1};
    auto* outerGroup = outerPanel->gameObject()->AddComponent<CanvasGroup>();
    auto* innerGroup = inner->gameObject()->AddComponent<CanvasGroup>();
    // Both groups apply to the inner image: its own alpha 0.8 times 0.5 times 0.5 gives 0.2. Red
    // and green show the tint multiplied per channel, 1 * 0.5 and 0.5 * 1.
    outerGroup->alpha = 0.5f;
    innerGroup->alpha = 0.5f;
    Color c = inner->EffectiveColor();
    EXPECT_NEAR(c.r, 0.5f, 1e-5f);
    EXPECT_NEAR(c.g, 0.5f, 1e-5f);
    EXPECT_NEAR(c.a, 0.8f * 0.25f, 1e-5f);

    innerGroup->ignoreParentGroups = true;
    EXPECT_NEAR(inner->EffectiveColor().a, 0.8f * 0.5f, 1e-5f);
    // The expected 0.4 is the same as above but comes from the other group. A disabled group loses
    // its alpha and also its ignoreParentGroups, so the outer 0.5 counts again.
    innerGroup->SetEnabled(false);
    EXPECT_NEAR(inner->EffectiveColor().a, 0.8f * 0.5f, 1e-5f) << "a switched-off group has no say";
    outerGroup->alpha = 7;
    EXPECT_NEAR(inner->EffectiveColor().a, 0.8f, 1e-5f) << "group alpha is clamped to 1";
}

TEST_F(UiTest, DrawOrderFollowsSortingOrderThenSiblings) {
    Canvas* top = MakeCanvas("Top", 10);
    Canvas* bottom = MakeCanvas("Bottom", -1);
    Panel("TopA", top->transform(), {0, 0}, {10, 10});
    Image* b = Panel("TopB", top->transform(), {0, 0}, {10, 10});
    Panel("TopBChild", b->transform(), {0, 0}, {5, 5});
    Panel("BottomA", bottom->transform(), {0, 0}, {10, 10});
    // A nested canvas that overrides sorting is a layer of its own; one that does not draws inline.
    RectTransform* overlayHolder = Box("Overlay", bottom->transform(), {0, 0}, {10, 10});
    Canvas* overlay = overlayHolder->gameObject()->AddComponent<Canvas>();
    overlay->overrideSorting = true;
    overlay->sortingOrder = 20;
    Panel("OverlayImage", overlayHolder, {0, 0}, {10, 10});
    RectTransform* inlineHolder = Box("Inline", top->transform(), {0, 0}, {10, 10});
    inlineHolder->gameObject()->AddComponent<Canvas>();
    Panel("InlineImage", inlineHolder, {0, 0}, {10, 10});

    std::vector<std::string> order;
    // Layers come lowest sorting order first (-1, 10, 20), so later entries are painted over
    // earlier ones. Within a layer a parent comes before its children, and a whole subtree before
    // the next sibling: TopBChild precedes InlineImage. The Overlay and Inline holders have no
    // graphic and do not appear.
    for (Canvas* layer : Canvas::DrawLayers(world))
        for (Graphic* g : layer->GraphicsInDrawOrder()) order.push_back(g->gameObject()->name);
    EXPECT_EQ(order, (std::vector<std::string>{"BottomA", "TopA", "TopB", "TopBChild", "InlineImage", "OverlayImage"}));

    b->transform()->SetAsFirstSibling();
    // Switching off Top also hides InlineImage, because the nested canvas there draws as part of
    // Top. The overlay hangs under Bottom and stays.
    top->SetEnabled(false);
    order.clear();
    for (Canvas* layer : Canvas::DrawLayers(world))
        for (Graphic* g : layer->GraphicsInDrawOrder()) order.push_back(g->gameObject()->name);
    EXPECT_EQ(order, (std::vector<std::string>{"BottomA", "OverlayImage"})) << "a switched-off canvas hides its tree";
}

TEST(SpriteTest, PixelsMustMatchTheSizeAndLoadingGoesThroughProviders) {
    hwtest::LogCapture log;
    // Four bytes per pixel, so a 2x1 picture takes exactly eight. The 2x2 replacement below would
    // need sixteen and is refused with three.
    auto s = Sprite::FromPixels("dot", 2, 1, {255, 0, 0, 255, 0, 255, 0, 255});
    ASSERT_TRUE(s);
    EXPECT_EQ(s->version, 1u);
    EXPECT_FALSE(s->SetPixels(2, 2, {1, 2, 3}));
    EXPECT_EQ(s->width, 2) << "a refused replacement keeps the old picture";
    EXPECT_TRUE(log.Contains("do not make a 2x2 RGBA picture", LogLevel::Error));
    // Zero by zero with no bytes does agree arithmetically, yet an empty picture is still refused.
    EXPECT_FALSE(Sprite::FromPixels("bad", 0, 0, {}));

    EXPECT_FALSE(Sprite::Load("Icons/nothing-here"));
    // A provider returns null for paths it does not handle, and Load then returns null as well, as
    // the Other/ path below shows.
    Resources::RegisterProvider<Sprite>([](const std::string& path) -> std::shared_ptr<Sprite> {
        return path.starts_with("Generated/") ? Sprite::Named(path, 8, 8) : nullptr;
    });
    auto made = Sprite::Load("Generated/coin");
    ASSERT_TRUE(made);
    EXPECT_EQ(made, Sprite::Load("Generated/coin")) << "a loaded sprite is shared";
    EXPECT_FALSE(Sprite::Load("Other/coin"));
    // Resources is reached through static functions and this test has no fixture to tidy up after
    // it, so it clears the loaded assets itself.
    Resources::ClearAssets();
}

}  // namespace engine::testing

namespace engine::testing {

// The renderer and the pointer use the one-pass draw list; tools ask widgets one by one. Both
// must tell the same story for every graphic.
TEST_F(UiTest, DrawListAgreesWithSingleWidgetQueries) {
    Canvas* canvas = MakeCanvas();
    Image* panel = Panel("Panel", canvas->transform(), {50, 40}, {600, 500});
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    // A scale other than 1 makes every descendant's position depend on transforms accumulated from
    // its ancestors, which a one-pass walk has to carry down correctly.
    panel->transform()->SetLocalScale({1.5f, 1.5f, 1});
    RectTransform* view = Box("View", panel->transform(), {10, 10}, {300, 200});
    view->gameObject()->AddComponent<RectMask2D>();
    // The content starts 30 units above the mask and has no height of its own; the layout group
    // makes it 5 * 60 + 4 * 5 = 320 tall. Row5 then lies at 230 to 290, wholly below the 200 unit
    // view, yet it is still expected in the draw list with its clip rect.
    RectTransform* content = Box("Content", view, {0, -30}, {300, 0});
    auto* list = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    list->fitToChildren = true;
    list->childControlWidth = true;
    list->spacing = 5;
    for (int i = 0; i < 6; ++i) {
        Image* row = Panel("Row" + std::to_string(i), content, {0, 0}, {0, 60});
        if (i == 2) row->gameObject()->SetActive(false);
        Text* t = Box("Label", row->transform(), {5, 5}, {100, 20})->gameObject()->AddComponent<Text>();
        t->text = "row";
        if (i == 4) {
            auto* g = row->gameObject()->AddComponent<CanvasGroup>();
            // This row breaks the inheritance from the panel's group, so its alpha must come from
            // 0.8 and not from 0.8 * 0.5, in both ways of asking.
            g->ignoreParentGroups = true;
            g->blocksRaycasts = false;
            g->alpha = 0.8f;
        }
    }
    RectTransform* turned = Box("Turned", panel->transform(), {400, 300}, {80, 40});
    turned->SetLocalRotation(Transform::Euler({0, 0, 30}));
    turned->gameObject()->AddComponent<Image>()->tintColor = {0.5f, 0.5f, 0.5f, 1};
    Image* layerHolder = Panel("Popup", panel->transform(), {20, 300}, {100, 100});
    Canvas* popup = layerHolder->gameObject()->AddComponent<Canvas>();
    popup->overrideSorting = true;
    popup->sortingOrder = 3;
    layerHolder->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    Panel("PopupButton", layerHolder->transform(), {10, 10}, {50, 20});

    std::size_t checked = 0;
    // The second size changes the canvas scale, so geometry remembered from the first pass would
    // show up as a mismatch.
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{2340, 1080}}) {
        Screen::SetSize(w, h);
        for (Canvas* layer : Canvas::DrawLayers(world))
            for (const UiDrawItem& item : layer->DrawList()) {
                const Graphic* g = item.graphic;
                const std::string name = g->gameObject()->Path();
                const RectGeometry alone = g->rectTransform()->Geometry();
                // The third component of 1 makes the matrix apply its translation. Opposite
                // corners are compared after the transform, while the local rects below must be
                // exactly equal.
                for (glm::vec2 corner : {alone.local.min(), alone.local.max()}) {
                    const glm::vec2 a(alone.toScreen * glm::vec3(corner, 1)),
                        b(item.geometry.toScreen * glm::vec3(corner, 1));
                    EXPECT_NEAR(a.x, b.x, 1e-3f) << name;
                    EXPECT_NEAR(a.y, b.y, 1e-3f) << name;
                }
                EXPECT_EQ(item.geometry.local, alone.local) << name;
                const Color c = g->EffectiveColor();
                EXPECT_NEAR(item.color.a, c.a, 1e-6f) << name;
                EXPECT_NEAR(item.color.r, c.r, 1e-6f) << name;
                EXPECT_EQ(item.clip.has_value(), g->ClipRect().has_value()) << name;
                // The line above reports a mismatch but does not stop the test, so both optionals
                // are checked again before they are dereferenced.
                if (item.clip && g->ClipRect()) {
                    EXPECT_EQ(*item.clip, *g->ClipRect()) << name;
                }
                EXPECT_EQ(item.blocksRaycasts, CanvasGroup::BlocksRaycasts(g->gameObject())) << name;
                EXPECT_EQ(item.interactable, CanvasGroup::AllowsInteraction(g->gameObject())) << name;
                ++checked;
            }
    }
    // Guards against a loop that passes because it visited nothing: 14 graphics at two screen
    // sizes make 28. The inactive Row2 and its label are left out.
    EXPECT_EQ(checked, 2u * (1 + 5 * 2 + 1 + 2));  // panel, 5 visible rows with labels, turned, popup pair
}

}  // namespace engine::testing
