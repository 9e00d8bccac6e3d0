// Pointer routing: which widget a finger reaches, clicks against drags, groups, hover tint, and
// the reasons a tool gets when a widget cannot be pressed.
#include "UiFixture.h"

namespace engine::testing {
namespace {

// Writes every event it receives as "<object>:<event>".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { Write("down"); }
    void OnPointerUp(PointerEventData&) override { Write("up"); }
    void OnPointerClick(PointerEventData& d) override { Write("click" + std::to_string(d.clickCount)); }
    void OnBeginDrag(PointerEventData& d) override {
        Write("begin");
        pressedOnBegin = d.pointerPress.Get();
    }
    void OnDrag(PointerEventData&) override { Write("drag"); }
    void OnEndDrag(PointerEventData&) override { Write("end"); }
    void OnDrop(PointerEventData& d) override {
        Write("drop<-" + (d.pointerDrag ? d.pointerDrag->name : std::string("?")));
    }
    GameObject* pressedOnBegin = nullptr;

private:
    void Write(const std::string& e) { log_->push_back(gameObject()->name + ":" + e); }
    std::vector<std::string>* log_;
};

using Log_ = std::vector<std::string>;

}  // namespace

TEST_F(UiTest, TopmostSiblingAndHigherCanvasWin) {
    Canvas* low = MakeCanvas("Low", 0);
    int a = 0, b = 0, c = 0;
    MakeButton("A", low->transform(), {100, 100}, {100, 100}, &a);
    Button* bb = MakeButton("B", low->transform(), {150, 150}, {100, 100}, &b);
    // A covers 100 to 200 and B 150 to 250 on both axes, so this point lies in both.
    Tap({175, 175});
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1) << "the later sibling draws on top and takes the press";

    // First in the sibling order means drawn first, so B is now underneath and A takes the same
    // press.
    bb->transform()->SetAsFirstSibling();
    Tap({175, 175});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);

    // A canvas with a higher order is above, even though it was built later and its button earlier.
    Canvas* high = MakeCanvas("High", 5);
    MakeButton("C", high->transform(), {160, 160}, {20, 20}, &c);
    Tap({170, 170});
    EXPECT_EQ(c, 1);
    // The sum was already 2 from the taps before, so this shows that neither A nor B got the press
    // that C took.
    EXPECT_EQ(a + b, 2);
    // The order is read anew for the next press: at -5 the canvas falls below the other one, and A
    // is on top again.
    high->sortingOrder = -5;
    Tap({170, 170});
    EXPECT_EQ(c, 1);
    EXPECT_EQ(a, 2);

    // All three buttons contain this point. The list runs from top to bottom, so its first entry
    // is also what WidgetAt returns.
    const auto hits = events->RaycastAll({170, 170});
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.gameObject->name);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(events->WidgetAt({170, 170})->name, "A");
    EXPECT_EQ(events->WidgetAt({5, 5}), nullptr);
}

TEST_F(UiTest, GroupsEitherLetThePointerThroughOrStopTheButton) {
    Canvas* canvas = MakeCanvas();
    int below = 0, onTop = 0;
    MakeButton("Below", canvas->transform(), {100, 100}, {200, 200}, &below);
    Button* top = MakeButton("Top", canvas->transform(), {100, 100}, {200, 200}, &onTop);
    auto* group = top->gameObject()->AddComponent<CanvasGroup>();

    // Both buttons fill the same rectangle, so the two counters show where a press went: to the
    // top one, through it to the one below, or nowhere.
    struct Step {
        bool blocks, interactable;
        int belowClicks, topClicks;
    } steps[] = {
        {true, true, 0, 1},    // plain: the top button takes it
        {false, true, 1, 0},   // blocksRaycasts off: the press goes through to what is below
        {true, false, 0, 0},   // interactable off: hit, blocks, but does not fire
        {false, false, 1, 0},  // both off: through again
    };
    for (const Step& s : steps) {
        group->blocksRaycasts = s.blocks;
        group->interactable = s.interactable;
        below = onTop = 0;
        Tap({200, 200});
        EXPECT_EQ(below, s.belowClicks) << "blocks " << s.blocks << " interactable " << s.interactable;
        EXPECT_EQ(onTop, s.topClicks) << "blocks " << s.blocks << " interactable " << s.interactable;
    }

    // Flags of nested groups AND together; a group that ignores its parents starts afresh.
    group->blocksRaycasts = true;
    group->interactable = true;
    GameObject* holder = CreateUiObject(world, "Holder", canvas->transform());
    // The holder fills the canvas and SetParent keeps the local layout, so the top button stays
    // where it was and the same tap position still hits it.
    RectTransform::Of(holder)->Stretch();
    top->transform()->SetParent(holder->transform(), false);
    auto* outer = holder->AddComponent<CanvasGroup>();
    outer->interactable = false;
    onTop = 0;
    Tap({200, 200});
    EXPECT_EQ(onTop, 0);
    EXPECT_FALSE(top->IsInteractable());
    // The group's own flags are both on, and with its parents ignored the holder's interactable =
    // false no longer reaches the button.
    group->ignoreParentGroups = true;
    Tap({200, 200});
    EXPECT_EQ(onTop, 1);
}

