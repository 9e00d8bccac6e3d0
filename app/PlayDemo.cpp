#include "app/PlayDemo.h"

#include <iostream>

#include "engine/automation/AutomationHooks.h"
#include "engine/core/Clock.h"
#include "engine/core/Time.h"

namespace app {
namespace {
using nlohmann::json;

void PrintStats(const char* heading, const json& state) {
    std::cout << heading << "\n";
    if (state.contains("stats")) {
        std::cout << "  ";
        for (auto& [k, v] : state["stats"].items()) std::cout << k << " " << v.dump() << "  ";
        std::cout << "\n";
    }
}

// One step of the demo, as a player's tap would be sent by a tool.
bool Do(GameHost& h, const json& request, const char* what) {
    json reply = h.console().Handle(request);
    bool ok = reply.value("ok", false);
    std::cout << (ok ? "  - " : "  ! ") << what;
    if (!ok) std::cout << " (" << reply.value("error", std::string("?")) << ")";
    std::cout << "\n";
    return ok;
}

// Plays the first family activity the way a player would: open the panel, start the row, watch
// the mother act, collect the reward.
void PlayOneActivity(GameHost& h) {
    json state = engine::AutomationHooks::State();
    std::string activity;
    if (state.contains("catalogue") && state["catalogue"].contains("Family") && !state["catalogue"]["Family"].empty())
        activity = state["catalogue"]["Family"][0].get<std::string>();
    if (activity.empty()) {
        std::cout << "  (no family activity to play)\n";
        return;
    }
    std::cout << "Playing \"" << activity << "\":\n";
    if (!Do(h, {{"cmd", "press"}, {"path", "HUD/Family"}}, "open the Family panel")) return;
    Do(h, {{"cmd", "advance"}, {"seconds", 0.5}}, "let the panel slide in");
    if (!Do(h, {{"cmd", "press"}, {"path", activity + "/Start"}}, "start the activity")) return;
    // Wait for the completion popup while the mother acts it out.
    for (int i = 0; i < 120; ++i) {
        h.AdvanceSeconds(0.5);
        if (h.world().FindPath("ActivityComplete/CompletePopupSubMenu/Card/Collect")) break;
    }
    Do(h, {{"cmd", "press"}, {"path", "ActivityComplete/CompletePopupSubMenu/Card/Collect"}}, "collect the reward");
    h.AdvanceSeconds(1.0);
}
}  // namespace

void InstallPlayDemo(GameHost& host) {
    host.afterStart = [](GameHost& h) {
        // The intro loads the house in the background; give it a few seconds.
        for (int i = 0; i < 20 && h.world().scenes().ActiveSceneName() != "Gameplay"; ++i) h.AdvanceSeconds(0.25);
        h.AdvanceSeconds(1.0);
        PrintStats("Hearthwick demo: the household at the start", engine::AutomationHooks::State());
        PlayOneActivity(h);
        PrintStats("After the activity", engine::AutomationHooks::State());
    };
    host.summary = [](GameHost& h) {
        std::cout << "Played " << h.playedSeconds() << " s of game time (wall clock now "
                  << engine::Clock::FormatLocal(engine::Clock::Now()) << ")\n";
        PrintStats("The household at the end", engine::AutomationHooks::State());
    };
}

}  // namespace app
