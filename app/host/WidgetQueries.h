// What the automation console reads from and does to objects: pressing a widget as a finger
// would, the fields of "query", the text an object shows, and the analytics events recorded.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace app {

class GameHost;

std::string ComponentTypeName(const engine::Component& c);
// Presses the widget at `path` through the event system; throws with "not found", "inactive",
// "covered" or "not interactable" when a finger could not press it.
nlohmann::json PressWidget(GameHost& host, const std::string& path);
nlohmann::json QueryObject(engine::World& world, const std::string& path);
std::optional<std::string> ShownText(const engine::GameObject& go);
nlohmann::json AnalyticsEventsSince(std::size_t since);

}  // namespace app