TEST_F(UiTest, WhatBlocksAPressAndWhatDoesNot) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    Button* button = MakeButton("Button", canvas->transform(), {100, 100}, {100, 100}, &clicks);
    // The label is a child of the button and has no handler, so a press on it climbs to the
    // parent. The cover below is a sibling instead, and climbing from it never meets the button.
    Text* label = Box("Label", button->transform(), {10, 10}, {80, 80})->gameObject()->AddComponent<Text>();
    label->text = "OK";
    Tap({150, 150});
    EXPECT_EQ(clicks, 1) << "a label on the button passes the press to the button";

    Image* cover = Panel("Cover", canvas->transform(), {0, 0}, {1280, 720});
    Tap({150, 150});
    EXPECT_EQ(clicks, 1) << "a full-screen picture without a handler still takes the press";
    EXPECT_TRUE(events->IsPointerOverUI(0));

    cover->raycastTarget = false;
    Tap({150, 150});
    EXPECT_EQ(clicks, 2);

    cover->raycastTarget = true;
    cover->gameObject()->SetActive(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 3) << "inactive objects are not hit";

    cover->gameObject()->SetActive(true);
    // Here the object stays active and only its Image is off, unlike the step before, where the
    // whole object was inactive.
    cover->SetEnabled(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 4) << "a switched-off graphic is not hit";

    // The cover's graphic is still off and the label goes inactive with its parent, so nothing is
    // left under the pointer.
    button->gameObject()->SetActive(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 4);
    EXPECT_FALSE(events->IsPointerOverUI(0));
    EXPECT_FALSE(events->IsPointerOverUI(-1));
}

TEST_F(UiTest, PressUpAndClickGoToThePressedObjectOnly) {
    Canvas* canvas = MakeCanvas();
    Log_ log;
    Image* a = Panel("A", canvas->transform(), {0, 0}, {100, 100});
    a->gameObject()->AddComponent<Recorder>(&log);
    Image* b = Panel("B", canvas->transform(), {200, 0}, {100, 100});
    b->gameObject()->AddComponent<Recorder>(&log);

    Tap({50, 50});
    EXPECT_EQ(log, (Log_{"A:down", "A:up", "A:click1"}));
    log.clear();

    // Released over another widget: up goes to the pressed one, nobody clicks.
    Down({50, 50});
    // The pointer moves and lifts within one frame, yet the drag must still begin before the
    // release is handled. B hears of the drop before A hears of the end, and B gets neither an up
    // nor a click.
    Input::InjectPointerUp(0, {250, 50});
    Frame();
    EXPECT_EQ(log, (Log_{"A:down", "A:begin", "A:drag", "A:up", "B:drop<-A", "A:end"}));
    log.clear();

    // Two quick clicks count as a double click, also when the finger was gone in between; a slow
    // one starts over.
    Frame(30);
    Tap({50, 50});
    Frame(6);
    Tap({50, 50});
    Frame(30);
    Tap({50, 50});
    EXPECT_EQ(log, (Log_{"A:down", "A:up", "A:click1", "A:down", "A:up", "A:click2", "A:down", "A:up", "A:click1"}));
}

TEST_F(UiTest, MovingPastTheThresholdTurnsAPressIntoADragOfTheList) {
    Canvas* canvas = MakeCanvas();
    RectTransform* view = Box("View", canvas->transform(), {100, 100}, {200, 300});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Box("Content", view, {0, 0}, {200, 1000});
    scroll->content = content;
    // Without inertia the list stops at the release, so its final offset can be checked exactly.
    scroll->inertia = false;
    int clicks = 0;
    MakeButton("Row", content, {0, 0}, {200, 100}, &clicks);

    // Both distances lie below the default threshold; the 12 pixels used further down lie above
    // it.
    for (float moved : {0.0f, 9.0f}) {
        Down({200, 150});
        MoveTo({200, 150 - moved});
        Up({200, 150 - moved});
    }
    EXPECT_EQ(clicks, 2) << "small movements still click";
    EXPECT_EQ(content->anchoredPosition.y, 0) << "and do not scroll";

    Down({200, 150});
    MoveTo({200, 138});
    EXPECT_TRUE(events->pointerData(0)->dragging);
    EXPECT_EQ(events->pointerData(0)->pointerPress.Get(), nullptr) << "the row let go when the list took over";
    // The drag began at y = 138, so the list moves by 100 - 138 = -38 and not by the whole 50
    // since the press.
    MoveTo({200, 100});
    Up({200, 100});
    EXPECT_EQ(clicks, 2) << "a drag is not a click";
    // The list follows from where the drag began, so it does not jump by the threshold.
    EXPECT_NEAR(content->anchoredPosition.y, -38, 1e-3f);

    // The threshold is in pixels and can be changed.
    events->dragThreshold = 40;
    Down({200, 150});
    // The 30 pixels would have started a drag before; under a threshold of 40 they are still a
    // click.
    MoveTo({200, 120});
    Up({200, 120});
    EXPECT_EQ(clicks, 3);
}

