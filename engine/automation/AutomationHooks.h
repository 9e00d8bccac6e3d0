// What the game lends the automation console: a state snapshot ("state" command) and extra
// commands a subsystem may add. The console itself lives in the executable; the engine knows
// nothing of the game, so the game registers its providers here at start-up.
#pragma once
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class AutomationHooks {
public:
    // Fills the object returned by the "state" command. Several providers may add their parts
    // (stats, mode, open panel, ...); they run in registration order on the same object.
    static void AddStateProvider(const std::string& name, std::function<void(nlohmann::json& state)> provider);
    static nlohmann::json State();

    // An extra console command: receives the request, returns the reply fields (or throws
    // std::runtime_error with the error text).
    using Command = std::function<nlohmann::json(const nlohmann::json& request)>;
    static void AddCommand(const std::string& name, Command command);
    static const Command* FindCommand(const std::string& name);

    static void Clear();
};

}  // namespace engine
