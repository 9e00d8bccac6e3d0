// The engine console: information, warning and error lines.
// Lines go to standard error, to a size-bounded log file in the data folder (once one is set),
// and to an in-memory list that tests and the automation console read back by index. The file is
// created user-only (0600) and never through a symbolic link; each of its lines starts with the
// local time it was written ("2026-12-23T10:00:00.250 error: ..."). A file that cannot be opened
// is said once, as an error line; the console then goes on without it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);  // "info", "warning", "error"

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
    static void Write(LogLevel level, const std::string& text);

    // Concatenates any streamable values: Log::Info(Log::Cat("Ins: ", path)).
    template <typename... Args>
    static std::string Cat(const Args&... args) {
        std::ostringstream s;
        (s << ... << args);
        return s.str();
    }

    // Lines kept in memory, numbered from 0 since the process started (or the last Clear).
    static std::vector<LogLine> Since(std::size_t mark, std::size_t* next = nullptr);
    static std::size_t Count();
    static void Clear();
    static bool Contains(const std::string& fragment, LogLevel level);
    static bool Contains(const std::string& fragment);

    // Sets the file that receives every line from now on; the file is kept under maxBytes by
    // moving it to "<path>.1" when it grows past the bound. False (after one error line) when it
    // cannot be opened.
    static bool SetFile(const std::string& path, std::size_t maxBytes = 1 << 20);
    static void CloseFile();
    // Standard error echo can be silenced (tests keep stderr quiet when they provoke errors).
    static void SetEcho(bool echo);
    // The in-memory list keeps at most this many lines (oldest dropped, numbering continues).
    static void SetMemoryLimit(std::size_t lines);
};

}  // namespace engine