TEST_F(UiTest, ButtonWithoutAListStillClicksAfterMovingOnIt) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    MakeButton("Big", canvas->transform(), {0, 0}, {400, 400}, &clicks);
    // Nothing here handles drags, neither the button nor a parent, so the press stays with the
    // button however far the pointer goes, and only the place of release decides. (300, 300) is
    // inside the 400 by 400 area, (600, 600) is not.
    Drag({50, 50}, {300, 300});
    EXPECT_EQ(clicks, 1);
    Drag({50, 50}, {600, 600});
    EXPECT_EQ(clicks, 1) << "released outside: no click";
}

TEST_F(UiTest, ButtonTintFollowsHoverPressAndInteractable) {
    Canvas* canvas = MakeCanvas();
    Button* button = MakeButton("Tinted", canvas->transform(), {0, 0}, {100, 100}, nullptr);
    auto* image = button->GetComponent<Image>();
    Frame();
    EXPECT_EQ(button->currentState(), Selectable::State::Normal);
    EXPECT_EQ(image->tintColor, button->colors.normalColor);

    MoveTo({50, 50});
    EXPECT_EQ(button->currentState(), Selectable::State::Highlighted);
    EXPECT_EQ(image->tintColor, button->colors.highlightedColor);
    Down({50, 50});
    EXPECT_EQ(image->tintColor, button->colors.pressedColor);
    Up({50, 50});
    // The pointer is still over the button after the release, so it returns to the highlighted
    // colour and not to the normal one.
    EXPECT_EQ(image->tintColor, button->colors.highlightedColor);
    MoveTo({500, 500});
    EXPECT_EQ(image->tintColor, button->colors.normalColor);

    button->interactable = false;
    Frame();
    EXPECT_EQ(image->tintColor, button->colors.disabledColor);
    EXPECT_EQ(image->color, Colors::White) << "the tint never overwrites the colour the game set";
}

TEST_F(UiTest, AHandlerThatDestroysItsObjectIsSafe) {
    Canvas* canvas = MakeCanvas();
    // A dialog's close button: the dialog goes at the end of the frame.
    Button* close = MakeButton("Close", canvas->transform(), {0, 0}, {100, 100}, nullptr);
    // Destroy only marks the object, so the button still exists while its own click is being
    // handled. By the time Tap returns the frame has ended and it is gone.
    close->onClick.Subscribe([&] { world.Destroy(close->gameObject()); });
    Tap({50, 50});
    EXPECT_EQ(world.Find("Close"), nullptr);

    // A handler that removes its object at once: the next handler on it is not called.
    class Vanish : public Component, public IPointerClickHandler {
    public:
        // The object that owns this component is removed inside the call, so nothing that uses the
        // component may follow it.
        void OnPointerClick(PointerEventData&) override { World::Current()->DestroyImmediate(gameObject()); }
    };
    Log_ log;
    Image* card = Panel("Card", canvas->transform(), {0, 0}, {100, 100});
    // The order of the two components matters: Vanish is added first and so gets the click first.
    // With the recorder in front, its click would be logged.
    card->gameObject()->AddComponent<Vanish>();
    card->gameObject()->AddComponent<Recorder>(&log);
    Tap({50, 50});
    EXPECT_EQ(world.Find("Card"), nullptr);
    EXPECT_EQ(log, (Log_{"Card:down", "Card:up"})) << "the recorder is gone before its click";
    // Taps the empty place once more, to see that the event system does not go back to the removed
    // card.
    Tap({50, 50});
}

TEST_F(UiTest, APointerThatVanishesMidPressReleasesWithoutAClick) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    Button* b = MakeButton("Held", canvas->transform(), {0, 0}, {100, 100}, &clicks);
    Down({50, 50});
    EXPECT_TRUE(b->isPointerDown());
    // The pointer disappears without an up event. The next frame has to notice that and let go of
    // the button, without treating it as a release that clicks.
    Input::Reset();
    Frame();
    EXPECT_FALSE(b->isPointerDown());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(events->pointerData(0), nullptr);
}

