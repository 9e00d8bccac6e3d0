/*
 * Fills a GameHost with engine services by queueing one installer, which GameHost::Start later
 * runs on the new world before it loads the first scene. The installer adds the systems, builds
 * the graphics options from the command line and the saved preferences, and installs the renderer.
 * With a real renderer it also sets the host's window hooks, one of which writes the window's
 * state back to the preferences at shutdown. Last it registers extra console commands, reached
 * through AutomationConsole's dispatch, and the projection from world to screen.
 */
#include "app/EngineModules.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "engine/automation/AutomationHooks.h"
#include "engine/core/Log.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Svg.h"
#include "engine/storage/Assets.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"

namespace app {

namespace {

// The engine's preference keys of the window as the player left it.
constexpr const char* kWidthKey = "window_width";
constexpr const char* kHeightKey = "window_height";
constexpr const char* kFullscreenKey = "window_fullscreen";
constexpr int kIconSize = 64;

// The game's icon (the same picture the desktop entry shows), drawn for the window.
void AddWindowIcon(engine::WindowOptions& w) {
    // A missing or undrawable icon is no error here and leaves `w` as it was; size and pixels are
    // set only together, so they agree.
    auto path = engine::Paths::FindAsset("icons/hearthwick.svg");
    if (!path) return;
    if (auto bitmap = engine::Svg::RasterizeFile(path->string(), kIconSize, kIconSize)) {
        w.iconSize = kIconSize;
        w.iconPixels = std::move(bitmap->pixels);
    }
}

nlohmann::json RenderReport(engine::RenderSystem& render) {
    const engine::RenderStats& s = render.stats();
    nlohmann::json j = {{"drawCalls", s.drawCalls},
                        {"triangles", s.triangles},
                        {"shadowDrawCalls", s.shadowDrawCalls},
                        {"shadowMapRendered", s.shadowMapRendered},
                        {"shadowCastersCulled", s.shadowCastersCulled},
                        {"uiDrawCalls", s.uiDrawCalls},
                        {"staticBatches", s.staticBatches},
                        {"dynamicBatches", s.dynamicBatches},
                        {"singles", s.singles},
                        {"billboards", s.billboards},
                        {"skipped", s.skipped},
                        {"quality", engine::GraphicsQualityName(render.renderer().quality())},
                        {"software", render.renderer().softwareRasterizer()},
                        {"null", render.isNull()}};
    if (engine::Window* w = render.window()) {
        j["renderer"] = w->glRenderer();
        j["vsync"] = w->vsyncAccepted();
        j["inactive"] = w->inactive();
        j["fullscreen"] = w->fullscreen();
    }
    return j;
}

}  // namespace

void InstallEngineModules(GameHost& host) {
    host.installers.push_back([&host](engine::World& w, const HostOptions& o) {
        w.AddSystem<engine::EventSystem>();
        engine::PhysicsSystem::Ensure(w);
        engine::NavigationSystem::Ensure(w);
        engine::TweenSystem::Of(w);

        engine::PrefsStore& prefs = engine::Prefs::Engine();
        engine::GraphicsOptions g;
        g.headless = o.headless;
        g.window.width = o.width;
        g.window.height = o.height;
        // The saved size counts only for a window whose size the command line left open. It is
        // clamped, so a stored width of 100 opens at 320, and a stored height of 9000 at 4320.
        if (!o.sizeGiven && !o.headless) {
            g.window.width = std::clamp(prefs.GetInt(kWidthKey, o.width), 320, 7680);
            g.window.height = std::clamp(prefs.GetInt(kHeightKey, o.height), 240, 4320);
        }
        // An explicit size also overrules a saved fullscreen state; only the fullscreen option
        // itself still applies then.
        g.window.fullscreen = o.fullscreen || (!o.sizeGiven && prefs.GetBool(kFullscreenKey, false));
        // Commands drive frames one by one; waiting for the display there would only slow them.
        g.window.vsync = !o.control && o.script.empty();
        if (!o.headless) AddWindowIcon(g.window);
        g.render.quality = engine::GraphicsSettings::SavedQuality();
        // A quality name that does not parse falls back to the saved quality instead of failing.
        if (!o.quality.empty()) g.render.quality = engine::ParseGraphicsQuality(o.quality).value_or(g.render.quality);
        // A still picture (a paused game, an open dialog over a quiet house) is not drawn again.
        g.render.skipUnchangedFrames = true;
        // The hooks and commands below capture this raw pointer, so they may run only while the
        // render system exists.
        engine::RenderSystem* render = &engine::RenderSystem::Install(w, g);
        // With the null renderer these hooks stay empty, and the host tests for that: Frame
        // presents nothing, the screenshot command replies with an error and FrameRate falls back
        // to 60 unless fps is set.
        if (!render->isNull()) {
            host.present = [render] { return render->Present(); };
            host.screenshot = [render](const std::string& path) { return render->Screenshot(path); };
            host.windowInactive = [render] { return render->windowInactive(); };
            host.waitWindowEvent = [render](int ms) {
                if (engine::Window* win = render->window()) win->WaitEvent(ms);
            };
            host.displayRate = [render] { return render->window() ? render->window()->refreshRate() : 0; };
            // GameHost::Shutdown calls this before it flushes the stores, so the values set here
            // are part of that flush. The next start reads the same three keys.
            host.beforeShutdown = [render] {
                engine::Window* win = render->window();
                if (!win) return;
                engine::PrefsStore& p = engine::Prefs::Engine();
                p.SetBool(kFullscreenKey, win->fullscreen());
                p.SetInt(kWidthKey, win->windowedSize().x);
                p.SetInt(kHeightKey, win->windowedSize().y);
            };
            engine::Log::Info(
                engine::Log::Cat("Graphics quality ", engine::GraphicsQualityName(render->renderer().quality()),
                                 render->renderer().softwareRasterizer() ? " (software rasteriser)" : ""));
        }
        engine::AutomationHooks::AddCommand("render", [render](const nlohmann::json&) {
            return nlohmann::json{{"render", RenderReport(*render)}};
        });
        // Times `frames` whole frames (step, draw, present, and waiting for the rasteriser to
        // finish), for the desktop benchmark; also the most and the mean draw calls of a frame.
        engine::AutomationHooks::AddCommand("frametime", [&host, render](const nlohmann::json& req) {
            // At least one frame must run: an empty `ms` would break front(), back() and the
            // median index, and `frames` is a divisor below.
            const int frames = std::clamp(req.value("frames", 120), 1, 100000);
            std::vector<double> ms;
            int maxDraws = 0, skipped = 0;
            long draws = 0;
            for (int i = 0; i < frames; ++i) {
                const auto t0 = std::chrono::steady_clock::now();
                host.Frame();
                render->renderer().Finish();
                ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
                maxDraws = std::max(maxDraws, render->stats().drawCalls);
                draws += render->stats().drawCalls;
                skipped += render->stats().skipped;
            }
            std::sort(ms.begin(), ms.end());
            // After the sort the middle index gives the median; for an even count it is the upper
            // of the two middle values, so 3, 5, 8, 9 reports 8.
            return nlohmann::json{{"medianMs", ms[ms.size() / 2]},
                                  {"minMs", ms.front()},
                                  {"maxMs", ms.back()},
                                  {"maxDrawCalls", maxDraws},
                                  {"meanDrawCalls", static_cast<double>(draws) / frames},
                                  {"skipped", skipped}};
        });
        // Runs frames until the game reports the given mode (at most `seconds` of frames).
        engine::AutomationHooks::AddCommand("until", [&host](const nlohmann::json& req) {
            const std::string mode = req.value("mode", "GAMEPLAY");
            // The limit counts frames at 60 to the second, whatever the host's step is: 2.5
            // seconds allows 150 frames, and 0 only tests the present mode.
            const int limit = static_cast<int>(std::clamp(req.value("seconds", 60.0), 0.0, 3600.0) * 60);
            int frames = 0;
            auto current = [] {
                const nlohmann::json state = engine::AutomationHooks::State();
                return state.contains("mode") && state["mode"].is_string() ? state["mode"].get<std::string>() : "";
            };
            // The mode is tested before each frame, so a game already there replies with 0 frames.
            while (current() != mode && frames < limit) {
                host.Frame();
                ++frames;
            }
            if (current() != mode) throw std::runtime_error("the game did not reach " + mode);
            return nlohmann::json{{"frames", frames}};
        });
        // Set for the null renderer too, since it stands outside the check above. The member is
        // static, so all hosts share it; the main camera is looked up on each call, which follows
        // a change of camera.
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
