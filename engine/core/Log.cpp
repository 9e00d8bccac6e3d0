// The console's three outlets: standard error, the log file (appended with plain writes on a
// descriptor opened O_APPEND | O_NOFOLLOW, mode 0600) and the in-memory list.
#include "engine/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>

namespace engine {
namespace {
// Keeps the console's state in one function-local object and sends each line to the outlets that
// are on. Write is the common path: Info, Warning and Error pass through it, and it echoes,
// appends to the file, then stores the line in memory. Stored lines carry running numbers, the
// oldest being firstIndex, so a mark stays meaningful when old lines are dropped. A file of -1
// means that no log file is open.
struct LogState {
    std::deque<LogLine> lines;
    std::size_t firstIndex = 0;  // number of the oldest kept line
    std::size_t limit = 200000;
    bool echo = true;
    int file = -1;
    std::string filePath;
    std::size_t fileBytes = 0;
    std::size_t fileMax = 1 << 20;
};
// Built on first use, so logging also works from the initialisers of other static objects.
LogState& S() {
    static LogState s;
    return s;
}
// Opens (creating user-only) a log file for appending; -1 with errno set when it cannot be had.
int OpenLogFile(const std::string& path) {
    // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return -1;
    struct stat st {};
    // Checked on the open descriptor rather than the path, so the answer is about the very file
    // that will be written.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // Set after close, which may change errno itself; the caller turns it into the message.
        errno = EINVAL;
        return -1;
    }
    // A log left by an older version may be readable by others.
    if ((st.st_mode & 077) != 0) ::fchmod(fd, 0600);
    return fd;
}

// "2026-12-23T10:00:00.250 ", the machine's local time (not the game's clock, which tests and
// headless runs set to other days).
std::string TimePrefix() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    // The remainder is negative for a clock set before 1970, hence the clamp to 0 below.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms < 0 ? 0 : ms));
    return buf;
}

// A write may take only part of the line, so it goes on from where the last one ended. An
// interrupted write is retried; on another error the rest of the line is dropped without a report,
// since reporting would come back here.
void WriteLine(int fd, const std::string& line) {
    const char* p = line.data();
    std::size_t left = line.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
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
    if (s.file >= 0) {
        // The 40 leaves room for what is added to the text: 24 characters of time, at most 9 of
        // tag and the newline, 34 in all. With a bound of 1048576 and a text of 100 bytes, the
        // file is moved once fileBytes exceeds 1048436.
        if (s.fileBytes + text.size() + 40 > s.fileMax) {
            ::close(s.file);
            std::error_code ec;
            // Replaces an earlier ".1", so one old file is kept. The error_code form keeps a
            // failed rename from throwing.
            std::filesystem::rename(s.filePath, s.filePath + ".1", ec);
            s.file = OpenLogFile(s.filePath);
            s.fileBytes = 0;
        }
        // Tested again because the reopening above may have failed; later lines then skip the
        // file.
        if (s.file >= 0) {
            const std::string line = TimePrefix() + tag + text + "\n";
            WriteLine(s.file, line);
            s.fileBytes += line.size();
        }
    }
    // Stored without tag or time; the level is kept beside the text.
    s.lines.push_back({level, text});
    while (s.lines.size() > s.limit) {
        s.lines.pop_front();
        // Moves with each dropped line, so the remaining lines keep their numbers.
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
    // Counts the cleared lines as dropped: numbering goes on, and marks taken earlier remain
    // usable with Since.
    S().firstIndex += S().lines.size();
    S().lines.clear();
}

// Searches only the lines still in memory.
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

bool Log::SetFile(const std::string& path, std::size_t maxBytes) {
    auto& s = S();
    // Also sets the descriptor to -1, so the error line below does not try to reach a file.
    CloseFile();
    s.filePath = path;
    s.fileMax = maxBytes;
    s.file = OpenLogFile(path);
    if (s.file < 0) {
        // Saved first, as building the message may change errno.
        const int err = errno;
        Error("cannot open the log file " + path + " (" + std::strerror(err) + "); lines go to standard error only");
        return false;
    }
    struct stat st {};
    // Appending continues an existing file, so its present size counts towards the bound.
    s.fileBytes = ::fstat(s.file, &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
    return true;
}

void Log::CloseFile() {
    auto& s = S();
    if (s.file >= 0) ::close(s.file);
    s.file = -1;
}

void Log::SetEcho(bool echo) { S().echo = echo; }
// At least one line is kept. A lower limit takes effect at the next Write, which does the
// trimming.
void Log::SetMemoryLimit(std::size_t lines) { S().limit = lines ? lines : 1; }

}  // namespace engine