TEST_F(UiTest, WhyNotPressableNamesTheReason) {
    Canvas* canvas = MakeCanvas();
    Button* ok = MakeButton("Ok", canvas->transform(), {100, 100}, {100, 50}, nullptr);
    Button* off = MakeButton("Off", canvas->transform(), {300, 100}, {100, 50}, nullptr);
    off->interactable = false;
    Button* grouped = MakeButton("Grouped", canvas->transform(), {500, 100}, {100, 50}, nullptr);
    grouped->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    Button* passThrough = MakeButton("PassThrough", canvas->transform(), {700, 100}, {100, 50}, nullptr);
    // The pointer can never land on this button, but the reason reported is "not interactable",
    // not "covered".
    passThrough->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Button* hidden = MakeButton("Hidden", canvas->transform(), {900, 100}, {100, 50}, nullptr);
    hidden->gameObject()->SetActive(false);
    Button* under = MakeButton("Under", canvas->transform(), {100, 300}, {100, 50}, nullptr);
    // Spans 50 to 350 by 250 to 450 and comes later in the sibling order, so it hides the whole of
    // Under, including its centre.
    Panel("Dialog", canvas->transform(), {50, 250}, {300, 200});
    Image* picture = Panel("Picture", canvas->transform(), {500, 300}, {50, 50});
    // Starts at x = 1400, to the right of a 1280 wide screen.
    Button* offScreen = MakeButton("OffScreen", canvas->transform(), {1400, 100}, {100, 50}, nullptr);
    RectTransform* viewport = Box("Viewport", canvas->transform(), {700, 300}, {100, 100});
    viewport->gameObject()->AddComponent<RectMask2D>();
    // The viewport shows 100 units of height. This row starts at 150 and is clipped away, while
    // the next one spans 20 to 70 and is fully visible.
    Button* scrolledAway = MakeButton("ScrolledAway", viewport, {0, 150}, {100, 50}, nullptr);
    Button* inView = MakeButton("InView", viewport, {0, 20}, {100, 50}, nullptr);

    // An empty reason means that the widget can be pressed. Being off the screen or clipped by a
    // mask counts as "covered", a picture without a handler as "not interactable", and a null
    // widget as "inactive".
    const struct {
        const GameObject* widget;
        const char* reason;
    } cases[] = {
        {ok->gameObject(), ""},
        {inView->gameObject(), ""},
        {off->gameObject(), "not interactable"},
        {grouped->gameObject(), "not interactable"},
        {passThrough->gameObject(), "not interactable"},
        {hidden->gameObject(), "inactive"},
        {under->gameObject(), "covered"},
        {picture->gameObject(), "not interactable"},
        {offScreen->gameObject(), "covered"},
        {scrolledAway->gameObject(), "covered"},
        {nullptr, "inactive"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(events->WhyNotPressable(c.widget), c.reason) << (c.widget ? c.widget->name : "null");

    // What the automation console does for "press": down and up at the centre.
    int clicks = 0;
    ok->onClick.Subscribe([&] { ++clicks; });
    const auto at = EventSystem::PressPoint(ok->gameObject());
    // An ASSERT because the value is dereferenced next. The point is the centre of the button: 100
    // + 100 / 2 and 100 + 50 / 2.
    ASSERT_TRUE(at);
    EXPECT_EQ(*at, glm::vec2(150, 125));
    Tap(*at);
    EXPECT_EQ(clicks, 1);

    // At another screen size the same answers hold.
    Screen::SetSize(2340, 1080);
    EXPECT_EQ(events->WhyNotPressable(ok->gameObject()), "");
    EXPECT_EQ(events->WhyNotPressable(under->gameObject()), "covered");
}

TEST_F(UiTest, ClippedRowsAreNotHit) {
    Canvas* canvas = MakeCanvas();
    RectTransform* viewport = Box("Viewport", canvas->transform(), {0, 0}, {100, 100});
    auto* mask = viewport->gameObject()->AddComponent<RectMask2D>();
    int clicks = 0;
    // The row spans 80 to 130 while the mask ends at 100. The tap at y = 90 hits the visible part;
    // the one at 110 is inside the row but clipped, until the mask is switched off.
    MakeButton("Row", viewport, {0, 80}, {100, 50}, &clicks);
    Tap({50, 90});
    Tap({50, 110});
    EXPECT_EQ(clicks, 1) << "only the visible part of the row takes presses";
    mask->SetEnabled(false);
    Tap({50, 110});
    EXPECT_EQ(clicks, 2);
}

}  // namespace engine::testing
