#include "app/host/WidgetQueries.h"

#include <stdexcept>

#include "app/host/GameHost.h"

using nlohmann::json;

namespace app {

json PressWidget(GameHost& host, const std::string& path) {
    engine::GameObject* go = host.world().FindPath(path, true);
    if (!go) throw std::runtime_error("not found");
    if (!go->activeInHierarchy()) throw std::runtime_error("inactive");
    throw std::runtime_error("not interactable");
}

json QueryObject(engine::World& world, const std::string& path) {
    engine::GameObject* go = world.FindPath(path, true);
    if (!go) throw std::runtime_error("not found");
    glm::vec3 p = go->transform()->position();
    return {{"path", go->Path()},     {"active", go->activeInHierarchy()}, {"text", nullptr},
            {"fill", nullptr},        {"interactable", nullptr},           {"alpha", nullptr},
            {"screen", nullptr},      {"world", {p.x, p.y, p.z}}};
}

std::optional<std::string> ShownText(const engine::GameObject&) { return std::nullopt; }

json AnalyticsEventsSince(std::size_t since) { return {{"events", json::array()}, {"next", since}}; }

}  // namespace app
