// Events, randomness and the wall clock.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/Engine.h"

using namespace engine;

TEST(Events, SubscribeAndUnsubscribeDuringDispatchAreSafe) {
    Event<int> e;
    std::vector<std::string> calls;
    // Both tokens are declared ahead of the listeners because the first lambda holds them by
    // reference and reads them when the event is invoked, by which time they have been assigned.
    EventToken second = 0;
    EventToken self = 0;
    self = e.Subscribe([&](int) {
        calls.push_back("first");
        e.Unsubscribe(self);                                  // removes itself
        e.Unsubscribe(second);                                // removes a later one before it runs
        e.Subscribe([&](int) { calls.push_back("added"); });  // first called next time
    });
    second = e.Subscribe([&](int) { calls.push_back("second"); });
    e.Subscribe([&](int v) { calls.push_back("third " + std::to_string(v)); });
    e.Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third 7"}));
    calls.clear();
    e.Invoke(8);
    // The first listener is gone, so no further "added" is subscribed in this round. The added one
    // stands behind the third, in order of subscription, which leaves two listeners.
    EXPECT_EQ(calls, (std::vector<std::string>{"third 8", "added"}));
    EXPECT_EQ(e.ListenerCount(), 2u);
}

TEST(Randomness, IntegerRangeExcludesTheTopFloatRangeIncludesBoth) {
    // A fixed seed makes the counts repeatable, so the tolerance below cannot fail by chance from
    // run to run.
    Random::Seed(42);
    std::map<int, int> counts;
    for (int i = 0; i < 10000; ++i) counts[Random::Range(25, 36)]++;
    EXPECT_EQ(counts.begin()->first, 25);
    EXPECT_EQ(counts.rbegin()->first, 35);
    // 25 to 35 are 11 values, so about 909 draws fall on each; a count from 759 to 1059 passes.
    for (auto& [v, n] : counts) EXPECT_NEAR(n, 10000 / 11, 150) << v;
    // An empty range gives back its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 1000; ++i) {
        float f = Random::Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
}

TEST(Randomness, SameSeedSameSequence) {
    Random::Seed(7);
    std::vector<int> a;
    for (int i = 0; i < 20; ++i) a.push_back(Random::Range(0, 1000));
    Random::Seed(7);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), a[static_cast<std::size_t>(i)]);
}

TEST(WallClock, VirtualClockAdvancesWithFramesAndShifts) {
    auto start = Clock::ParseLocal("2026-12-23T10:00:00");
    ASSERT_TRUE(start);
    Clock::UseVirtualClock(*start);
    {
        // The world lives in an inner block, so it is destroyed before the real clock comes back.
        World w;
        w.Advance(60);
        EXPECT_EQ(Clock::FormatLocal(Clock::Now()), "2026-12-23T10:01:00");
        // Shifts add to what the frames have already moved: 10:01 plus 600 s is 10:11, and 3600 s
        // back from there is 09:11.
        Clock::Shift(600);
        EXPECT_EQ(Clock::FormatLocal(Clock::Now()), "2026-12-23T10:11:00");
        Clock::Shift(-3600);
        EXPECT_EQ(Clock::FormatLocal(Clock::Now()), "2026-12-23T09:11:00");
    }
    // The clock is shared by the whole process; tests that run later would otherwise read the
    // virtual time.
    Clock::UseRealClock();
}

TEST(WallClock, ParsingAcceptsOnlyTheOneForm) {
    struct Case {
        const char* text;
        bool ok;
    };
    // 31 February and hour 25 have the right form but name no real time, so matching the pattern
    // alone is not enough. A fraction of a second is accepted.
    for (Case c :
         {Case{"2026-12-23T10:00:00", true}, Case{"2026-12-23T10:00:00.250", true}, Case{"23/12/2026 10:00:00", false},
          Case{"2026-02-31T10:00:00", false}, Case{"2026-12-23T25:00:00", false}, Case{"", false},
          Case{"2026-12-23T10:00:00Z junk", false}, Case{"garbage", false}}) {
        EXPECT_EQ(Clock::ParseLocal(c.text).has_value(), c.ok) << c.text;
    }
    auto t = Clock::ParseLocal("2026-07-01T08:30:15");
    ASSERT_TRUE(t);
    EXPECT_EQ(Clock::FormatLocal(*t), "2026-07-01T08:30:15");
}

TEST(Events, AListenerMayDestroyTheEventItIsCalledFrom) {
    auto e = std::make_unique<Event<>>();
    int later = 0;
    // Destroys the event while its Invoke is still on the stack. Invoke must not touch the event's
    // members after this listener returns, nor go on to the second one.
    e->Subscribe([&] { e.reset(); });
    e->Subscribe([&] { ++later; });
    e->Invoke();
    EXPECT_EQ(e, nullptr);
    EXPECT_EQ(later, 0);
}

TEST(WallClock, TimesOutsideTheYears1970To9999AreRefused) {
    struct Case {
        const char* text;
        bool ok;
        // A part of the message expected on refusal; it is left empty and unread where the text is
        // accepted.
        const char* why;
    };
    for (Case c : {Case{"9999-12-31T23:59:59", true, ""}, Case{"1970-01-02T00:00:00", true, ""},
                   Case{"1969-12-31T23:59:59", false, "before 1970"}, Case{"1677-09-21T00:12:43", false, "before 1970"},
                   Case{"10000-01-01T00:00:00", false, "not a local date"},
                   Case{"+2026-12-23T10:00:00", false, "not a local date"},
                   Case{"2026-12-23T10:00:00.", false, "not a local date"}}) {
        std::string why;
        auto t = Clock::ParseLocal(c.text, &why);
        EXPECT_EQ(t.has_value(), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_NE(why.find(c.why), std::string::npos) << c.text << ": " << why;
        } else {
            // Formatting gives the same text back, so accepted times at both ends of the span
            // survive the round trip.
            EXPECT_EQ(Clock::FormatLocal(*t), c.text);
        }
    }

    struct Shift {
        double seconds;
        bool ok;
    };
    Clock::UseVirtualClock(*Clock::ParseLocal("2026-12-23T10:00:00"));
    // NaN compares false with any limit, so a plain range check could let it through. -2e9 s is
    // some 63 years back, before 1970, and 2.6e11 s some 8,200 years ahead, after 9999. The two
    // accepted shifts cancel out, which lets the check after the loop expect the starting time.
    for (Shift s : {Shift{1e308, false}, Shift{-1e308, false}, Shift{std::nan(""), false}, Shift{-2e9, false},
                    Shift{2.6e11, false}, Shift{3600, true}, Shift{-3600, true}}) {
        std::string why;
        EXPECT_EQ(Clock::Shift(s.seconds, &why), s.ok) << s.seconds;
        if (!s.ok) {
            EXPECT_NE(why.find("would leave the years 1970 to 9999"), std::string::npos) << why;
        }
    }
    EXPECT_EQ(Clock::FormatLocal(Clock::Now()), "2026-12-23T10:00:00") << "refused shifts change nothing";

    // The virtual clock stops at the last second of 9999 rather than wrap.
    Clock::UseVirtualClock(*Clock::ParseLocal("9999-12-31T23:59:50"));
    // Only nine seconds are left before the limit, so the clock takes those and drops the rest of
    // the 60.
    Clock::Advance(60);
    EXPECT_EQ(Clock::FormatLocal(Clock::Now()), "9999-12-31T23:59:59");
    Clock::Advance(1e300);
    EXPECT_EQ(Clock::Now(), Clock::Latest());
    Clock::UseRealClock();
}
