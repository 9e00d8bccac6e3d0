// Gestures from raw pointers: clicks with double-click and long-tap flags, long-press progress,
// finger down and up, drags, pinches, and pointers that start over the interface.
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "engine/ui/Ui.h"

using namespace engine;
using hwtest::Finger;
using hwtest::Reports;

namespace {
// Input is state shared by the whole process, so it is reset before and after each test, while the
// world, controller and reports are new each time. The counts in reports add up over one test.
class TouchInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        w.AddSystem<InputSystem>();
        controller = w.CreateObject("Main Camera")->AddComponent<TouchInputController>();
        // With a press of one second, the progress value equals the seconds held. The 1.2 s hold
        // in Play passes it and the 0.05 s tap falls well short.
        controller->longPressDuration = 1.0f;
        reports.Listen(*controller);
        w.Step(hwtest::kFrame);
    }
    void TearDown() override { Input::Reset(); }
    World w;
    TouchInputController* controller = nullptr;
    Reports reports;
};

// One scripted gesture sequence: taps ('t' tap, 'l' long hold, 'm' small move, 'd' drag) with
// waits ('w' 0.1 s, 'W' 0.5 s) in between.
void Play(World& w, const std::string& script) {
    // One finger serves the whole script, so the waits between gestures run on the same world
    // clock as the gestures themselves.
    Finger f{w};
    for (char ch : script) {
        switch (ch) {
            case 't':
                f.Down({100, 100});
                f.Hold(0.05);
                f.Up();
                break;
            case 'l':
                f.Down({100, 100});
                f.Hold(1.2);
                f.Up();
                break;
            case 'm':
                f.Down({100, 100});
                // 6 across and 4 up is about 7.2 units, below the drag threshold that a later test
                // places between 12 and 13.
                f.MoveTo({106, 104}, 3);
                f.Up();
                break;
            case 'd':
                f.Down({100, 100});
                f.MoveTo({160, 100}, 6);
                f.Up();
                break;
            case 'w': f.Hold(0.1); break;
            case 'W': f.Hold(0.5); break;
        }
        // A move leaves the finger elsewhere; this puts it back so that the next gesture starts
        // from the same point.
        f.at = {100, 100};
    }
}
}  // namespace

TEST_F(TouchInputTest, ClickClassification) {
    struct Case {
        const char* script;
        const char* expect;  // per click: 's' single, 'D' double, 'L' long tap
    };
    // In "twtwt" the second tap pairs with the first and the third finds nothing left to pair
    // with, hence "sDs". In "twl" the second press comes soon enough for a pair, but its length
    // makes it a long tap.
    const Case cases[] = {
        {"t", "s"},       {"m", "s"},     // a little movement is still a click
        {"d", ""},                        // a drag is not a click
        {"l", "L"},       {"twt", "sD"},  // two clicks within 0.3 s
        {"tWt", "ss"},                    // too far apart
        {"twtwt", "sDs"},                 // a double click uses up its first click
        {"lwt", "Ls"},                    // a long tap does not pair
        {"twl", "sL"},    {"dwt", "s"},
    };
    for (const Case& k : cases) {
        std::string got;
        const EventToken token = controller->onClick.Subscribe([&](glm::vec2, bool isDouble, bool isLong) {
            // Long is asked first, so a click that carried both flags would be written as 'L'.
            got += isLong ? 'L' : isDouble ? 'D' : 's';
        });
        Play(w, k.script);
        w.Advance(1.0);  // let any double-click window lapse before the next case
        // The listener holds got by reference, and got ends with this pass of the loop, so it has
        // to be removed here.
        controller->onClick.Unsubscribe(token);
        EXPECT_EQ(got, k.expect) << k.script;
    }
}

TEST_F(TouchInputTest, ClickReportsWhereTheFingerLeft) {
    Finger f{w};
    f.Down({300, 200});
    // The move stays under the drag threshold, so this is still a click; its position is that of
    // the release, not of the press.
    f.MoveTo({305, 202});
    f.Up();
    ASSERT_EQ(reports.clicks.size(), 1u);
    EXPECT_EQ(reports.clicks[0].pos, glm::vec2(305, 202));
    EXPECT_EQ(reports.downs, 1);
    EXPECT_EQ(reports.ups, 1);
}

