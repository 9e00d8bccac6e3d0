// The wall clock ("now") the game reads for offline time. It is a service apart from game time
// so that tests and the automation console can set or shift it; in headless runs it can advance
// with the unscaled frame time instead of the real clock, which makes runs reproducible.
// Every time it hands out or reads lies between 1970-01-01T00:00:00 and 9999-12-31T23:59:59 local
// time: times are kept in microseconds (a range of ±292 000 years, so nothing in it can overflow),
// times outside are refused with a reason, and a clock that runs past the end stops there.
#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class Clock {
public:
    using Duration = std::chrono::microseconds;
    using TimePoint = std::chrono::time_point<std::chrono::system_clock, Duration>;

    static TimePoint Now();
    // Seconds since the Unix epoch, with fractions.
    static double NowSeconds();

    // Real clock (default), or a virtual clock that starts at `start` and then only moves with
    // Advance (the world calls it with each frame's unscaled delta) and Shift.
    static void UseRealClock();
    static void UseVirtualClock(TimePoint start);
    static bool IsVirtual();
    static void Advance(double seconds);  // no effect on the real clock
    // Moves "now" on (or back) from now on, for both kinds. Refused (false, with the reason in
    // *why) when the clock would leave the years 1970 to 9999; the clock is then unchanged.
    static bool Shift(double seconds, std::string* why = nullptr);

    // The range every time of the game lies in: 1970-01-01T00:00:00 to 9999-12-31T23:59:59.999999,
    // local time.
    static TimePoint Earliest();
    static TimePoint Latest();
    static bool InRange(TimePoint t) { return t >= Earliest() && t <= Latest(); }
    static TimePoint FromTimeT(std::time_t t);
    // The real clock, cut to the range.
    static TimePoint SystemNow();

    // Local date and time in ISO 8601 form, "2026-12-23T10:00:00", and back. Parsing accepts
    // that form with an optional fractional part, for years 1970 to 9999; nothing else. A refused
    // text gives the reason in *why.
    static std::string FormatLocal(TimePoint t);
    static std::optional<TimePoint> ParseLocal(const std::string& text, std::string* why = nullptr);
    // "20261223-100000", for the names of files kept aside.
    static std::string FileStamp(TimePoint t);

    static void Reset();
};

}  // namespace engine
