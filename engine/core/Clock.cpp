#include "engine/core/Clock.h"

#include <cstdio>
#include <ctime>

namespace engine {
namespace {
struct ClockState {
    bool isVirtual = false;
    Clock::TimePoint virtualNow{};
    double shift = 0;
};
ClockState& C() {
    static ClockState c;
    return c;
}
std::chrono::system_clock::duration Seconds(double s) {
    return std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(s));
}
}  // namespace

Clock::TimePoint Clock::Now() {
    auto& c = C();
    if (c.isVirtual) return c.virtualNow;
    return std::chrono::system_clock::now() + Seconds(c.shift);
}

double Clock::NowSeconds() { return std::chrono::duration<double>(Now().time_since_epoch()).count(); }

void Clock::UseRealClock() {
    C().isVirtual = false;
    C().shift = 0;
}

void Clock::UseVirtualClock(TimePoint start) {
    C().isVirtual = true;
    C().virtualNow = start;
    C().shift = 0;
}

bool Clock::IsVirtual() { return C().isVirtual; }

void Clock::Advance(double seconds) {
    if (C().isVirtual && seconds > 0) C().virtualNow += Seconds(seconds);
}

void Clock::Shift(double seconds) {
    if (C().isVirtual) C().virtualNow += Seconds(seconds);
    else C().shift += seconds;
}

std::string Clock::FormatLocal(TimePoint t) {
    std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

std::optional<Clock::TimePoint> Clock::ParseLocal(const std::string& text) {
    int y, mo, d, h, mi, s, consumed = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &s, &consumed) != 6)
        return std::nullopt;
    std::size_t pos = static_cast<std::size_t>(consumed);
    double frac = 0;
    if (pos < text.size() && text[pos] == '.') {
        std::size_t end = pos + 1;
        double scale = 0.1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
            frac += (text[end] - '0') * scale;
            scale /= 10;
            ++end;
        }
        if (end == pos + 1) return std::nullopt;
        pos = end;
    }
    if (pos != text.size()) return std::nullopt;
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60 || h < 0 || mi < 0 || s < 0)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    tm.tm_isdst = -1;
    std::time_t tt = std::mktime(&tm);
    if (tt == static_cast<std::time_t>(-1)) return std::nullopt;
    if (tm.tm_mday != d || tm.tm_mon != mo - 1) return std::nullopt;  // e.g. 31 February
    return std::chrono::system_clock::from_time_t(tt) + Seconds(frac);
}

void Clock::Reset() { C() = ClockState{}; }

}  // namespace engine