TEST_F(TouchInputTest, LongPressProgressRisesToOneOnce) {
    Finger f{w};
    f.Down({50, 50});
    f.Hold(1.5);
    // One second at 60 frames a second gives about 60 reports, and the hold goes on for half a
    // second more.
    ASSERT_GT(reports.progress.size(), 50u);
    EXPECT_FLOAT_EQ(reports.progress.front(), 0.0f);
    for (std::size_t i = 1; i < reports.progress.size(); ++i) {
        EXPECT_GE(reports.progress[i], reports.progress[i - 1]);
        EXPECT_LE(reports.progress[i], 1.0f);
    }
    EXPECT_FLOAT_EQ(reports.progress.back(), 1.0f);
    // The value 1 is reported a single time although the finger stays down, so a listener can
    // treat it as the moment of completion.
    EXPECT_EQ(std::count(reports.progress.begin(), reports.progress.end(), 1.0f), 1);
    EXPECT_EQ(reports.longPresses, 1);
    // Progress at 0.5 s is half way.
    const std::size_t half = 30;  // frames after the press
    // Index 0 is the report made at the press itself, so index 30 lies 30 frames, or half a
    // second, after it.
    EXPECT_NEAR(reports.progress[half], 0.5f, 0.02f);
    f.Up();
    ASSERT_EQ(reports.clicks.size(), 1u);
    // The long press does not swallow the click: the release still reports one, marked as long.
    EXPECT_TRUE(reports.clicks[0].isLong);
}

TEST_F(TouchInputTest, LongPressProgressStopsWhenReleasedEarlyAndFollowsRealTime) {
    Finger f{w};
    Time::SetTimeScale(3);  // the speed-up does not hurry the press
    f.Down({50, 50});
    f.Hold(0.3);
    f.Up();
    const std::size_t n = reports.progress.size();
    // 0.3 s of real time give 0.3. Game time at scale 3 would have given 0.9.
    EXPECT_NEAR(reports.progress.back(), 0.3f, 0.03f);
    w.Advance(1.0);
    // The release ends the reports at once, with no final 1 and no falling back to 0.
    EXPECT_EQ(reports.progress.size(), n);
    EXPECT_EQ(reports.longPresses, 0);
    EXPECT_FALSE(reports.clicks.back().isLong);
}

TEST_F(TouchInputTest, DragStartsPastTheThresholdAndEndsLongPressProgress) {
    struct Case {
        float distance;
        bool drags;
    };
    // 12 units are still a click and 13 are a drag, so the threshold lies between these two. A
    // change to it has to move these cases as well.
    for (Case k : {Case{8, false}, Case{12, false}, Case{13, true}, Case{80, true}}) {
        // Counts for this case alone; the fixture's reports also listen, but theirs add up over
        // all the cases.
        Reports local;
        EventToken t1 = controller->onDragStart.Subscribe([&](glm::vec2 p) {
            ++local.dragStarts;
            local.dragStartAt.push_back(p);
        });
        EventToken t2 = controller->onClick.Subscribe([&](glm::vec2 p, bool d, bool l) {
            local.clicks.push_back({p, d, l});
        });
        EventToken t3 =
            controller->onLongPressProgress.Subscribe([&](float p, glm::vec2) { local.progress.push_back(p); });
        Finger f{w};
        f.Down({200, 200});
        f.MoveTo({200 + k.distance, 200}, 4);
        // Taken after the finger has passed the threshold, so any progress during the hold below
        // would make the list longer.
        const std::size_t progressAtMove = local.progress.size();
        // Half a second is short of a long press, so the cases that do not drag end in an ordinary
        // click.
        f.Hold(0.5);
        f.Up();
        EXPECT_EQ(local.dragStarts, k.drags ? 1 : 0) << k.distance;
        EXPECT_EQ(local.clicks.size(), k.drags ? 0u : 1u) << k.distance;
        if (k.drags) {
            EXPECT_EQ(local.dragStartAt[0], glm::vec2(200, 200)) << "reported where the finger went down";
            EXPECT_EQ(local.progress.size(), progressAtMove) << "no progress once dragging";
        }
        controller->onDragStart.Unsubscribe(t1);
        controller->onClick.Unsubscribe(t2);
        controller->onLongPressProgress.Unsubscribe(t3);
        // Lets the double-click window pass, so that the click of one case cannot pair with that
        // of the next.
        w.Advance(0.5);
    }
}

