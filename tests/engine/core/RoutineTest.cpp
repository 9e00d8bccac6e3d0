// Routines and delayed calls: waits in game and real time, time scale, stop and resume with state,
// nesting, end of frame, and delayed calls by name.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/LogCapture.h"

using namespace engine;

namespace {
// Holds no behaviour of its own. StartRoutine is called on a component, and that owner's
// switch-off or destruction also ends the routines it started.
struct Host : Component {};

// Adds to the count after the wait, so n stays 0 at the start and then equals the number of
// completed one-second waits. The loop has no exit; n must stay alive until the routine is stopped
// or its world is gone.
Routine CountSeconds(int* n) {
    for (;;) {
        co_await WaitForSeconds(1);
        ++*n;
    }
}

Routine Local(int* seen) {
    int i = 0;  // local state that must survive a stop and restart
    for (;;) {
        // Counting comes before the wait, so seen is 1 right at the start and k + 1 after k
        // completed waits.
        ++i;
        *seen = i;
        co_await WaitForSeconds(1);
    }
}

Routine Child(std::vector<std::string>* log) {
    log->push_back("child start");
    co_await WaitForSeconds(1);
    log->push_back("child end");
}

Routine Parent(std::vector<std::string>* log) {
    log->push_back("parent start");
    // Awaiting another routine runs it up to its own first wait within the same call, and holds
    // the parent here until the child has returned.
    co_await Child(log);
    log->push_back("parent after child");
    co_await WaitForNextFrame{};
    log->push_back("parent end");
}

Routine RealTime(int* n) {
    co_await WaitForSecondsRealtime(1);
    ++*n;
}

Routine ZeroWait(std::uint64_t* resumedFrame) {
    co_await WaitForSeconds(0);
    *resumedFrame = Time::frameCount();
}

Routine EndOfFrame(std::vector<std::string>* log) {
    co_await WaitForEndOfFrame{};
    log->push_back("eof");
}

struct FrameMarks : Component {
    // Must be set before the first Step, since LateUpdate writes through it without a check.
    std::vector<std::string>* log = nullptr;
    void LateUpdate() override { log->push_back("late"); }
};
}  // namespace

// Neither Step nor Advance is called, so the 1 can come from nowhere but StartRoutine itself.
TEST(Routines, StartRunsToTheFirstWaitAtOnce) {
    World w;
    auto* h = w.CreateObject("H")->AddComponent<Host>();
    int seen = 0;
    h->StartRoutine(Local(&seen));
    EXPECT_EQ(seen, 1);
}

