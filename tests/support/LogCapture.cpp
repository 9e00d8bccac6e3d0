/*
 * Gives each capture a window onto the shared engine log, starting at the line count noted in
 * mark_. The queries go through All, which asks the log afresh for the lines since that mark, so
 * they also see lines written after an earlier query. The echo switch is global, so a count of
 * live captures decides when it changes.
 */
#include "tests/support/LogCapture.h"

namespace hwtest {
namespace {
int g_alive = 0;  // captures alive; tests run on one thread
}  // namespace

LogCapture::LogCapture() : mark_(engine::Log::Count()) {
    // Only the step from 0 to 1 turns the echo off; a nested capture just raises the count, and
    // its end leaves the echo off for the outer one.
    if (g_alive++ == 0) engine::Log::SetEcho(false);
}

LogCapture::~LogCapture() {
    if (--g_alive == 0) engine::Log::SetEcho(true);
}

std::vector<engine::LogLine> LogCapture::All() const { return engine::Log::Since(mark_); }

std::vector<std::string> LogCapture::Lines(engine::LogLevel level) const {
    std::vector<std::string> out;
    for (const auto& l : All())
        if (l.level == level) out.push_back(l.text);
    return out;
}

int LogCapture::Count(engine::LogLevel level, std::string_view fragment) const {
    int n = 0;
    for (const auto& l : All())
        if (l.level == level && l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

int LogCapture::Count(std::string_view fragment) const {
    int n = 0;
    for (const auto& l : All())
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

bool LogCapture::Has(std::string_view text) const {
    for (const auto& l : All())
        if (l.text == text) return true;
    return false;
}

bool LogCapture::Has(std::string_view text, engine::LogLevel level) const {
    for (const auto& l : All())
        if (l.level == level && l.text == text) return true;
    return false;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& l : All())
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

std::string LogCapture::Joined() const {
    std::string s;
    for (const auto& l : All()) s += std::string(engine::LogLevelName(l.level)) + ": " + l.text + "\n";
    return s;
}

// Moves only this capture's mark. The log keeps its lines, so an outer capture still reads them.
void LogCapture::Restart() { mark_ = engine::Log::Count(); }

}  // namespace hwtest
