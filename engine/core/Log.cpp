/*
 * Sends lines to standard error, a bounded file and an in-memory queue. The level helpers all end
 * in Write, which serves the three in that order, and the read functions see only the queue. Lines
 * carry running numbers: firstIndex is the number of the oldest kept line, so a mark saved earlier
 * stays meaningful after lines are dropped or cleared.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <deque>
#include <filesystem>

namespace engine {
namespace {
struct LogState {
    std::deque<LogLine> lines;
    std::size_t firstIndex = 0;  // number of the oldest kept line
    std::size_t limit = 200000;
    bool echo = true;
    std::FILE* file = nullptr;
    std::string filePath;
    std::size_t fileBytes = 0;
    std::size_t fileMax = 1 << 20;
};
LogState& S() {
    static LogState s;
    return s;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Warning(const std::string& text) { Write(LogLevel::Warning, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, const std::string& text) {
    auto& s = S();
    const char* tag = level == LogLevel::Info ? "" : (level == LogLevel::Warning ? "warning: " : "error: ");
    if (s.echo) std::fprintf(stderr, "%s%s\n", tag, text.c_str());
    if (s.file) {
        // Checked before writing; the spare 16 bytes cover the longest tag and the newline, 9 + 1.
        if (s.fileBytes + text.size() + 16 > s.fileMax) {
            std::fclose(s.file);
            std::error_code ec;
            std::filesystem::rename(s.filePath, s.filePath + ".1", ec);
            s.file = std::fopen(s.filePath.c_str(), "w");
            s.fileBytes = 0;
        }
        if (s.file) {
            int n = std::fprintf(s.file, "%s%s\n", tag, text.c_str());
            if (n > 0) s.fileBytes += static_cast<std::size_t>(n);
            // Flushing after each line hands it to the system, so it isn't lost in the buffer if
            // the process crashes.
            std::fflush(s.file);
        }
    }
    s.lines.push_back({level, text});
    while (s.lines.size() > s.limit) {
        s.lines.pop_front();
        ++s.firstIndex;
    }
}

std::vector<LogLine> Log::Since(std::size_t mark, std::size_t* next) {
    auto& s = S();
    std::vector<LogLine> out;
    std::size_t start = mark < s.firstIndex ? s.firstIndex : mark;
    for (std::size_t i = start; i < s.firstIndex + s.lines.size(); ++i) out.push_back(s.lines[i - s.firstIndex]);
    if (next) *next = s.firstIndex + s.lines.size();
    return out;
}

std::size_t Log::Count() { return S().firstIndex + S().lines.size(); }

void Log::Clear() {
    // Advancing by the number of removed lines keeps the numbering going, so Count doesn't fall.
    S().firstIndex += S().lines.size();
    S().lines.clear();
}

bool Log::Contains(const std::string& fragment, LogLevel level) {
    for (auto& l : S().lines)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool Log::Contains(const std::string& fragment) {
    for (auto& l : S().lines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::SetFile(const std::string& path, std::size_t maxBytes) {
    auto& s = S();
    CloseFile();
    s.filePath = path;
    s.fileMax = maxBytes;
    // Append mode keeps what an earlier run wrote, so the size of the file is counted towards the
    // bound below.
    s.file = std::fopen(path.c_str(), "a");
    std::error_code ec;
    s.fileBytes = s.file ? static_cast<std::size_t>(std::filesystem::file_size(path, ec)) : 0;
}

void Log::CloseFile() {
    auto& s = S();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Log::SetEcho(bool echo) { S().echo = echo; }
// Zero becomes 1. A lower limit takes effect at the next Write, which trims the queue.
void Log::SetMemoryLimit(std::size_t lines) { S().limit = lines ? lines : 1; }

}  // namespace engine