TEST_F(TouchInputTest, PointersThatStartOverTheInterfaceAreLeftAlone) {
    controller->isPointerOverUI = [](glm::vec2 p) { return p.y < 100; };  // a top bar
    Finger f{w};
    f.Down({50, 50});
    f.Hold(1.2);
    // Where the pointer went down decides for the whole gesture; leaving the bar does not hand it
    // over to the controller.
    f.MoveTo({50, 300}, 5);  // dragged out of the bar: still the interface's
    f.Up();
    EXPECT_EQ(reports.downs, 0);
    EXPECT_EQ(reports.ups, 0);
    EXPECT_TRUE(reports.progress.empty());
    EXPECT_EQ(reports.dragStarts, 0);
    EXPECT_TRUE(reports.clicks.empty());
    // The same finger counts again with its next press, as that one starts outside the bar.
    f.Down({50, 300});
    f.Up();
    EXPECT_EQ(reports.clicks.size(), 1u);
}

TEST_F(TouchInputTest, ASecondFingerMakesAPinchNotAClick) {
    Finger a{w, 0}, b{w, 1};
    a.Down({100, 100});
    // 40 units are well past the threshold, so a drag is running when the second finger comes
    // down.
    a.MoveTo({140, 100}, 3);  // dragging first
    b.Down({200, 100});
    b.MoveTo({260, 100}, 3);
    EXPECT_EQ(reports.dragStops, 1) << "the drag ends when the pinch begins";
    EXPECT_EQ(reports.pinchStarts, 1);
    ASSERT_EQ(reports.pinchChanges.size(), 3u);
    // The distance between the fingers grows from 60 to 120 over three moves; the reports are
    // changes, not totals, and add up to 60.
    EXPECT_NEAR(reports.pinchChanges[0] + reports.pinchChanges[1] + reports.pinchChanges[2], 60.0f, 1e-3f);
    b.Up();
    EXPECT_EQ(reports.pinchStops, 1);
    // The move is far enough for a drag, yet dragStarts stays at the 1 from before the pinch. A
    // finger that took part in a pinch has to be lifted before it can start anything new.
    a.MoveTo({300, 300}, 3);  // the finger left over neither drags nor clicks
    a.Up();
    EXPECT_EQ(reports.dragStarts, 1);
    EXPECT_TRUE(reports.clicks.empty());
    // Two fingers were lifted, but a single finger-up is reported.
    EXPECT_EQ(reports.ups, 1);
}

TEST_F(TouchInputTest, TheUiEventSystemDecidesWhatIsOverTheInterface) {
    Screen::SetSize(1280, 720);
    w.AddSystem<EventSystem>();
    GameObject* canvas = CreateUiObject(w, "HUD");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    GameObject* bar = CreateUiObject(w, "TopBar", canvas->transform());
    auto* rt = RectTransform::Of(bar);
    // With both anchors and the pivot at zero, the bar covers x from 0 to 1280 and y from 0 to
    // 100, so a press at y 50 is on it and one at y 400 is not.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->sizeDelta = {1280, 100};
    bar->AddComponent<Image>();
    // Takes the place of the hand-written isPointerOverUI of the earlier test: the event system
    // now answers for the controller.
    IgnorePointersOverUI<EventSystem>(*controller);

    Finger f{w};
    f.Down({640, 50});
    f.Up();
    EXPECT_TRUE(reports.clicks.empty()) << "the bar takes it";
    f.Down({640, 400});
    f.Up();
    EXPECT_EQ(reports.clicks.size(), 1u);
    // An inactive bar no longer takes pointers, so the very point that was refused before gives a
    // click.
    bar->SetActive(false);
    w.Advance(0.5);
    f.Down({640, 50});
    f.Up();
    EXPECT_EQ(reports.clicks.size(), 2u);
}
