// `mode`: enter a mode by name or go back one, and the mode fields of `state`.
#include <stdexcept>

#include "game/core/GameManager.h"
#include "game/scenes/automation/AutomationCommands.h"

namespace game::automation {
using nlohmann::json;

// Without a game manager both modes carry the name of GameState::NONE and the history is an empty
// array, so the fields are present either way.
json ModeJson() {
    json out;
    GameManager* gm = GameManager::Instance;
    out["mode"] = GameStateName(gm ? gm->currentState : GameState::NONE);
    out["previousMode"] = GameStateName(gm ? gm->previousState : GameState::NONE);
    json history = json::array();
    if (gm)
        for (GameState s : gm->previousStateStack) history.push_back(GameStateName(s));
    out["history"] = history;
    return out;
}

// "set" wins when both arguments are given, and "back": false counts as not given. The reply is
// read after the change, so it shows the mode the manager ended up in.
json ModeCommand(const json& r) {
    GameManager* gm = GameManager::Instance;
    if (!gm) throw std::runtime_error("there is no game manager");
    if (r.contains("set")) {
        // The name is resolved before the manager is touched, so an unknown one leaves the mode
        // unchanged.
        auto state = GameStateFromName(TextArg(r, "set"));
        if (!state) throw std::runtime_error("unknown mode \"" + r["set"].get<std::string>() + "\"");
        gm->SetGameState(*state);
    } else if (r.value("back", false)) {
        gm->OnClickBackButton();
    } else {
        throw std::runtime_error("expected \"set\": mode name, or \"back\": true");
    }
    return ModeJson();
}

}  // namespace game::automation
