// Rect layout: anchors, pivots, offsets, canvas scale and screen size, layout groups, rotation.
#include <cmath>

#include "UiFixture.h"

namespace engine::testing {
namespace {

// Compares each component separately with non-fatal checks, so one failure still reports the other
// three. The 0.01 tolerance absorbs rounding in the scale factor, and the text says which rect was
// wrong.
void ExpectRect(const Rect& r, const Rect& want, const std::string& what) {
    EXPECT_NEAR(r.x, want.x, 0.01f) << what;
    EXPECT_NEAR(r.y, want.y, 0.01f) << what;
    EXPECT_NEAR(r.width, want.width, 0.01f) << what;
    EXPECT_NEAR(r.height, want.height, 0.01f) << what;
}

// Scales the position as well as the size, because the canvas scales about the screen's top-left
// corner. This suits widgets whose parent is placed from that corner; one anchored to another
// screen edge moves with the screen instead.
Rect Scaled(const Rect& r, float s) { return {r.x * s, r.y * s, r.width * s, r.height * s}; }

// The table fills this by position, so the order of the fields matters: swapping two vectors here
// would still compile and silently change every case.
struct AnchorCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // canvas units; the parent is 400x200 with its top-left at (100, 50)
};

// Size is the anchor span times the parent's size, plus sizeDelta. The pivot lies at its own
// fraction of the anchor span, moved by anchoredPosition. For the bottom-right inset, the corner
// (500,250) moves to (490,245), and subtracting the 50x20 size gives (440,225). For the top strip,
// the span is 400 wide and 0 tall, so sizeDelta alone supplies the height of 30.
const AnchorCase kAnchorCases[] = {
    {"centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {250, 125, 100, 50}},
    {"top-left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {110, 70, 30, 40}},
    {"bottom-right inset", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {50, 20}, {440, 225, 50, 20}},
    {"stretch with margin", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -10}, {110, 55, 380, 190}},
    {"top strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 10}, {0, 30}, {100, 60, 400, 30}},
    {"pivot top-right", {.5f, .5f}, {.5f, .5f}, {1, 0}, {0, 0}, {100, 50}, {200, 150, 100, 50}},
    {"middle half", {.25f, .5f}, {.75f, .5f}, {.5f, .5f}, {0, 0}, {0, 20}, {200, 140, 200, 20}},
    {"bottom-left pivot moved", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {20, 20}, {105, 225, 20, 20}},
};

}  // namespace

TEST_F(UiTest, AnchorsAndPivotsPlaceRectsAtBothScreenSizes) {
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = Box("Parent", canvas->transform(), {100, 50}, {400, 200});
    // Kept in the same order as kAnchorCases, since the checks below pair a widget with its
    // expected rect by index.
    std::vector<RectTransform*> widgets;
    for (const AnchorCase& c : kAnchorCases) {
        GameObject* go = CreateUiObject(world, c.name, parent);
        auto* rt = RectTransform::Of(go);
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        widgets.push_back(rt);
    }
    // The same objects are asked again after the resize: nothing may be remembered from before.
    for (auto [w, h, scale] :
         {std::tuple{1280, 720, 1.0f}, std::tuple{2340, 1080, 1.65595f}, std::tuple{1280, 720, 1.0f}}) {
        Screen::SetSize(w, h);
        for (std::size_t i = 0; i < widgets.size(); ++i) {
            ExpectRect(widgets[i]->ScreenRect(), Scaled(kAnchorCases[i].expected, scale),
                       std::string(kAnchorCases[i].name) + " at " + std::to_string(w));
            // rect() is in canvas units and must not change with the screen, unlike ScreenRect(),
            // which is in pixels and takes the scale.
            EXPECT_NEAR(widgets[i]->rect().width, kAnchorCases[i].expected.width, 0.01f) << kAnchorCases[i].name;
        }
    }
}

TEST_F(UiTest, ScreenEdgeAnchorsFollowTheScreen) {
    Canvas* canvas = MakeCanvas();
    GameObject* go = CreateUiObject(world, "Corner", canvas->transform());
    auto* rt = RectTransform::Of(go);
    // With anchors and pivot all at the bottom-right, the position is an inset from that corner:
    // 1280 - 20 - 100 = 1160 and 720 - 20 - 50 = 650.
    rt->anchorMin = rt->anchorMax = rt->pivot = {1, 1};
    rt->anchoredPosition = {-20, -20};
    rt->sizeDelta = {100, 50};
    ExpectRect(rt->ScreenRect(), {1160, 650, 100, 50}, "1280x720");
    Screen::SetSize(2340, 1080);
    const float s = canvas->scaleFactor();
    // The inset and the size both scale, but they are measured back from the real screen edge, so
    // the widget stays in its corner.
    ExpectRect(rt->ScreenRect(), {2340 - 120 * s, 1080 - 70 * s, 100 * s, 50 * s}, "2340x1080");
    ExpectRect(canvas->rectTransform()->ScreenRect(), {0, 0, 2340, 1080}, "canvas covers the screen");
}

TEST(CanvasScalerTest, ScaleFactorBlendsWidthAndHeightInLogSpace) {
    // The result is the width ratio to the power 1 - match times the height ratio to the power
    // match. For 2340x1080 the ratios are 1.828125 and 1.5, and their geometric mean is 1.65595.
    // Twice the width with half the height cancels to 1.0, where a plain average would give 1.25.
    // A zero reference width has no usable ratio and falls back to 1.
    struct Case {
        glm::vec2 screen, reference;
        float match, expected;
    } cases[] = {
        {{1280, 720}, {1280, 720}, 0.5f, 1.0f},       {{2340, 1080}, {1280, 720}, 0.5f, 1.65595f},
        {{2340, 1080}, {1280, 720}, 0.0f, 1.828125f}, {{2340, 1080}, {1280, 720}, 1.0f, 1.5f},
        {{640, 360}, {1280, 720}, 0.5f, 0.5f},        {{1280, 1440}, {1280, 720}, 0.5f, 1.41421f},
        {{2560, 360}, {1280, 720}, 0.5f, 1.0f},       {{1280, 720}, {0, 720}, 0.5f, 1.0f},
        {{2340, 1080}, {1280, 720}, 7.0f, 1.5f},  // match beyond 1 behaves as 1
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CanvasScaler::ScaleFor(c.screen, c.reference, c.match), c.expected, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST_F(UiTest, ConstantPixelSizeUsesItsOwnFactorAndNestedCanvasesInheritTheRoot) {
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 2;
    RectTransform* holder = Box("Holder", canvas->transform(), {10, 10}, {100, 100});
    // The nested canvas gets no scaler, so its factor of 2 has to come from the root. Inner then
    // starts at (10 + 5) * 2 = 30 and is 20 pixels wide.
    Canvas* nested = holder->gameObject()->AddComponent<Canvas>();
    RectTransform* inner = Box("Inner", holder, {5, 5}, {10, 10});
    EXPECT_FLOAT_EQ(nested->scaleFactor(), 2);
    EXPECT_FALSE(nested->isRootCanvas());
    EXPECT_EQ(nested->rootCanvas(), canvas);
    ExpectRect(inner->ScreenRect(), {30, 30, 20, 20}, "nested canvas lays out inside its parent");
    scaler->SetEnabled(false);
    ExpectRect(inner->ScreenRect(), {15, 15, 10, 10}, "without a scaler one unit is one pixel");
}

TEST_F(UiTest, OffsetsStretchAndSetSize) {
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = Box("Parent", canvas->transform(), {100, 50}, {400, 200});
    RectTransform* child = RectTransform::Of(CreateUiObject(world, "Child", parent));
    // The padding reads left, right, top, bottom: the width is 400 - 10 - 20 = 370 and the height
    // 200 - 30 - 40 = 130. Offsets run from the anchors towards positive x and y, so the right and
    // bottom margins come back negative.
    child->Stretch({10, 20, 30, 40});
    ExpectRect(child->ScreenRect(), {110, 80, 370, 130}, "stretched with padding");
    EXPECT_NEAR(child->offsetMin().x, 10, 1e-4f);
    EXPECT_NEAR(child->offsetMin().y, 30, 1e-4f);
    EXPECT_NEAR(child->offsetMax().x, -20, 1e-4f);
    EXPECT_NEAR(child->offsetMax().y, -40, 1e-4f);

    // Moving one corner keeps the other where it was.
    child->SetOffsetMin({0, 0});
    ExpectRect(child->ScreenRect(), {100, 50, 380, 160}, "top-left corner moved");
    // The anchors still span the whole parent here, so sizeDelta is not the size: 50 wide in a 400
    // wide parent needs a sizeDelta of -350. SetSize has to account for that.
    child->SetSize({50, 60});
    EXPECT_NEAR(child->rect().width, 50, 1e-3f);
    EXPECT_NEAR(child->rect().height, 60, 1e-3f);
}

TEST_F(UiTest, RotationAndScaleTurnTheRectAboutItsPivot) {
    Canvas* canvas = MakeCanvas();
    GameObject* go = CreateUiObject(world, "Bar", canvas->transform());
    auto* bar = RectTransform::Of(go);
    bar->sizeDelta = {200, 20};  // centred on the screen
    bar->SetLocalRotation(Transform::Euler({0, 0, 90}));
    ExpectRect(bar->ScreenRect(), {630, 260, 20, 200}, "a quarter turn stands the bar up");
    // This point is 80 below the centre, within the upright bar's half length of 100. The next one
    // is 80 to the right, which only the unturned bar would contain.
    EXPECT_TRUE(bar->Contains({640, 440}));
    EXPECT_FALSE(bar->Contains({720, 360}));
    // Counter-clockwise on screen: the rect's right end now points up.
    const auto corners = bar->GetWorldCorners();
    // Corners keep their identity through the rotation and are not sorted again afterwards. A
    // clockwise turn would put this one at y 460.
    EXPECT_NEAR(corners[1].y, 260, 0.01f);  // top-right corner of the unturned rect

    // The quaternion constructor takes w first, so this is the identity and undoes the quarter
    // turn before scaling is tested.
    bar->SetLocalRotation(glm::quat(1, 0, 0, 0));
    bar->SetLocalScale({2, 2, 1});
    RectTransform* child = Box("Child", bar, {0, 0}, {10, 10});
    ExpectRect(bar->ScreenRect(), {440, 340, 400, 40}, "scaled about the centre");
    ExpectRect(child->ScreenRect(), {440, 340, 20, 20}, "children scale with their parent");
    // A zero scale has no inverse that could map a screen point back into the rect, so even the
    // bar's own centre must count as outside.
    bar->SetLocalScale({0, 0, 1});
    EXPECT_FALSE(bar->Contains({640, 360})) << "a collapsed rect contains nothing";
}

TEST_F(UiTest, VerticalLayoutStacksActiveChildrenAndFitsItsContent) {
    Canvas* canvas = MakeCanvas();
    RectTransform* list = Box("List", canvas->transform(), {100, 100}, {300, 50});
    auto* group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->padding = {5, 5, 10, 10};
    group->spacing = 4;
    group->childControlWidth = true;
    RectTransform* rows[3];
    const float heights[3] = {20, 30, 40};
    // The 999 positions and the width of 50 are deliberately wrong for the list. They must have no
    // effect while the group is in charge, and must reappear once it is off.
    for (int i = 0; i < 3; ++i) rows[i] = Box("Row" + std::to_string(i), list, {999, 999}, {50, heights[i]});

    ExpectRect(rows[0]->ScreenRect(), {105, 110, 290, 20}, "first row");
    // The second row starts after the first plus the spacing, 110 + 20 + 4 = 134, and the third at
    // 134 + 30 + 4 = 168. The width is 300 less 5 on each side.
    ExpectRect(rows[1]->ScreenRect(), {105, 134, 290, 30}, "second row");
    ExpectRect(rows[2]->ScreenRect(), {105, 168, 290, 40}, "third row");

    // A pooled row that is hidden leaves no gap.
    rows[1]->gameObject()->SetActive(false);
    ExpectRect(rows[2]->ScreenRect(), {105, 134, 290, 40}, "third row moves up");

    group->fitToChildren = true;
    EXPECT_NEAR(list->rect().height, 10 + 20 + 4 + 40 + 10, 1e-3f);
    rows[1]->gameObject()->SetActive(true);
    EXPECT_NEAR(list->rect().height, 10 + 20 + 4 + 30 + 4 + 40 + 10, 1e-3f);

    group->SetEnabled(false);
    // Getting 100 + 999 and the width of 50 back means the group works out placements without
    // overwriting the children's own fields.
    ExpectRect(rows[0]->ScreenRect(), {1099, 1099, 50, 20}, "without the group children use their own anchors");
}

TEST_F(UiTest, HorizontalLayoutSharesWidthAndAlignsAcross) {
    Canvas* canvas = MakeCanvas();
    RectTransform* bar = Box("Bar", canvas->transform(), {0, 0}, {320, 100});
    auto* group = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10;
    group->childControlWidth = true;
    group->childAlignment = TextAnchor::MiddleCenter;
    // The width of 1 is a placeholder: with childControlWidth on, each child gets (320 - 10) / 2 =
    // 155. Heights remain their own and are centred, (100 - 40) / 2 = 30.
    RectTransform* a = Box("A", bar, {0, 0}, {1, 40});
    RectTransform* b = Box("B", bar, {0, 0}, {1, 60});
    ExpectRect(a->ScreenRect(), {0, 30, 155, 40}, "left half, centred vertically");
    ExpectRect(b->ScreenRect(), {165, 20, 155, 60}, "right half");

    // Now the children and the gap form a block of 50 + 10 + 70 = 130, which starts at (320 - 130)
    // / 2 = 95 and puts the second child at 155.
    group->childControlWidth = false;
    a->sizeDelta.x = 50;
    b->sizeDelta.x = 70;
    ExpectRect(a->ScreenRect(), {95, 30, 50, 40}, "own widths, centred as a block");
    ExpectRect(b->ScreenRect(), {155, 20, 70, 60}, "own widths, centred as a block");
}

}  // namespace engine::testing
