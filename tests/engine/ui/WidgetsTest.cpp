// Sliders, scroll lists, toggles and on-screen virtual buttons driven by a finger.
#include "UiFixture.h"

namespace engine::testing {
namespace {

// The slider has a 200 px track and a maximum of 100, so one unit is 2 px and a press at x gives
// (x - 100) / 2: 150 gives 25. The tests move a finger and read the result from the value, the
// fill, the handle and the recorded changes.
class SliderTest : public UiTest {
protected:
    SliderTest() {
        Canvas* canvas = MakeCanvas();
        // A 200x20 track from x=100 to x=300 at y=100..120.
        Image* bg = Panel("Slider", canvas->transform(), {100, 100}, {200, 20});
        // The slider sits on the background image, so a press on the bare track reaches it as well
        // as one on the handle.
        slider = bg->gameObject()->AddComponent<Slider>();
        RectTransform* fillArea = RectTransform::Of(CreateUiObject(world, "FillArea", bg->transform()));
        fillArea->Stretch();
        fill = RectTransform::Of(CreateUiObject(world, "Fill", fillArea));
        // With no size of its own, the fill shows only the width the slider gives it: 50 px at
        // value 25.
        fill->sizeDelta = {0, 0};
        fill->gameObject()->AddComponent<Image>();
        RectTransform* handleArea = RectTransform::Of(CreateUiObject(world, "HandleArea", bg->transform()));
        handleArea->Stretch();
        handle = RectTransform::Of(CreateUiObject(world, "Handle", handleArea));
        // The handle area covers the whole track without an inset, so the handle's centre runs
        // from x=100 to x=300 and the handle overhangs either end by 10 px.
        handle->sizeDelta = {20, 0};
        handle->gameObject()->AddComponent<Image>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        // Set before the subscription below, so the set-up leaves changes empty; the
        // non-interactable test relies on that.
        slider->SetMaxValue(100);
        slider->onValueChanged.Subscribe([this](float v) { changes.push_back(v); });
    }
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    // The notified values in order; SetValueWithoutNotify adds none.
    std::vector<float> changes;
};

// The view covers y 100..400 on screen and holds ten rows of 100, so the content has 1000 - 300 =
// 700 px of travel. Going down the list moves the content up: y() runs from 0 at the top to -700
// at the end.
class ScrollTest : public UiTest {
protected:
    ScrollTest() {
        Canvas* canvas = MakeCanvas();
        view = Box("View", canvas->transform(), {100, 100}, {200, 300});
        view->gameObject()->AddComponent<Image>();
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        // Without inertia the list stays where the finger leaves it, so a position can be checked
        // right after a drag.
        scroll->inertia = false;
        // Created with no height: the layout group grows it to the sum of its active rows.
        content = Box("Content", view, {0, 0}, {200, 0});
        auto* list = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        list->fitToChildren = true;
        // The rows are created 0 wide and get their width from the group.
        list->childControlWidth = true;
        for (int i = 0; i < 10; ++i) rows.push_back(Box("Row" + std::to_string(i), content, {0, 0}, {0, 100}));
        scroll->content = content;
        events->dragThreshold = 1;  // the list follows from the first pixel
    }
    // Moves the content by dy; a negative dy goes down the list. The first 2 px only pass the
    // threshold, and the distance counts from where they end: DragBy(-150) takes the finger
    // through 250, 248 and 98 and moves the content by -150.
    void DragBy(float dy, glm::vec2 at = {200, 250}) {
        // The list starts following once the finger has moved the threshold (2 px here).
        const glm::vec2 start = at + glm::vec2(0, dy > 0 ? 2 : -2);
        Down(at);
        MoveTo(start);
        MoveTo(start + glm::vec2(0, dy));
        Up(start + glm::vec2(0, dy));
    }
    float y() const { return content->anchoredPosition.y; }

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<RectTransform*> rows;
};

}  // namespace

TEST_F(SliderTest, PressingTheTrackJumpsAndDraggingTheHandleKeepsTheGrip) {
    Tap({150, 110});
    EXPECT_FLOAT_EQ(slider->value(), 25);
    EXPECT_NEAR(fill->ScreenRect().width, 50, 1e-3f) << "the fill grows to the value";
    EXPECT_NEAR(handle->ScreenCenter().x, 150, 1e-3f) << "the handle sits on the value";

    // The tap left the handle centred on 150, so this drag grips it without an offset: (250 - 100)
    // / 2 = 75. The 30 px downwards do not count on a horizontal slider.
    Drag({150, 110}, {250, 140});
    EXPECT_FLOAT_EQ(slider->value(), 75);

    // Grabbed 5 px right of the handle's centre: the handle keeps that offset under the finger.
    Drag({255, 110}, {205, 110});
    // The handle was centred on 250 and gripped at 255. The finger ends at 205, which puts the
    // centre at 200, and (200 - 100) / 2 = 50; a jump to the finger would give 52.5.
    EXPECT_FLOAT_EQ(slider->value(), 50);

    Drag({200, 110}, {900, 110});
    EXPECT_FLOAT_EQ(slider->value(), 100) << "dragging past the end stops at the maximum";
    EXPECT_EQ(changes.back(), 100);
}

TEST_F(SliderTest, ValueStaysInRangeAndWholeWhenAsked) {
    slider->SetValue(60);
    changes.clear();
    // The stored 60 no longer fits, so lowering the maximum pulls the value down to 40 and reports
    // it once, like any other change.
    slider->SetMaxValue(40);  // the blackjack bet slider shrinks to the money left
    EXPECT_FLOAT_EQ(slider->value(), 40);
    EXPECT_EQ(changes, (std::vector<float>{40}));
    slider->SetValue(-5);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    // NaN compares false with every number, so a plain range clamp can let it through; the value
    // has to stay a real number.
    slider->SetValue(NAN);
    EXPECT_FLOAT_EQ(slider->value(), 0);
    slider->SetWholeNumbers(true);
    slider->SetValue(12.6f);
    EXPECT_FLOAT_EQ(slider->value(), 13);
    changes.clear();
    // 13.2 rounds to the 13 already held, so whether the value changed is decided after rounding,
    // not on the raw input.
    slider->SetValue(13.2f);
    EXPECT_TRUE(changes.empty()) << "no notification when the value does not change";
    slider->SetValueWithoutNotify(20);
    EXPECT_TRUE(changes.empty());
    // The silent set still took effect: 20 of the new maximum 40 is one half.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.5f);
}

TEST_F(SliderTest, FollowsTheFingerWithoutWaitingForTheDragThreshold) {
    slider->SetWholeNumbers(true);
    Down({150, 110});
    // The press jumps to 25 and the finger then moves only 6 px, worth 3 units. A slider that
    // waited for the threshold would still show 25.
    MoveTo({156, 110});
    EXPECT_FLOAT_EQ(slider->value(), 28);
    Up({156, 110});
}

TEST_F(SliderTest, NotInteractableIgnoresTheFinger) {
    slider->interactable = false;
    Tap({250, 110});
    // At value 0 the handle is centred on x=100, so this drag starts on the handle, while the tap
    // above tries the bare track.
    Drag({100, 110}, {300, 110});
    EXPECT_FLOAT_EQ(slider->value(), 0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(SliderTest, DirectionDecidesWhichEndIsTheMinimum) {
    slider->rectTransform()->sizeDelta = {200, 200};  // a square track from (100,100) to (300,300)
    const struct {
        Slider::Direction direction;
        float expected;
    } cases[] = {
        {Slider::Direction::LeftToRight, 25},
        {Slider::Direction::RightToLeft, 75},
        {Slider::Direction::TopToBottom, 25},
        {Slider::Direction::BottomToTop, 75},
    };
    slider->handleRect = nullptr;  // press anywhere: jump
    for (auto c : cases) {
        slider->direction = c.direction;
        // 50 is neither of the expected results, so a tap that does nothing fails in every
        // direction.
        slider->SetValue(50);
        // The point is a quarter of the way in from the left and from the top, as y grows
        // downwards. Directions that start there read 25, the opposite ones 100 - 25 = 75.
        Tap({150, 150});
        EXPECT_FLOAT_EQ(slider->value(), c.expected) << static_cast<int>(c.direction);
    }
}

TEST_F(ScrollTest, DraggingMovesTheContentWithinTheViewport) {
    EXPECT_NEAR(content->rect().height, 1000, 1e-3f) << "the content fits its ten rows";
    DragBy(-150);
    EXPECT_NEAR(y(), -150, 1e-3f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 150.0f / 700.0f, 1e-4f);
    // Without the limit this would end at -150 + 400 = 250.
    DragBy(400);
    EXPECT_NEAR(y(), 0, 1e-3f) << "cannot be pulled below its start";
    DragBy(-250);
    DragBy(-250);
    // Three drags of 250 ask for 750, which is 50 more than the travel there is.
    DragBy(-250);
    EXPECT_NEAR(y(), -700, 1e-3f) << "cannot be pushed past its end";
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-4f);

    // Hiding pooled rows shortens the content; the list settles back inside.
    for (int i = 2; i < 10; ++i) rows[static_cast<std::size_t>(i)]->gameObject()->SetActive(false);
    // The two rows left are 200 px tall in a 300 px view, so no travel remains. The frame gives
    // the layout and the list the chance to react before y() is read.
    Frame();
    EXPECT_NEAR(y(), 0, 1e-3f);
    DragBy(-100);
    EXPECT_NEAR(y(), 0, 1e-3f) << "content shorter than the view rests at the top";
}

TEST_F(ScrollTest, NormalizedPositionWheelAndAxes) {
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(y(), -350, 1e-3f);
    // The wheel acts on what lies under the pointer, so the pointer is first put over the list.
    Input::InjectPointerMove(0, {200, 250});
    Input::InjectWheel(-1);  // towards the user: further down the list
    Frame();
    EXPECT_NEAR(y(), -350 - scroll->scrollSensitivity, 1e-3f);
    // Climbs by 100 times the sensitivity, which reaches the top only if scrollSensitivity is at
    // least 350 / 99, about 3.54; the limit at 0 drops the rest.
    Input::InjectWheel(100);
    Frame();
    EXPECT_NEAR(y(), 0, 1e-3f);

    // Wheel over something else does nothing to the list.
    Input::InjectPointerMove(0, {900, 600});
    // At the top only a downward turn could show a movement; an upward one would be held at 0
    // anyway.
    Input::InjectWheel(-1);
    Frame();
    EXPECT_NEAR(y(), 0, 1e-3f);

    scroll->vertical = false;
    DragBy(-200);
    EXPECT_NEAR(y(), 0, 1e-3f) << "a locked axis does not move";
}

TEST_F(ScrollTest, RowsOnTheListStillClickAndTheGameCanJumpBackToTheTop) {
    int clicks = 0;
    rows[1]->gameObject()->AddComponent<Image>();
    rows[1]->gameObject()->AddComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
    Tap({200, 250});  // row 1 spans y 200..300 on screen
    EXPECT_EQ(clicks, 1);
    // The drag starts on row 1's button, so the unchanged count also shows that a drag is no
    // click. Afterwards row 4 lies under y=250, and it has nothing to click.
    DragBy(-300);
    Tap({200, 250});
    EXPECT_EQ(clicks, 1) << "row 1 has scrolled out of view and the mask hides it";
    content->anchoredPosition.y = 0;  // what the catalogue does to show the top
    // With inertia on, speed left from a flick would carry the content away from the place just
    // set, so position and velocity are reset together.
    scroll->velocity = glm::vec2(0);
    Frame();
    EXPECT_NEAR(y(), 0, 1e-3f);
    Tap({200, 250});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ScrollTest, InertiaCoastsAfterAFlickAndStopsAtTheEnd) {
    scroll->inertia = true;
    Down({200, 350});
    // Five steps of 20 px upwards give the list its speed, heading for the end of the content.
    for (int i = 1; i <= 5; ++i) MoveTo({200, 350 - 20.0f * i});
    Up({200, 250});
    const float released = y();
    Frame(10);
    EXPECT_LT(y(), released - 1) << "keeps moving after the finger lifts";
    // 600 frames are 10 s. The speed has to become exactly 0, not just small, or the list would go
    // on creeping and the exact comparison of y() below would fail. Slowing down before -700 and
    // stopping at it both satisfy the checks.
    Frame(600);
    EXPECT_EQ(scroll->velocity, glm::vec2(0));
    EXPECT_GE(y(), -700 - 1e-3f);
    const float rest = y();
    Frame(10);
    EXPECT_EQ(y(), rest);

    // A press stops a coasting list under the finger.
    scroll->SetNormalizedPosition({0, 0});
    Down({200, 350});
    for (int i = 1; i <= 5; ++i) MoveTo({200, 350 - 30.0f * i});
    Up({200, 200});
    // Two frames of coasting, so that the press meets a moving list.
    Frame(2);
    Down({200, 300});
    const float caught = y();
    // The finger stays down and still, so any speed left over would show as a change of y().
    Frame(5);
    EXPECT_EQ(y(), caught);
    Up({200, 300});
}

TEST_F(ScrollTest, ADragMovesTheSameCanvasDistanceOnALargerScreen) {
    Screen::SetSize(2340, 1080);
    // Multiplying by s turns canvas units into screen pixels, so the finger follows the same
    // canvas path at this screen size.
    const float s = view->scaleFactor();
    Down({200 * s, 250 * s});
    MoveTo({200 * s, 248 * s});
    MoveTo({200 * s, 150 * s});
    Up({200 * s, 150 * s});
    // 248 - 150 = 98 canvas units, as the step from 250 to 248 only starts the drag. Movement
    // taken in raw pixels would give 98 * s.
    EXPECT_NEAR(y(), -98, 1e-2f);
}

TEST_F(UiTest, ToggleFlipsOnClickAndShowsItsMark) {
    Canvas* canvas = MakeCanvas();
    Image* box = Panel("Sound", canvas->transform(), {0, 0}, {50, 50});
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    Image* mark = Panel("Check", box->transform(), {5, 5}, {40, 40});
    toggle->graphic = mark;
    std::vector<bool> seen;
    toggle->onValueChanged.Subscribe([&](bool on) { seen.push_back(on); });
    // Fixes the starting state without leaving an entry in seen.
    toggle->SetIsOnWithoutNotify(false);
    Tap({25, 25});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->enabled());
    // The mark now shows and covers 5..45, so this tap falls on the child and still has to flip
    // the toggle.
    Tap({25, 25});
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(mark->enabled());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    toggle->interactable = false;
    Tap({25, 25});
    EXPECT_FALSE(toggle->isOn());
    toggle->SetIsOnWithoutNotify(true);
    // Neither the tap on the disabled toggle nor the silent set was reported, yet the mark follows
    // the state.
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(mark->enabled());
}

TEST_F(UiTest, ToggleGroupKeepsOneOn) {
    Canvas* canvas = MakeCanvas();
    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        Image* img = Panel("T" + std::to_string(i), canvas->transform(), {i * 100.0f, 0}, {50, 50});
        Toggle* t = img->gameObject()->AddComponent<Toggle>();
        t->SetGroup(group);
        // The index is captured by value because the loop changes it, and the log by reference
        // because the three toggles share it.
        t->onValueChanged.Subscribe([&seen, i](bool on) { seen.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    toggles[0]->SetIsOn(true);
    Tap({125, 25});
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    Tap({125, 25});
    EXPECT_TRUE(toggles[1]->isOn()) << "the only toggle on stays on";
    // The shared log proves the order: the old toggle reports off before the new one reports on,
    // and the second tap on toggle 1 adds nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"0+", "0-", "1+"}));
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[1]}));

