// Helpers for the platform tests: a private temporary folder, console lines captured since
// construction, whole-file reads.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace platform_test {

// Ties a scratch folder and a view of the log to the lifetime of an object, and adds plain file
// reading. TempDir creates its folder on construction and removes it on destruction. LogCapture
// stores only a position in the shared engine::Log, and each query reads the lines from that
// position on again.
class TempDir {
public:
    TempDir() {
        // mkdtemp replaces the six X characters inside this buffer, so the path is built from it
        // only after the call. If the call fails, path_ stays empty.
        std::string pattern = (std::filesystem::temp_directory_path() / "hw-platform-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
    }
    ~TempDir() {
        // The error_code overload reports failure without throwing, as a destructor must not let
        // an exception out.
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same folder a second time, possibly while the other object still
    // uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

class LogCapture {
public:
    LogCapture() : mark_(engine::Log::Count()) { engine::Log::SetEcho(false); }
    ~LogCapture() { engine::Log::SetEcho(true); }
    // The default empty fragment is found in every text, so Count(level) alone counts all lines of
    // that level.
    int Count(engine::LogLevel level, const std::string& fragment = "") const {
        int n = 0;
        for (const auto& l : engine::Log::Since(mark_))
            if (l.level == level && l.text.find(fragment) != std::string::npos) ++n;
        return n;
    }
    // Needs the whole line to be equal, unlike Count, which accepts a fragment.
    bool Has(const std::string& text) const {
        for (const auto& l : engine::Log::Since(mark_))
            if (l.text == text) return true;
        return false;
    }
    std::string Joined() const {
        std::string s;
        for (const auto& l : engine::Log::Since(mark_))
            s += std::string(engine::LogLevelName(l.level)) + ": " + l.text + "\n";
        return s;
    }

private:
    std::size_t mark_;
};

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A final newline adds no empty entry: "a\nb\n" gives two lines.
inline std::vector<std::string> ReadLines(const std::filesystem::path& p) {
    std::vector<std::string> out;
    std::istringstream in(ReadFile(p));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

}  // namespace platform_test
