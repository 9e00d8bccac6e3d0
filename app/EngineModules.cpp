/*
 * Queues one installer on the host; nothing is created until GameHost::Start runs its installers
 * with the new world and the options. The installer adds the systems, turns the options into
 * graphics settings and then fills the host's hooks, so it has to be queued before the host is
 * run.
 */
#include "app/EngineModules.h"

#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"

namespace app {

void InstallEngineModules(GameHost& host) {
    host.installers.push_back([&host](engine::World& w, const HostOptions& o) {
        w.AddSystem<engine::EventSystem>();
        engine::PhysicsSystem::Ensure(w);
        engine::NavigationSystem::Ensure(w);
        engine::TweenSystem::Of(w);

        engine::GraphicsOptions g;
        g.headless = o.headless;
        g.window.width = o.width;
        g.window.height = o.height;
        // Commands drive frames one by one; waiting for the display there would only slow them.
        g.window.vsync = !o.control && o.script.empty();
        engine::RenderSystem* render = &engine::RenderSystem::Install(w, g);
        // With the null renderer both hooks stay empty, and callers test for that: Frame skips
        // presenting and the screenshot command answers with an error.
        if (!render->isNull()) {
            host.present = [render] { return render->Present(); };
            host.screenshot = [render](const std::string& path) { return render->Screenshot(path); };
        }
        GameHost::worldToScreen = [](glm::vec3 p) -> std::optional<glm::vec2> {
            engine::Camera* cam = engine::Camera::main();
            if (!cam) return std::nullopt;
            glm::vec3 s = cam->WorldToScreenPoint(p);
            if (s.z < 0) return std::nullopt;  // behind the camera
            return glm::vec2(s.x, s.y);
        };
    });
}

}  // namespace app
