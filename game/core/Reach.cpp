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
std::set<std::string>& Told() {
    static std::set<std::string> told;
    return told;
}
const bool registered = (engine::OnWorldTeardown([] { Told().clear(); }), true);

// "void game::HUDManager::EnableHud(bool)" reads as "HUDManager::EnableHud".
std::string CallerName(std::string_view function) {
    function = function.substr(0, function.find('('));
    if (const auto space = function.rfind(' '); space != std::string_view::npos) function.remove_prefix(space + 1);
    std::string out(function);
    for (std::string_view noise : {"game::", "{anonymous}::"})
        for (auto at = out.find(noise); at != std::string::npos; at = out.find(noise)) out.erase(at, noise.size());
    return out;
}
}  // namespace

void ReportMissing(const char* what, const std::source_location& where) {
    const std::string caller = CallerName(where.function_name());
    if (!Told().insert(std::string(what) + "|" + caller + "|" + std::to_string(where.line())).second) return;
    engine::Log::Warning(engine::Log::Cat("No ", what, " to call from ", caller, ": that call is skipped"));
}

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    if (const auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

}  // namespace game
