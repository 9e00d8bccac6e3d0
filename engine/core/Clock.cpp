// The wall clock: real or virtual, shifted on request, always within the years 1970 to 9999 of
// local time, with the game's one text form for times.
#include "engine/core/Clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {
struct ClockState {
    bool isVirtual = false;
    Clock::TimePoint virtualNow{};
    Clock::Duration shift{0};
};
ClockState& C() {
    static ClockState c;
    return c;
}

// Seconds as a whole number of microseconds, or nothing when that does not fit (NaN, 1e308).
std::optional<Clock::Duration> Micros(double s) {
    const double us = std::round(s * 1e6);
    // Both ends of the 64-bit range are far beyond any time the clock may hold.
    if (!std::isfinite(us) || std::fabs(us) > 9.0e18) return std::nullopt;
    return Clock::Duration(static_cast<std::int64_t>(us));
}

// Local calendar time to a time point; the fields must already be in range.
std::optional<Clock::TimePoint> FromLocal(int y, int mo, int d, int h, int mi, int s) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    tm.tm_isdst = -1;
    std::time_t tt = std::mktime(&tm);
    if (tt == static_cast<std::time_t>(-1) && !(y == 1969 || y == 1970)) return std::nullopt;
    if (tm.tm_mday != d || tm.tm_mon != mo - 1) return std::nullopt;  // e.g. 31 February
    return Clock::FromTimeT(tt);
}

Clock::TimePoint Clamp(Clock::TimePoint t) {
    if (t < Clock::Earliest()) return Clock::Earliest();
    if (t > Clock::Latest()) return Clock::Latest();
    return t;
}

std::string RangeText() { return "the years 1970 to 9999"; }
}  // namespace

Clock::TimePoint Clock::FromTimeT(std::time_t t) { return TimePoint(std::chrono::seconds(t)); }

Clock::TimePoint Clock::Earliest() {
    static const TimePoint t = *FromLocal(1970, 1, 1, 0, 0, 0);
    return t;
}

Clock::TimePoint Clock::Latest() {
    static const TimePoint t = *FromLocal(9999, 12, 31, 23, 59, 59) + Duration(999999);
    return t;
}

Clock::TimePoint Clock::SystemNow() {
    return Clamp(std::chrono::time_point_cast<Duration>(std::chrono::system_clock::now()));
}

Clock::TimePoint Clock::Now() {
    auto& c = C();
    if (c.isVirtual) return c.virtualNow;
    // The shift was checked against the range when it was made; the real clock moves on, so cut.
    return Clamp(SystemNow() + c.shift);
}

double Clock::NowSeconds() { return std::chrono::duration<double>(Now().time_since_epoch()).count(); }

void Clock::UseRealClock() {
    C().isVirtual = false;
    C().shift = Duration(0);
}

void Clock::UseVirtualClock(TimePoint start) {
    C().isVirtual = true;
    C().virtualNow = Clamp(start);
    C().shift = Duration(0);
}

bool Clock::IsVirtual() { return C().isVirtual; }

void Clock::Advance(double seconds) {
    if (!C().isVirtual || !(seconds > 0)) return;
    auto step = Micros(seconds);
    // The virtual clock stops at the end of the range rather than leave it.
    if (!step || *step > Latest() - C().virtualNow) C().virtualNow = Latest();
    else C().virtualNow += *step;
}

bool Clock::Shift(double seconds, std::string* why) {
    auto step = Micros(seconds);
    const TimePoint now = Now();
    // Compared as distances from now, which cannot overflow for any time in the range.
    const bool fits = step && (*step >= Duration(0) ? *step <= Latest() - now : -*step <= now - Earliest());
    if (!fits) {
        if (why) {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%g", seconds);
            *why = "a shift of " + std::string(buffer) + " seconds from " + FormatLocal(now) + " would leave " +
                   RangeText();
        }
        return false;
    }
    if (C().isVirtual) C().virtualNow += *step;
    else C().shift += *step;
    return true;
}

std::string Clock::FormatLocal(TimePoint t) {
    t = Clamp(t);
    std::time_t tt = static_cast<std::time_t>(std::chrono::floor<std::chrono::seconds>(t).time_since_epoch().count());
    std::tm tm{};
    localtime_r(&tt, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

std::string Clock::FileStamp(TimePoint t) {
    t = Clamp(t);
    std::time_t tt = static_cast<std::time_t>(std::chrono::floor<std::chrono::seconds>(t).time_since_epoch().count());
    std::tm local{};
    localtime_r(&tt, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

std::optional<Clock::TimePoint> Clock::ParseLocal(const std::string& text, std::string* why) {
    auto refuse = [&](const std::string& reason) -> std::optional<TimePoint> {
        if (why) *why = reason;
        return std::nullopt;
    };
    const char* form = "not a local date and time like 2026-12-23T10:00:00";
    // Digits only where digits belong: sscanf alone would take signs and spaces too.
    static const char shape[] = "dddd-dd-ddTdd:dd:dd";
    if (text.size() < sizeof shape - 1) return refuse(form);
    for (std::size_t i = 0; i + 1 < sizeof shape; ++i) {
        const char c = text[i];
        if (shape[i] == 'd' ? (c < '0' || c > '9') : c != shape[i]) return refuse(form);
    }
    int y, mo, d, h, mi, s;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s) != 6) return refuse(form);
    std::size_t pos = sizeof shape - 1;
    std::int64_t micros = 0;
    if (pos < text.size() && text[pos] == '.') {
        std::size_t end = pos + 1;
        std::int64_t scale = 100000;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
            micros += (text[end] - '0') * scale;
            scale /= 10;
            ++end;
        }
        if (end == pos + 1) return refuse(form);
        pos = end;
    }
    if (pos != text.size()) return refuse(form);
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return refuse(form);
    if (y < 1970) return refuse("\"" + text + "\" is before 1970");
    auto t = FromLocal(y, mo, d, h, mi, s);
    if (!t) return refuse(form);
    *t += Duration(micros);
    // The first hours of 1970 in zones east of Greenwich, or a leap second on the last one.
    if (!InRange(*t)) return refuse("\"" + text + "\" is outside " + RangeText());
    return t;
}

void Clock::Reset() { C() = ClockState{}; }

}  // namespace engine
