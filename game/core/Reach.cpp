// The once-per-caller record behind Reach and the upward calls.
#include "game/core/Reach.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string_view>

#include "engine/core/ClassSlot.h"
#include "engine/core/Log.h"

namespace game {
namespace {
// A function-local static is built on first use, so a report made during another file's static
// initialisation still finds a live set.
std::set<std::string>& Told() {
    static std::set<std::string> told;
    return told;
}
const bool registered = (engine::OnWorldTeardown([] { Told().clear(); }), true);

// "/work/x/game/stats/PlayerStatsManager.cpp" reads as "game/stats/PlayerStatsManager.cpp".
std::string_view SourcePath(std::string_view file) {
    // The roots are tried in this order and the last match of a root counts:
    // "/work/game/tests/X.cpp" gives "game/tests/X.cpp", as "/game/" comes first.
    for (std::string_view root : {"/game/", "/tests/", "/engine/", "/app/"})
        if (const auto at = file.rfind(root); at != std::string_view::npos) return file.substr(at + 1);
    return file;
}
}  // namespace

void ReportMissing(const char* what, Caller where) {
    const std::string caller = engine::Log::Cat(where.function, " (", SourcePath(where.file), ":", where.line, ")");
    // The key joins part and caller, so one call site missing two managers gets two lines.
    if (!Told().insert(std::string(what) + "|" + caller).second) return;
    engine::Log::Warning(engine::Log::Cat("No ", what, " to call from ", caller, ": that call is skipped"));
}

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, hence free as the deleter. If it fails, the mangled
    // name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    if (const auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

}  // namespace game
