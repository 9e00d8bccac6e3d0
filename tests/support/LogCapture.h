// The console lines written from the capture's construction on, for tests that provoke and check
// messages. The echo to standard error is off while a capture lives (the provoked lines stay off
// the terminal) and back on when it goes; the lines themselves are still kept and read back here.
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
    // Lines at `level` whose text contains `fragment` (every line at that level for "").
    int Count(engine::LogLevel level, std::string_view fragment = "") const;
    // A line whose text is exactly `text` (at `level`, for the second form).
    bool Has(std::string_view text) const;
    bool Has(std::string_view text, engine::LogLevel level) const;
    // A line whose text contains `fragment`.
    bool Contains(std::string_view fragment) const;
    // "level: text" lines, for failure messages.
    std::string Joined() const;
    // Forgets what was written so far; later reads start from here.
    void Restart();

private:
    std::size_t mark_;
};

}  // namespace hwtest
