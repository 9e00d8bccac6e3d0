// Fuzzes the automation console's line reader: any line gets one JSON reply and the game goes on.
// Commands that run frames (advance, frames, hold, drag, tap, back, press) or end the run are
// passed over so that a fuzzed number cannot make one input run for hours; everything else,
// parsing and argument checks included, runs for real against a small headless game.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "app/host/GameHost.h"
#include "engine/core/Engine.h"
#include "engine/storage/JsonText.h"

namespace {
app::GameHost& Host() {
    static app::GameHost* host = [] {
        engine::SceneManager::Register("FuzzScene", [](engine::World& w) {
            auto* root = w.CreateObject("Root");
            w.CreateObject("Panel", root->transform());
        });
        app::HostOptions o;
        o.headless = true;
        o.seed = 1;
        o.dataDir = (fuzz::Folder() / "data").string();
        o.now = "2026-12-23T10:00:00";
        auto* h = new app::GameHost(o);
        h->firstScene = "FuzzScene";
        if (!h->Start()) __builtin_trap();
        engine::Log::SetEcho(false);
        return h;
    }();
    return *host;
}

bool RunsFrames(const std::string& line) {
    if (engine::JsonDepthFault(line, "line")) return false;
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object()) return false;
    auto c = j.find("cmd");
    if (c == j.end() || !c->is_string()) return false;
    const std::string cmd = c->get<std::string>();
    return cmd == "advance" || cmd == "frames" || cmd == "hold" || cmd == "drag" || cmd == "tap" || cmd == "back" ||
           cmd == "press" || cmd == "quit";
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string line(reinterpret_cast<const char*>(data), size);
    if (RunsFrames(line)) return 0;
    const std::string reply = Host().console().HandleLine(line);
    auto parsed = nlohmann::json::parse(reply, nullptr, false);
    if (!parsed.is_object() || !parsed.contains("ok")) __builtin_trap();  // one JSON reply, always
    return 0;
}