// The expected count is scale times advance in whole seconds: 0.5 * 10 = 5, and scale 0 gives
// none.
struct ScaleCase {
    float scale;
    double advance;
    int expected;
};
class RoutineTimeScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(RoutineTimeScale, GameTimeWaitsFollowTheScale) {
    World w;
    auto* h = w.CreateObject("H")->AddComponent<Host>();
    int n = 0;
    h->StartRoutine(CountSeconds(&n));
    // The scale changes after the routine has begun its first wait, so a wait already under way
    // must follow it too.
    Time::SetTimeScale(GetParam().scale);
    w.Advance(GetParam().advance);
    EXPECT_EQ(n, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimeScale,
                         ::testing::Values(ScaleCase{1, 10, 10}, ScaleCase{3, 10, 30}, ScaleCase{0, 10, 0},
                                           ScaleCase{0.5f, 10, 5}));

TEST(Routines, RealTimeWaitsIgnoreTheScale) {
    World w;
    auto* h = w.CreateObject("H")->AddComponent<Host>();
    int n = 0;
    // Scale 0 would hold a WaitForSeconds for good, as the 0 case above shows, so reaching 1
    // proves that this wait runs on another clock.
    Time::SetTimeScale(0);
    h->StartRoutine(RealTime(&n));
    w.Advance(1.05);
    EXPECT_EQ(n, 1);
}

TEST(Routines, ThirtySixSecondCadenceIsExactOverAnHour) {
    // The stat clocks count whole seconds; drift would add or lose refill steps.
    World w;
    auto* h = w.CreateObject("H")->AddComponent<Host>();
    int n = 0;
    h->StartRoutine(CountSeconds(&n));
    // If each wait began anew at the frame it resumed in and overshot by one frame of 1/60 s, an
    // hour would give about 3600 / (61/60) = 3541 counts instead of 3600.
    w.Advance(3600.0);
    EXPECT_EQ(n, 3600);
}

TEST(Routines, StoppedRoutineResumesWhereItStoodWithItsLocals) {
    World w;
    auto* h = w.CreateObject("H")->AddComponent<Host>();
    int seen = 0;
    // The handle is kept because the same routine is started again below. A fresh call of Local
    // would begin with i at 0 and show 1.
    Routine r = h->StartRoutine(Local(&seen));
    // One count at the start plus those at 1 s and 2 s make 3; the third wait is half done when
    // the routine is stopped.
    w.Advance(2.5);
    EXPECT_EQ(seen, 3);
    h->StopRoutine(r);
    w.Advance(5);
    EXPECT_EQ(seen, 3);
    h->StartRoutine(r);  // resumes at once after the wait it stood at
    EXPECT_EQ(seen, 4);
    // The loop began a new full wait when it was restarted, so the next count comes one second
    // after that, whatever was left of the old wait.
    w.Advance(1.01);
    EXPECT_EQ(seen, 5);
}

TEST(Routines, NestedRoutineRunsToCompletionBeforeTheCallerGoesOn) {
    World w;
    auto* h = w.CreateObject("H")->AddComponent<Host>();
    std::vector<std::string> log;
    Routine r = h->StartRoutine(Parent(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
    w.Advance(1.0);  // 60 frames: the child's second ends on the last one
    // The parent goes on in the very frame in which the child returns; no extra frame lies between
    // "child end" and this line.
    EXPECT_EQ(log.back(), "parent after child");
    w.Step(0.016f);
    EXPECT_EQ(log.back(), "parent end");
    EXPECT_TRUE(r.IsDone());
}

TEST(Routines, ZeroWaitResumesNextFrame) {
    World w;
    auto* h = w.CreateObject("H")->AddComponent<Host>();
    w.Step(0.016f);
    // Frame numbers are unsigned, so startedAt + 1 is at least 1 and a routine that never resumed
    // would leave a 0 that fails the check.
    std::uint64_t resumed = 0;
    std::uint64_t startedAt = Time::frameCount();
    h->StartRoutine(ZeroWait(&resumed));
    w.Step(0.016f);
    EXPECT_EQ(resumed, startedAt + 1);
}

TEST(Routines, EndOfFrameResumesAfterLateUpdate) {
    World w;
    std::vector<std::string> log;
    auto* go = w.CreateObject("H");
    go->AddComponent<FrameMarks>()->log = &log;
    auto* h = go->AddComponent<Host>();
    w.Step(0.016f);
    // Drops what the first frame's LateUpdate wrote, so that the comparison below covers a single
    // frame.
    log.clear();
    h->StartRoutine(EndOfFrame(&log));
    w.Step(0.016f);
    EXPECT_EQ(log, (std::vector<std::string>{"late", "eof"}));
}

namespace {
// The loop asks for the next end of frame while the current one is being handled. That new wait
// has to be kept for the following frame, or the count would rise more than once a frame.
Routine EveryEndOfFrame(int* ends) {
    for (;;) {
        co_await WaitForEndOfFrame{};
        ++*ends;
    }
}
}  // namespace

TEST(Routines, EndOfFrameWaitsAreKeptFrameAfterFrameWhateverOtherWorldsDo) {
    // One world's routine resumes at every end of frame, also while a second world steps in
    // between and after a routine stopped during its wait left that wait behind.
    World a;
    auto* host = a.CreateObject("A")->AddComponent<Host>();
    int ends = 0, dropped = 0;
    Routine stopped = host->StartRoutine(EveryEndOfFrame(&dropped));
    // The routine is stopped at its first wait, before its count could rise, so any later resume
    // would show up in dropped.
    host->StopRoutine(stopped);
    host->StartRoutine(EveryEndOfFrame(&ends));
    World b;
    b.CreateObject("B")->AddComponent<Host>();
    for (int i = 0; i < 5; ++i) {
        // Both worlds step in turn, so a list of end-of-frame waits shared between them could lose
        // or run a's wait during b's frame. Five steps of a must give exactly five counts.
        a.Step(0.016f);
        b.Step(0.016f);
    }
    EXPECT_EQ(ends, 5);
    EXPECT_EQ(dropped, 0);
    // Once nothing waits for the end of a frame, routines waiting on time still run.
    int seconds = 0;
    World c;
    c.CreateObject("C")->AddComponent<Host>()->StartRoutine(CountSeconds(&seconds));
    c.Advance(2.01);
    EXPECT_EQ(seconds, 2);
}

TEST(Routines, DeactivationStopsAndDestructionEndsTheRoutine) {
    World w;
    auto* go = w.CreateObject("H");
    auto* h = go->AddComponent<Host>();
    int n = 0;
    h->StartRoutine(CountSeconds(&n));
    w.Advance(1.01);
    go->SetActive(false);
    // Switching the object on again does not bring the routine back: n stays at the 1 it reached
    // before, although three more seconds pass.
    go->SetActive(true);
    w.Advance(3);
    EXPECT_EQ(n, 1);
    h->StartRoutine(CountSeconds(&n));
    // The second routine is still in its first wait here, so n must remain 1 after the object is
    // gone.
    w.Destroy(go);
    w.Advance(3);
    EXPECT_EQ(n, 1);
}

TEST(Routines, WaitUntilChecksEachFrame) {
    World w;
    auto* h = w.CreateObject("H")->AddComponent<Host>();
    bool flag = false;
    int done = 0;
    // The pointers are passed as parameters because a coroutine copies those into its own frame.
    // Captures would stay in the lambda object, and the routine would lose them if it outlived
    // that object.
    auto body = [](bool* f, int* d) -> Routine {
        co_await WaitUntil([f] { return *f; });
        ++*d;
    };
    h->StartRoutine(body(&flag, &done));
    w.Advance(1);
    EXPECT_EQ(done, 0);
    // Setting the flag runs nothing by itself; the condition is looked at again during the next
    // Step, and one frame is enough.
    flag = true;
    w.Step(0.016f);
    EXPECT_EQ(done, 1);
}

TEST(Routines, ExceptionInsideARoutineIsLoggedAndEndsIt) {
    World w;
    auto* h = w.CreateObject("H")->AddComponent<Host>();
    auto body = []() -> Routine {
        // Moves the throw out of StartRoutine and into the later Step, where the world resumes the
        // routine. The exception must be caught there, or it would leave Step and fail the test.
        co_await WaitForNextFrame{};
        throw std::runtime_error("boom");
    };
    hwtest::LogCapture log;
    Routine r = h->StartRoutine(body());
    w.Step(0.016f);
    EXPECT_TRUE(r.IsDone());
    EXPECT_TRUE(log.Contains("boom", LogLevel::Error));
}

TEST(DelayedCalls, ReplacementByNameAndRepeating) {
    struct Caller : Component {
        int fired = 0;
        int ticks = 0;
        void Fire() { ++fired; }
        void Tick() { ++ticks; }
    };
    World w;
    auto* c = w.CreateObject("C")->AddComponent<Caller>();
    c->Invoke("Fire", 1.0f, &Caller::Fire);
    w.Advance(0.5);
    EXPECT_TRUE(c->IsInvoking("Fire"));
    // The first call was due at 1.0 s and the new one, made at 0.5 s, is due at 1.5 s. At 1.1 s
    // nothing may have fired, which shows that the old call is gone; at 1.6 s exactly one has.
    c->CancelInvoke("Fire");  // the game re-schedules by cancelling first
    c->Invoke("Fire", 1.0f, &Caller::Fire);
    w.Advance(0.6);
    EXPECT_EQ(c->fired, 0);
    w.Advance(0.5);
    EXPECT_EQ(c->fired, 1);
    EXPECT_FALSE(c->IsInvoking("Fire"));

    c->InvokeRepeating("Tick", 0.5f, 1.0f, &Caller::Tick);
    w.Advance(3.6);
    EXPECT_EQ(c->ticks, 4);  // at 0.5, 1.5, 2.5, 3.5
    // Cancelling without a name covers the repeating call as well. Its next tick would have come
    // at 4.5 s, inside the two seconds that follow.
    c->CancelInvoke();
    w.Advance(2);
    EXPECT_EQ(c->ticks, 4);
}

TEST(DelayedCalls, TimeScaleZeroHoldsThemAndDestroyDropsThem) {
    struct Caller : Component {
        int fired = 0;
    };
    World w;
    auto* go = w.CreateObject("C");
    auto* c = go->AddComponent<Caller>();
    c->Invoke("X", 0.5f, [c] { ++c->fired; });
    Time::SetTimeScale(0);
    w.Advance(2);
    EXPECT_EQ(c->fired, 0);
    Time::SetTimeScale(1);
    // The whole delay of 0.5 s is still to run, as the two seconds at scale 0 took nothing off it.
    w.Advance(0.6);
    EXPECT_EQ(c->fired, 1);
    // A local, not a field of the component, because it is read after the object has been
    // destroyed.
    int later = 0;
    c->Invoke("Y", 0.5f, [&later] { ++later; });
    w.Destroy(go);
    w.Advance(1);
    EXPECT_EQ(later, 0);
}

TEST(Routines, ManyTimedWaitsResumeInStartOrderAndStoppedOnesNeverRunAgain) {
    // Routines with different periods, some due in the same frame; one stopped by its handle and
    // one by its owner's switch-off while they wait. Those due together run in the order they
    // were started, and the count of running routines follows every stop and end.
    World w;
    auto* h = w.CreateObject("H")->AddComponent<Host>();
    auto* other = w.CreateObject("O")->AddComponent<Host>();
    std::vector<int> log;
    // Logs its id after each wait and ends by itself after the given number of times, so the log
    // shows both the order and the total of the resumes.
    auto tick = [](std::vector<int>* out, int id, float period, int times) -> Routine {
        for (int i = 0; i < times; ++i) {
            co_await WaitForSeconds(period);
            out->push_back(id);
        }
    };
    const struct {
        int id;
        float period;
        int times;
        bool onOther;
    } routines[] = {
        {1, 0.5f, 4, false}, {2, 1.0f, 2, false}, {3, 0.5f, 4, true}, {4, 1.0f, 9, false}, {5, 0.25f, 2, false}};
    std::vector<Routine> handles;
    for (const auto& r : routines)
        handles.push_back((r.onOther ? other : h)->StartRoutine(tick(&log, r.id, r.period, r.times)));
    EXPECT_EQ(w.routines().RunningCount(), 5u);
    w.Advance(1.01);
    // At 0.25 s comes 5; at 0.5 s come 1, 3 and 5; at 1.0 s come 1, 2, 3 and 4. The second wait of
    // 5 began at 0.25 s, yet it runs after 1 and 3: the order follows the start of the routines,
    // not of their waits.
    EXPECT_EQ(log, (std::vector<int>{5, 1, 3, 5, 1, 2, 3, 4}));
    EXPECT_EQ(w.routines().RunningCount(), 4u);  // 5 has ended
    // Index 3 is the routine with id 4. Switching off the other object then stops id 3, which
    // leaves 1 and 2 running.
    handles[3].Stop();
    other->gameObject()->SetActive(false);
    EXPECT_EQ(w.routines().RunningCount(), 2u);
    log.clear();
    w.Advance(1.0);
    // Routine 1 runs at 1.5 s and 2.0 s, routine 2 at 2.0 s. Those are their last turns, so the
    // running count falls to 0 without a stop.
    EXPECT_EQ(log, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(w.routines().RunningCount(), 0u);
    // Routine 3 had two turns left and routine 4 had eight, so a wait left behind by either stop
    // would lengthen the log now.
    w.Advance(3.0);
    EXPECT_TRUE(log.size() == 3u);
}
