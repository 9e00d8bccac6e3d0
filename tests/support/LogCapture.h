// The console lines written from the capture's construction on, for tests that provoke and check
// messages. The echo to standard error is off while any capture lives (the provoked lines stay off
// the terminal) and back on when the last one goes, so captures nest: a fixture's own and one a
// test makes for a few lines of its own. The lines themselves are kept and read back here.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace hwtest {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Every line since construction (or the last Restart).
    std::vector<engine::LogLine> All() const;
    // The texts of the lines at one level.
    std::vector<std::string> Lines(engine::LogLevel level) const;
    std::vector<std::string> Errors() const { return Lines(engine::LogLevel::Error); }
    // Lines at `level` whose text contains `fragment` (every line at that level for ""); the
    // second form counts at any level.
    int Count(engine::LogLevel level, std::string_view fragment = "") const;
    int Count(std::string_view fragment) const;
    // A line whose text is exactly `text` (at `level`, for the second form).
    bool Has(std::string_view text) const;
    bool Has(std::string_view text, engine::LogLevel level) const;
    // A line whose text contains `fragment` (at `level`, for the second form).
    bool Contains(std::string_view fragment) const;
    bool Contains(std::string_view fragment, engine::LogLevel level) const { return Count(level, fragment) > 0; }
    // "level: text" lines, for failure messages.
    std::string Joined() const;
    // Forgets what was written so far; later reads start from here.
    void Restart();

private:
    std::size_t mark_;
};

}  // namespace hwtest
