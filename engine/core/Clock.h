// The wall clock ("now") the game reads for offline time. It is a service apart from game time
// so that tests and the automation console can set or shift it; in headless runs it can advance
// with the unscaled frame time instead of the real clock, which makes runs reproducible.
#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static TimePoint Now();
    // Seconds since the Unix epoch, with fractions.
    static double NowSeconds();

    // Real clock (default), or a virtual clock that starts at `start` and then only moves with
    // Advance (the world calls it with each frame's unscaled delta) and Shift.
    static void UseRealClock();
    static void UseVirtualClock(TimePoint start);
    static bool IsVirtual();
    static void Advance(double seconds);  // no effect on the real clock
    static void Shift(double seconds);    // moves "now" on (or back) from now on, for both kinds

    // Local date and time in ISO 8601 form, "2026-12-23T10:00:00", and back. Parsing accepts
    // that form with an optional fractional part; nothing else.
    static std::string FormatLocal(TimePoint t);
    static std::optional<TimePoint> ParseLocal(const std::string& text);

    static void Reset();
};

}  // namespace engine
