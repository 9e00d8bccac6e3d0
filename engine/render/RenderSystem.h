// The renderer's hook into the frame. Install() opens the window (unless the run is headless or
// no display can be had, in which case the null renderer stands in and says so), registers the
// SVG sprite provider and the billboard batch, and adds two systems: one that pumps the window's
// events before input is read, and this one, which draws every enabled camera by depth and then
// the UI canvases after LateUpdate. It also tells the world whether its frames are drawn
// (World::drawsFrames: true with a window, false with the null renderer), which lets work done
// only for the picture stop in headless runs. Present() shows the frame (the executable calls it
// after each Step); Screenshot() writes the last frame as PNG. While nobody can see the window
// (minimised, hidden, focus lost) nothing is drawn or presented, the world is told it is not
// drawn, and every component hears OnApplicationPause(true) — and OnApplicationPause(false) when
// the window is back.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace engine {

struct GraphicsOptions {
    bool headless = false;
    WindowOptions window;
    RenderOptions render;
};

class RenderSystem : public WorldSystem {
public:
    explicit RenderSystem(std::unique_ptr<Renderer> renderer);

    // Adds the render system (and its event pump) to a world; returns it.
    static RenderSystem& Install(World& world, const GraphicsOptions& options);

    int order() const override { return 1000; }
    void OnRender() override;

    bool Present() { return renderer_->Present(); }
    std::string Screenshot(const std::string& path) { return renderer_->Screenshot(path); }
    std::optional<Bitmap> Capture() { return renderer_->Capture(); }
    bool isNull() const { return renderer_->isNull(); }
    Window* window() { return renderer_->window(); }
    const RenderStats& stats() const { return stats_; }
    // True while the window cannot be seen: frames are not drawn.
    bool windowInactive();
    Renderer& renderer() { return *renderer_; }

private:
    std::unique_ptr<Renderer> renderer_;
    RenderStats stats_;
};

// Pumps the window's events at the start of every frame, before the input system reads them.
class WindowEventSystem : public WorldSystem {
public:
    explicit WindowEventSystem(RenderSystem& render) : render_(render) {}
    int order() const override { return -2000; }
    void OnFrameStart() override;
    bool paused() const { return paused_; }

private:
    RenderSystem& render_;
    bool paused_ = false;
};

}  // namespace engine