    group->allowSwitchOff = true;
    Tap({125, 25});
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiTest, VirtualButtonsReportHeldStateAcrossFrames) {
    Canvas* canvas = MakeCanvas();
    // No buttonName is set here, so the button answers to its object's name.
    VirtualButton* left =
        Panel("LeftString", canvas->transform(), {0, 600}, {100, 100})->gameObject()->AddComponent<VirtualButton>();
    Panel("MiddleString", canvas->transform(), {200, 600}, {100, 100})->gameObject()->AddComponent<VirtualButton>();
    VirtualButton* right =
        Panel("RightPad", canvas->transform(), {400, 600}, {100, 100})->gameObject()->AddComponent<VirtualButton>();
    right->buttonName = "RightString";
    int downs = 0, ups = 0;
    left->onDown.Subscribe([&] { ++downs; });
    left->onUp.Subscribe([&] { ++ups; });

    // The last argument is the finger's id; the later MoveTo and Up must pass the same id to act
    // on this hold.
    Down({50, 650}, 1);
    EXPECT_TRUE(VirtualButton::GetButton("LeftString"));
    EXPECT_TRUE(VirtualButton::GetButtonDown("LeftString"));
    Time::SetTimeScale(3);  // the speed-up does not stretch a hold
    // 30 frames of 1/60 s are 0.5 s; counted in scaled time the hold would read 1.5.
    Frame(30);
    EXPECT_TRUE(VirtualButton::GetButton("LeftString"));
    EXPECT_FALSE(VirtualButton::GetButtonDown("LeftString")) << "the down edge lasts one frame";
    EXPECT_NEAR(left->heldDuration(), 0.5f, 1e-3f);
    Time::SetTimeScale(1);

    // A second finger holds another string at the same time.
    Down({450, 650}, 2);
    EXPECT_TRUE(VirtualButton::GetButton("RightString"));
    EXPECT_TRUE(VirtualButton::GetButton("LeftString"));
    EXPECT_FALSE(VirtualButton::GetButton("MiddleString"));
    EXPECT_FALSE(VirtualButton::GetButton("RightPad")) << "a button answers to its buttonName";

    // Sliding off and lifting elsewhere still lets go.
    MoveTo({700, 300}, 1);
    EXPECT_TRUE(VirtualButton::GetButton("LeftString"));
    Up({700, 300}, 1);
    EXPECT_FALSE(VirtualButton::GetButton("LeftString"));
    EXPECT_TRUE(VirtualButton::GetButtonUp("LeftString"));
    EXPECT_EQ(left->heldDuration(), 0);
    Frame();
    EXPECT_FALSE(VirtualButton::GetButtonUp("LeftString"));
    EXPECT_TRUE(VirtualButton::GetButton("RightString"));
    // Counted over the whole hold: neither sliding off nor the second finger added an event to the
    // left button.
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);

    // Hiding a held button releases it.
    right->gameObject()->SetActive(false);
    // No frame runs in between, so hiding has to release at once. Finger 2 is still down and is
    // lifted only afterwards.
    EXPECT_FALSE(right->isHeld());
    Up({450, 650}, 2);
    EXPECT_FALSE(VirtualButton::GetButton("NoSuchButton"));
}

TEST_F(UiTest, VirtualButtonInANonInteractableGroupDoesNotHold) {
    Canvas* canvas = MakeCanvas();
    Image* pad = Panel("Pad", canvas->transform(), {0, 0}, {100, 100});
    auto* vb = pad->gameObject()->AddComponent<VirtualButton>();
    auto* group = pad->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Down({50, 50});
    EXPECT_FALSE(vb->isHeld());
    // The finger lifts before the group is enabled, so the hold checked below can only come from a
    // new press.
    Up({50, 50});
    group->interactable = true;
    Down({50, 50});
    EXPECT_TRUE(VirtualButton::GetButton("Pad"));
    Up({50, 50});
}

}  // namespace engine::testing
