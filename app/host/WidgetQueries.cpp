/*
 * Looks objects up by path and turns their state into JSON, or plays a finger tap on one. A tap is
 * injected into Input and carried by two host frames, so no widget handler is called directly.
 * PressWidget and QueryObject throw std::runtime_error for a missing object, while a query field
 * that does not apply stays null.
 */
#include "app/host/WidgetQueries.h"

#include <stdexcept>

#include "app/host/GameHost.h"
#include "engine/input/Input.h"
#include "engine/platform/SocialSdk.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

using nlohmann::json;

namespace app {

json PressWidget(GameHost& host, const std::string& path) {
    engine::World& w = host.world();
    engine::GameObject* go = w.FindPath(path, true);
    if (!go) throw std::runtime_error("not found");
    if (!go->activeInHierarchy()) throw std::runtime_error("inactive");
    engine::EventSystem* es = w.GetSystem<engine::EventSystem>();
    if (!es) throw std::runtime_error("not interactable");
    std::string why = es->WhyNotPressable(go);
    if (!why.empty()) throw std::runtime_error(why);
    auto point = engine::EventSystem::PressPoint(go);
    if (!point) throw std::runtime_error("covered");
    // Down and up each get their own frame, so the game runs once with the pointer held. `go` is
    // not used after the first frame, since a press may destroy it.
    engine::Input::InjectPointerDown(0, *point);
    host.Frame();
    engine::Input::InjectPointerUp(0, *point);
    host.Frame();
    return {{"screen", {point->x, point->y}}};
}

std::optional<std::string> ShownText(const engine::GameObject& go) {
    if (!go.activeInHierarchy()) return std::nullopt;
    // Looks at the object's own Text, with no search of its children; an enabled but empty Text
    // gives "", not nullopt.
    if (auto* t = go.GetComponent<engine::Text>(); t && t->enabled()) return t->plainText();
    return std::nullopt;
}

json QueryObject(engine::World& world, const std::string& path) {
    engine::GameObject* go = world.FindPath(path, true);
    if (!go) throw std::runtime_error("not found");
    glm::vec3 p = go->transform()->position();
    json r = {{"path", go->Path()}, {"active", go->activeInHierarchy()}, {"text", nullptr},
              {"fill", nullptr},    {"interactable", nullptr},           {"alpha", nullptr},
              {"screen", nullptr},  {"world", {p.x, p.y, p.z}}};
    const engine::Text* text = go->GetComponent<engine::Text>();
    // The object's own Text wins over a child's, and it is read even when disabled, unlike in
    // ShownText.
    if (!text) text = go->GetComponentInChildren<engine::Text>(true);
    if (text) r["text"] = text->plainText();
    if (auto* img = go->GetComponent<engine::Image>()) r["fill"] = static_cast<float>(img->fillAmount);
    if (auto* sel = go->GetComponent<engine::Selectable>())
        r["interactable"] = sel->IsInteractable() && engine::CanvasGroup::AllowsInteraction(go);
    // With a RectTransform, "world" ends up null and "screen" holds its centre; other objects keep
    // "world" and get "screen" only if the projection yields a point.
    if (auto* rt = engine::RectTransform::Of(go)) {
        r["alpha"] = engine::CanvasGroup::EffectiveAlpha(go);
        glm::vec2 c = rt->ScreenCenter();
        r["screen"] = {c.x, c.y};
        r.erase("world");
        r["world"] = nullptr;
    } else if (GameHost::worldToScreen) {
        if (auto s = GameHost::worldToScreen(p)) r["screen"] = {s->x, s->y};
    }
    return r;
}

json AnalyticsEventsSince(std::size_t since) {
    std::size_t next = since;
    // Starts as an array so that no events gives [] and not null.
    json events = json::array();
    for (const auto& e : engine::SocialSdk::Instance().EventsSince(since, &next)) events.push_back(engine::ToJson(e));
    return {{"events", events}, {"next", next}};
}

}  // namespace app
