/*
 * Works out the data folder and the asset search order from explicit overrides, the environment,
 * the user database and the location of the executable. The overrides sit in one process-wide
 * state that setters change and later queries read. Setting a data folder only records it; asking
 * for it creates it. Asset lookups vet the relative path first, then probe the roots in order.
 */
#include "engine/storage/Paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct PathState {
    std::filesystem::path dataDir;      // override; empty means the default
    std::filesystem::path preparedDir;  // the folder DataDir last created or found
    // Empty means no extra root; AssetRoots skips empty paths.
    std::filesystem::path assetRoot;
};
// Built on the first call, so it is ready even for code that runs during static initialisation.
PathState& S() {
    static PathState s;
    return s;
}

std::filesystem::path AbsoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    std::filesystem::path p(value);
    // Relative values are invalid for these variables and would depend on the current folder.
    return p.is_absolute() ? p : std::filesystem::path();
}

// The entry's strings live in buffer, so the home folder is copied into the returned path before
// buffer goes away. A user with no entry gives return code 0 with a null result, hence both
// checks.
std::filesystem::path HomeFromPasswd() {
    std::vector<char> buffer(16384);
    passwd pw{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &pw, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_dir &&
        *result->pw_dir)
        return result->pw_dir;
    return {};
}

// The link is read once per process. If that fails the path is empty, and AssetRoots leaves out
// both folders next to the executable.
std::filesystem::path ExeDir() {
    static const std::filesystem::path dir = [] {
        std::error_code ec;
        auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        return ec ? std::filesystem::path() : exe.parent_path();
    }();
    return dir;
}

}  // namespace

std::filesystem::path Paths::DefaultDataDir() {
    if (auto xdg = AbsoluteFromEnv("XDG_DATA_HOME"); !xdg.empty()) return xdg / "hearthwick";
    auto home = AbsoluteFromEnv("HOME");
    if (home.empty()) home = HomeFromPasswd();
    if (!home.empty()) return home / ".local" / "share" / "hearthwick";
    std::error_code ec;
    auto here = std::filesystem::current_path(ec);
    Log::Error(Log::Cat("no home folder is known; keeping the game's data in ", (here / "hearthwick-data").string()));
    return here / "hearthwick-data";
}

std::filesystem::path Paths::DataDir() {
    auto& s = S();
    // Without an override the environment is read again on each call, so a changed HOME leads to a
    // new folder being prepared.
    std::filesystem::path dir = s.dataDir.empty() ? DefaultDataDir() : s.dataDir;
    if (dir != s.preparedDir) {
        EnsureDirectory(dir);
        // Remembered even on failure, so one bad folder gives one error line, not one per call.
        s.preparedDir = dir;
    }
    return dir;
}

void Paths::SetDataDir(const std::filesystem::path& dir) {
    if (dir.empty()) {
        S().dataDir.clear();
        return;
    }
    std::error_code ec;
    auto absolute = std::filesystem::absolute(dir, ec);
    // Made absolute now, so a later change of the current folder does not move the data. From
    // /home/u, "saves/../data" becomes /home/u/data.
    S().dataDir = (ec ? dir : absolute).lexically_normal();
}

bool Paths::EnsureDirectory(const std::filesystem::path& dir) {
    if (dir.empty()) {
        Log::Error("cannot create a folder with an empty name");
        return false;
    }
    std::filesystem::path prefix;
    // For /a/b the prefix grows as /, /a, /a/b, so each parent exists before its child is made.
    for (const auto& part : dir.lexically_normal()) {
        if (part.empty()) continue;  // trailing separator
        prefix /= part;
        struct stat st {};
        if (::stat(prefix.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) continue;
            Log::Error(Log::Cat("cannot create folder ", dir.string(), ": ", prefix.string(), " is not a folder"));
            return false;
        }
        // EEXIST is accepted because another process may create the folder between the stat and
        // this call.
        if (::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
            Log::Error(Log::Cat("cannot create folder ", prefix.string(), ": ", std::strerror(errno)));
            return false;
        }
        // mkdir's mode is masked by the umask; make it exactly user-only.
        ::chmod(prefix.c_str(), 0700);
    }
    return true;
}

void Paths::SetAssetRoot(const std::filesystem::path& dir) { S().assetRoot = dir; }

std::vector<std::filesystem::path> Paths::AssetRoots() {
    std::vector<std::filesystem::path> roots;
    auto add = [&roots](const std::filesystem::path& p) {
        if (p.empty()) return;
        auto normal = p.lexically_normal();
        // Comparing normalised paths drops a repeated root and keeps its earliest place. An
        // executable in /opt/hw/bin gives /opt/hw/share/hearthwick/assets for the second folder
        // below.
        if (std::find(roots.begin(), roots.end(), normal) == roots.end()) roots.push_back(normal);
    };
    add(S().assetRoot);
#ifdef HW_GENERATED_ASSET_DIR
    add(HW_GENERATED_ASSET_DIR);
#endif
    if (auto exe = ExeDir(); !exe.empty()) {
        add(exe / "assets");
        add(exe / ".." / "share" / "hearthwick" / "assets");
    }
#ifdef HW_SOURCE_ASSET_DIR
    add(HW_SOURCE_ASSET_DIR);
#endif
    return roots;
}

bool Paths::IsSafeRelativePath(const std::string& relativePath) {
    if (relativePath.empty() || relativePath.front() == '/') return false;
    if (relativePath.find('\0') != std::string::npos) return false;
    std::size_t start = 0;
    // Only whole parts are compared: "a..b" passes, while "ui/../x" is refused at its second part
    // even though it would stay inside the root.
    while (start <= relativePath.size()) {
        std::size_t end = relativePath.find('/', start);
        if (end == std::string::npos) end = relativePath.size();
        if (relativePath.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> Paths::FindAsset(const std::string& relativePath) {
    if (!IsSafeRelativePath(relativePath)) {
        Log::Error(Log::Cat("asset path \"", relativePath,
                            "\" is refused: it must be relative and stay inside the asset folder"));
        return std::nullopt;
    }
    for (const auto& root : AssetRoots()) {
        std::error_code ec;
        // Joining an absolute path would discard root, which is why the check above must come
        // first.
        auto candidate = root / relativePath;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

void Paths::Reset() {
    auto& s = S();
    s.dataDir.clear();
    // Clearing this makes the next DataDir call check and create its folder again, even if the
    // path is the same.
    s.preparedDir.clear();
    s.assetRoot.clear();
}

}  // namespace engine
