// The source tree keeps its documented order, read from the include lines themselves:
// - game/: every folder sits on a floor of the table in docs/architecture.md and includes only
//   its own files, the engine and folders on lower floors;
// - engine/: never includes the game or the app, and each module includes only the modules its
//   CMakeLists.txt depends on (directly or through them).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

const fs::path kRoot = HW_SOURCE_DIR;

struct Include {
    fs::path file;
    int line;
    std::string target;  // "game/stats/UserPrefs.h"
};

// Walks the tree line by line and keeps only quoted includes of .h and .cpp files; angle-bracket
// includes are passed over, so system and library headers written that way never reach the checks.
std::vector<Include> IncludesUnder(const fs::path& dir) {
    std::vector<Include> out;
    static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        std::ifstream in(entry.path());
        std::string text;
        for (int n = 1; std::getline(in, text); ++n) {
            std::smatch m;
            if (std::regex_search(text, m, quoted)) out.push_back({entry.path(), n, m[1]});
        }
    }
    return out;
}

// "game/stats/x.h" -> "stats"; nothing for a file outside a folder of `layer`.
std::optional<std::string> FolderOf(const std::string& path, const std::string& layer) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The added slash keeps "gameplay/x.h" from counting as part of "game".
    if (path.rfind(layer + "/", 0) != 0) return std::nullopt;
    const auto rest = path.substr(layer.size() + 1);
    const auto slash = rest.find('/');
    // A file directly in the layer, such as "game/x.h", leaves "x.h" with no slash and so belongs
    // to no folder.
    if (slash == std::string::npos) return std::nullopt;
    return rest.substr(0, slash);
}

// The floors table of docs/architecture.md: rows "| N | `a`, `b` | ... |" after "<!-- floors -->".
std::map<std::string, int> Floors() {
    std::ifstream in(kRoot / "docs/architecture.md");
    std::map<std::string, int> floors;
    std::string line;
    bool inTable = false;
    static const std::regex row(R"(^\|\s*(\d+)\s*\|([^|]*)\|)");
    static const std::regex name("`([a-z0-9_]+)`");
    while (std::getline(in, line)) {
        if (line.find("<!-- floors -->") != std::string::npos) inTable = true;
        else if (inTable && line.find("<!-- /floors -->") != std::string::npos) break;
        std::smatch m;
        // The table's heading and its dashed rule have no number in the first column, so they fail
        // the pattern and are skipped like the text before the marker.
        if (!inTable || !std::regex_search(line, m, row)) continue;
        const int floor = std::stoi(m[1]);
        const std::string names = m[2];
        // A row "| 2 | `a`, `b` | ... |" puts both a and b on floor 2. A folder named in two rows
        // keeps the floor of the later one.
        for (std::sregex_iterator it(names.begin(), names.end(), name), end; it != end; ++it) floors[(*it)[1]] = floor;
    }
    return floors;
}

std::string Where(const Include& inc) {
    return fs::relative(inc.file, kRoot).string() + ":" + std::to_string(inc.line) + " includes " + inc.target;
}

// Checks first that the table covers the folders on disk, then compares the floors at both ends of
// each include.
TEST(IncludeOrder, EveryGameFolderHasAFloorAndIncludesOnlyLowerFloors) {
    const auto floors = Floors();
    // An unreadable document or a lost marker yields an empty map; stopping here names that one
    // cause instead of failing for every folder.
    ASSERT_GE(floors.size(), 10u) << "the floors table of docs/architecture.md was not found";
    for (const auto& entry : fs::directory_iterator(kRoot / "game")) {
        if (!entry.is_directory()) continue;
        EXPECT_TRUE(floors.count(entry.path().filename().string()))
            << "game/" << entry.path().filename().string() << " has no floor in docs/architecture.md";
    }

    for (const Include& inc : IncludesUnder(kRoot / "game")) {
        // Files found on disk carry the root in front while include targets do not; making the
        // path relative lets FolderOf read both the same way.
        const auto from = FolderOf(fs::relative(inc.file, kRoot).string(), "game");
        const auto to = FolderOf(inc.target, "game");
        EXPECT_FALSE(inc.target.rfind("app/", 0) == 0) << Where(inc) << ": the game never includes the app";
        if (!from || !to || *from == *to) continue;
        const auto a = floors.find(*from), b = floors.find(*to);
        if (a == floors.end() || b == floors.end()) continue;  // reported above
        // The comparison is strict: a folder on floor 3 may include floor 2, but not another
        // folder on floor 3. This also rules out include cycles between folders.
        EXPECT_LT(b->second, a->second) << Where(inc) << ": " << *from << " is on floor " << a->second << ", " << *to
                                        << " on floor " << b->second;
    }
}

// engine_<m> -> the engine modules named in its hw_library DEPS.
std::map<std::string, std::set<std::string>> EngineDeps() {
    std::map<std::string, std::set<std::string>> deps;
    static const std::regex dep(R"(\bengine_([a-z0-9_]+)\b)");
    for (const auto& entry : fs::directory_iterator(kRoot / "engine")) {
        const fs::path lists = entry.path() / "CMakeLists.txt";
        if (!fs::exists(lists)) continue;
        std::stringstream text;
        text << std::ifstream(lists).rdbuf();
        const std::string s = text.str();
        const std::string self = entry.path().filename().string();
        // The entry is made even when no dependency follows, so a module without any is still
        // checked. A folder without a CMakeLists.txt gets no entry, and the test passes over its
        // includes.
        auto& mine = deps[self];
        // The pattern runs over the whole text of the file, which also holds the module's own
        // name; that one is left out.
        for (std::sregex_iterator it(s.begin(), s.end(), dep), end; it != end; ++it)
            if ((*it)[1] != self) mine.insert((*it)[1]);
    }
    return deps;
}

// Follows dependencies to any depth: with a needing b and b needing c, starting from a gives b and
// c. The start itself appears only if a cycle leads back to it.
std::set<std::string> Reachable(const std::map<std::string, std::set<std::string>>& deps, const std::string& from) {
    std::set<std::string> seen;
    std::vector<std::string> todo{from};
    while (!todo.empty()) {
        const std::string m = todo.back();
        todo.pop_back();
        const auto it = deps.find(m);
        // A name without an entry stays in the result but leads no further.
        if (it == deps.end()) continue;
        for (const auto& d : it->second)
            if (seen.insert(d).second) todo.push_back(d);
    }
    return seen;
}

TEST(IncludeOrder, TheEngineKnowsNothingOfTheGameAndItsModulesIncludeOnlyTheirDependencies) {
    const auto deps = EngineDeps();
    ASSERT_FALSE(deps.empty());
    for (const Include& inc : IncludesUnder(kRoot / "engine")) {
        EXPECT_FALSE(inc.target.rfind("game/", 0) == 0 || inc.target.rfind("app/", 0) == 0) << Where(inc);
        const auto from = FolderOf(fs::relative(inc.file, kRoot).string(), "engine");
        const auto to = FolderOf(inc.target, "engine");
        // Includes within one module, and targets outside any engine folder, need no declared
        // dependency.
        if (!from || !to || *from == *to || !deps.count(*from)) continue;
        // Indirect dependencies count as well, so a module may include what its dependencies are
        // built on without naming it itself.
        EXPECT_TRUE(Reachable(deps, *from).count(*to))
            << Where(inc) << ": engine_" << *from << " does not depend on engine_" << *to;
    }
}

}  // namespace
