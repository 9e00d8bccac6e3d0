/*
 * Picks the renderer once at installation, then lets the window's state decide whether frames are
 * drawn. WindowEventSystem pumps events at frame start and passes changes on to the world, while
 * OnRender asks the window itself. The constructor replaces a null renderer with a NullRenderer,
 * so renderer_ can be used without a check.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/BillboardBatch.h"
#include "engine/render/Svg.h"

namespace engine {

RenderSystem::RenderSystem(std::unique_ptr<Renderer> renderer)
    : renderer_(renderer ? std::move(renderer) : std::make_unique<NullRenderer>()) {}

RenderSystem& RenderSystem::Install(World& world, const GraphicsOptions& options) {
    // A second call changes nothing: its options are ignored and no second window opens.
    if (auto* existing = world.GetSystem<RenderSystem>()) {
        Log::Warning("The world already has a renderer; keeping it");
        return *existing;
    }
    Svg::RegisterSpriteProvider();
    BillboardBatch::Of(world);
    std::unique_ptr<Renderer> renderer;
    if (!options.headless) {
        WindowOptions wo = options.window;
        // One bad dimension replaces both: 800 x 0 becomes the Screen size, or 1280 x 720 while
        // that is unset.
        if (wo.width <= 0 || wo.height <= 0) {
            wo.width = Screen::width() > 0 ? Screen::width() : 1280;
            wo.height = Screen::height() > 0 ? Screen::height() : 720;
        }
        renderer = MakeGlRenderer(Window::Open(wo), options.render);
        if (!renderer) Log::Warning("Running without a picture: nothing will be drawn and screenshots fail");
    }
    if (!renderer) renderer = std::make_unique<NullRenderer>();
    RenderSystem& rs = world.AddSystem<RenderSystem>(std::move(renderer));
    if (!rs.isNull()) world.AddSystem<WindowEventSystem>(rs);
    world.SetDrawsFrames(!rs.isNull());
    return rs;
}

bool RenderSystem::windowInactive() {
    Window* w = renderer_->window();
    return w && w->inactive();
}

void RenderSystem::OnRender() {
    if (windowInactive()) {
        // Cleared so that a skipped frame does not report the previous frame's counts.
        stats_ = {};
        stats_.skipped = true;
        return;
    }
    renderer_->Render(*world, stats_);
}

void WindowEventSystem::OnFrameStart() {
    Window* w = render_.window();
    if (!w) return;
    w->PumpEvents();
    const bool inactive = w->inactive();
    // Only a change goes further, so components hear one pause and one resume, not one per frame.
    if (inactive == paused_) return;
    paused_ = inactive;
    Log::Info(inactive ? (w->minimised() ? "Window minimised: drawing stops"
                          : w->hidden()  ? "Window hidden: drawing stops"
                                         : "Window lost the focus: drawing stops")
                       : "Window back: drawing again");
    world->SetDrawsFrames(!inactive);
    world->SendApplicationPause(inactive);
}

}  // namespace engine
