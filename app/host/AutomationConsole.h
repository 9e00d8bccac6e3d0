// The automation console: one JSON command a line in, one JSON reply a line out.
//   request {"id": <any>, "cmd": "<name>", ...}
//   reply   {"id": <same>, "ok": true, ...} or {"id": <same>, "ok": false, "error": "<why>"}
// A line that is not JSON, an unknown command or a bad argument gets an error reply and the game
// goes on. Commands drive the game the way a player's taps would (see docs/automation.md).
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace app {

class GameHost;

class AutomationConsole {
public:
    explicit AutomationConsole(GameHost& host) : host_(host) {}
    // Handles one line; never throws. The reply is one line of JSON without a newline.
    std::string HandleLine(const std::string& line);
    nlohmann::json Handle(const nlohmann::json& request);
    bool quitRequested() const { return quit_; }

private:
    nlohmann::json Dispatch(const std::string& cmd, const nlohmann::json& req);
    GameHost& host_;
    bool quit_ = false;
};

}  // namespace app
