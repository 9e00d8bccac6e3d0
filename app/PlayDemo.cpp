#include "app/PlayDemo.h"

#include <iostream>

#include "engine/automation/AutomationHooks.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"

namespace app {
namespace {
void PrintStats(const char* heading, const nlohmann::json& state) {
    std::cout << heading << "\n";
    if (state.contains("stats"))
        for (auto& [k, v] : state["stats"].items()) std::cout << "  " << k << ": " << v.dump() << "\n";
    for (const char* key : {"mode", "refillSeconds", "busy"})
        if (state.contains(key)) std::cout << "  " << key << ": " << state[key].dump() << "\n";
}
}  // namespace

void InstallPlayDemo(GameHost& host) {
    host.afterStart = [](GameHost& h) {
        h.AdvanceSeconds(0.5);
        PrintStats("Hearthwick demo: the household at the start", engine::AutomationHooks::State());
    };
    host.summary = [](GameHost& h) {
        std::cout << "Played " << h.playedSeconds() << " s of game time (wall clock now "
                  << engine::Clock::FormatLocal(engine::Clock::Now()) << ")\n";
        PrintStats("The household at the end", engine::AutomationHooks::State());
    };
}

}  // namespace app
