/*
 * Turns one line of JSON into one command on the running game and one line of JSON back.
 * HandleLine checks the nesting and parses, Handle checks the envelope and adds "id" and "ok", and
 * Dispatch matches the command name, reads its arguments through the helpers and steps the host
 * where needed. Bad arguments and failed commands are thrown as exceptions, which Handle turns
 * into error replies in one place. Commands run against the host's world, so GameHost::Start must
 * have created it first.
 */
#include "app/host/AutomationConsole.h"

#include <cxxabi.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "app/host/GameHost.h"
#include "app/host/WidgetQueries.h"
#include "engine/automation/AutomationHooks.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/JsonText.h"

using nlohmann::json;

namespace app {
namespace {

struct BadRequest : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The fallback stands in only for an absent key. In drag, a missing "seconds" gives 0.3, while
// "seconds": "1" is still an error.
double NumberArg(const json& req, const char* key, std::optional<double> fallback = std::nullopt) {
    auto it = req.find(key);
    if (it == req.end()) {
        if (fallback) return *fallback;
        throw BadRequest(std::string("missing \"") + key + "\"");
    }
    if (!it->is_number()) throw BadRequest(std::string("\"") + key + "\" must be a number");
    double v = it->get<double>();
    // NaN would slip through the callers' range checks, because both `s < 0` and `s > 3600` are
    // false for it.
    if (!std::isfinite(v)) throw BadRequest(std::string("\"") + key + "\" must be finite");
    return v;
}

std::string StringArg(const json& req, const char* key) {
    auto it = req.find(key);
    if (it == req.end()) throw BadRequest(std::string("missing \"") + key + "\"");
    if (!it->is_string()) throw BadRequest(std::string("\"") + key + "\" must be a string");
    return it->get<std::string>();
}

glm::vec2 PointArg(const json& req, const char* key) {
    auto it = req.find(key);
    if (it == req.end()) throw BadRequest(std::string("missing \"") + key + "\"");
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        throw BadRequest(std::string("\"") + key + "\" must be [x, y]");
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

glm::vec2 XYArgs(const json& req) {
    return {static_cast<float>(NumberArg(req, "x")), static_cast<float>(NumberArg(req, "y"))};
}

}  // namespace

// Takes the name of the object's dynamic type and cuts it after the last "::", so app::Door gives
// Door. When demangling fails, the raw name is used instead.
std::string ComponentTypeName(const engine::Component& c) {
    int status = 0;
    const char* mangled = typeid(c).name();
    // __cxa_demangle returns a malloc'ed buffer, so it must go back through std::free, not delete.
    std::unique_ptr<char, void (*)(void*)> dem(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && dem ? dem.get() : mangled;
    auto pos = full.rfind("::");
    return pos == std::string::npos ? full : full.substr(pos + 2);
}

std::string AutomationConsole::HandleLine(const std::string& line) {
    json request;
    // A request nested without bound would be copied and echoed back (its id) recursively.
    if (auto fault = engine::JsonDepthFault(line, "request"))
        return json{{"id", nullptr}, {"ok", false}, {"error", "not JSON: " + *fault}}.dump();
    try {
        request = json::parse(line);
    } catch (const json::exception& e) {
        return json{{"id", nullptr}, {"ok", false}, {"error", std::string("not JSON: ") + e.what()}}.dump(
            -1, ' ', false, json::error_handler_t::replace);
    }
    // Reply text may hold bytes that are not valid UTF-8; dump would throw on them by default, so
    // they are replaced. Indent -1 keeps the reply on one line.
    return Handle(request).dump(-1, ' ', false, json::error_handler_t::replace);
}

json AutomationConsole::Handle(const json& request) {
    // Declared outside the try so that the error reply can carry it as well; it stays null when
    // the request has no id or is not an object.
    json id = nullptr;
    try {
        if (!request.is_object()) throw BadRequest("a request must be a JSON object");
        if (auto it = request.find("id"); it != request.end()) id = *it;
        auto c = request.find("cmd");
        if (c == request.end() || !c->is_string()) throw BadRequest("missing \"cmd\"");
        json reply = Dispatch(c->get<std::string>(), request);
        // Setting a key on an array or a number would throw, so a result that is not an object is
        // dropped for an empty one.
        if (!reply.is_object()) reply = json::object();
        // Written last, so a command's own "id" or "ok" cannot replace the envelope's.
        reply["id"] = id;
        reply["ok"] = true;
        return reply;
    } catch (const std::exception& e) {
        return json{{"id", id}, {"ok", false}, {"error", e.what()}};
    }
}

// Built-in names are compared first, and commands added through AutomationHooks are tried only at
// the end, so a built-in wins over an added one of the same name.
json AutomationConsole::Dispatch(const std::string& cmd, const json& req) {
    using namespace engine;
    World& w = host_.world();
    if (cmd == "advance") {
        double s = NumberArg(req, "seconds");
        if (s < 0) throw BadRequest("\"seconds\" must not be negative");
        if (s > 86400 * 7) throw BadRequest("\"seconds\" is more than a week");
        host_.AdvanceSeconds(s);
        return {{"time", Time::time()}, {"frame", Time::frameCount()}};
    }
    if (cmd == "frames") {
        double n = NumberArg(req, "n");
        if (n < 0 || n > 10'000'000 || n != std::floor(n)) throw BadRequest("\"n\" must be a whole number of frames");
        for (long i = 0; i < static_cast<long>(n); ++i) host_.Frame();
        return {{"time", Time::time()}, {"frame", Time::frameCount()}};
    }
    if (cmd == "tap") {
        glm::vec2 p = XYArgs(req);
        // Down and up get a frame each; injected together, the game would have no step in which
        // the pointer is held.
        Input::InjectPointerDown(0, p);
        host_.Frame();
        Input::InjectPointerUp(0, p);
        host_.Frame();
        return json::object();
    }
    if (cmd == "hold") {
        glm::vec2 p = XYArgs(req);
        double s = NumberArg(req, "seconds");
        if (s < 0 || s > 3600) throw BadRequest("\"seconds\" out of range");
        Input::InjectPointerDown(0, p);
        host_.Frame();
        host_.AdvanceSeconds(s);
        Input::InjectPointerUp(0, p);
        host_.Frame();
        return json::object();
    }
    if (cmd == "drag") {
        glm::vec2 from = PointArg(req, "from"), to = PointArg(req, "to");
        double s = NumberArg(req, "seconds", 0.3);
        if (s < 0 || s > 3600) throw BadRequest("\"seconds\" out of range");
        // With a frame step of 0.25 and 1 second this gives 4 moves, at 25, 50, 75 and 100 percent
        // of the way. The minimum of two keeps a midpoint even for 0 seconds, and the last move
        // lands on `to`.
        int steps = std::max(2, static_cast<int>(s / host_.options().frameStep));
        Input::InjectPointerDown(0, from);
        host_.Frame();
        for (int i = 1; i <= steps; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(steps);
            Input::InjectPointerMove(0, from + (to - from) * t);
            host_.Frame();
        }
        Input::InjectPointerUp(0, to);
        host_.Frame();
        return json::object();
    }
    if (cmd == "back") {
        Input::InjectKey(Key::Escape, true);
        host_.Frame();
        Input::InjectKey(Key::Escape, false);
        host_.Frame();
        return json::object();
    }
    if (cmd == "press") return PressWidget(host_, StringArg(req, "path"));
    if (cmd == "query") return QueryObject(w, StringArg(req, "path"));
    if (cmd == "find") {
        json paths = json::array();
        if (req.contains("name")) {
            std::string name = StringArg(req, "name");
            for (GameObject* g : w.AllObjects())
                if (g->name == name) paths.push_back(g->Path());
        } else if (req.contains("type")) {
            std::string type = StringArg(req, "type");
            for (GameObject* g : w.AllObjects())
                for (auto& c : g->components())
                    if (ComponentTypeName(*c) == type) {
                        paths.push_back(g->Path());
                        // One match is enough: without the break, an object with two components of
                        // this type would be listed twice.
                        break;
                    }
        } else if (req.contains("text")) {
            std::string text = StringArg(req, "text");
            for (GameObject* g : w.AllObjects())
                if (auto shown = ShownText(*g); shown && shown->find(text) != std::string::npos)
                    paths.push_back(g->Path());
        } else {
            throw BadRequest("find needs \"name\", \"type\" or \"text\"");
        }
        return {{"paths", paths}};
    }
    if (cmd == "state") {
        json state = AutomationHooks::State();
        state["scene"] = w.scenes().ActiveSceneName();
        state["sceneLoading"] = w.scenes().IsLoading();
        return {{"state", state}};
    }
    if (cmd == "log") {
        double since = NumberArg(req, "since", 0.0);
        if (since < 0) throw BadRequest("\"since\" must not be negative");
        std::size_t next = 0;
        json lines = json::array();
        for (auto& l : Log::Since(static_cast<std::size_t>(since), &next))
            lines.push_back({{"level", LogLevelName(l.level)}, {"text", l.text}});
        return {{"lines", lines}, {"next", next}};
    }
    if (cmd == "events") {
        double since = NumberArg(req, "since", 0.0);
        if (since < 0) throw BadRequest("\"since\" must not be negative");
        return AnalyticsEventsSince(static_cast<std::size_t>(since));
    }
    if (cmd == "clock") {
        double offset = NumberArg(req, "offset");
        if (std::string why; !Clock::Shift(offset, &why)) throw BadRequest(why);
        return {{"now", Clock::FormatLocal(Clock::Now())}};
    }
    if (cmd == "screenshot") {
        std::string path = StringArg(req, "path");
        // The hook is empty unless a renderer other than the null one has set it, and calling an
        // empty std::function would throw with a less helpful text.
        if (!host_.screenshot) throw BadRequest("no renderer in this run (headless): screenshots need a window");
        std::string err = host_.screenshot(path);
        if (!err.empty()) throw BadRequest(err);
        return {{"path", path}};
    }
    if (cmd == "quit") {
        // The script and control loops read this flag only after HandleLine has returned, so the
        // quit command still gets its reply; the host's own flag ends any stepping by
        // AdvanceSeconds.
        quit_ = true;
        host_.RequestQuit();
        return json::object();
    }
    if (const auto* extra = AutomationHooks::FindCommand(cmd)) return (*extra)(req);
    throw BadRequest("unknown command \"" + cmd + "\"");
}

}  // namespace app
