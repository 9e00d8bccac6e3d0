/*
 * Keeps one process-wide registry of state providers and commands, filled by registration and read
 * by name or as a merged snapshot.
 */
#include "engine/automation/AutomationHooks.h"

#include <vector>

namespace engine {
namespace {
struct Hooks {
    std::vector<std::pair<std::string, std::function<void(nlohmann::json&)>>> providers;
    std::map<std::string, AutomationHooks::Command> commands;
};
// Built on first use, so registering from another file's static initialiser works.
Hooks& H() {
    static Hooks h;
    return h;
}
}  // namespace

void AutomationHooks::AddStateProvider(const std::string& name, std::function<void(nlohmann::json&)> provider) {
    for (auto& p : H().providers)
        if (p.first == name) {
            // Replacing in place keeps the provider's position, and later providers can overwrite
            // keys set by earlier ones.
            p.second = std::move(provider);
            return;
        }
    H().providers.emplace_back(name, std::move(provider));
}

nlohmann::json AutomationHooks::State() {
    nlohmann::json state = nlohmann::json::object();
    for (auto& p : H().providers) p.second(state);
    return state;
}

void AutomationHooks::AddCommand(const std::string& name, Command command) { H().commands[name] = std::move(command); }

// The pointer refers into the map and dangles after Clear.
const AutomationHooks::Command* AutomationHooks::FindCommand(const std::string& name) {
    auto it = H().commands.find(name);
    return it == H().commands.end() ? nullptr : &it->second;
}

void AutomationHooks::Clear() { H() = Hooks{}; }

}  // namespace engine
