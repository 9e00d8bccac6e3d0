// What draws a frame: the OpenGL renderer in a window, or the null renderer of headless runs,
// which accepts the same scene, draws nothing and refuses screenshots. The RenderSystem owns one.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Bitmap.h"

namespace engine {

class World;
class Window;

struct RenderStats {
    int drawCalls = 0;  // every glDraw* of the frame, shadows and UI included
    int triangles = 0;
    int cameras = 0;
    int staticBatches = 0;   // merged resting geometry drawn (per camera)
    int dynamicBatches = 0;  // merged moving geometry drawn (per camera)
    int singles = 0;         // renderers drawn on their own (per camera)
    int billboards = 0;
    int uiDrawCalls = 0;
    int uiGraphics = 0;
    bool shadowMapRendered = false;
    int shadowDrawCalls = 0;      // of drawCalls, those of the shadow pass
    int shadowCastersCulled = 0;  // casters left out: they shadow nothing the cameras see
    bool skipped = false;         // nothing changed: the last picture stands and is not presented again
};

// Low: no multisampling, a cheap post edge filter instead, lower-detail far meshes; High:
// multisampling. Auto picks Low on a software rasteriser (llvmpipe, softpipe, swrast), else High.
enum class GraphicsQuality { Auto, Low, High };
const char* GraphicsQualityName(GraphicsQuality q);  // "auto", "low", "high"
// "low" / "high" / "auto" (any letter case); nothing for anything else.
std::optional<GraphicsQuality> ParseGraphicsQuality(const std::string& text);
// Whether a GL_RENDERER string names a software rasteriser.
bool IsSoftwareRenderer(const std::string& glRenderer);

struct RenderOptions {
    int msaaSamples = 4;  // 0: no multisampling (used at High quality)
    bool shadows = true;  // lights with `shadows` cast them when this is on
    int shadowMapSize = 1024;
    GraphicsQuality quality = GraphicsQuality::High;
    // A frame whose picture would come out the same as the last one is neither drawn nor
    // presented (the window keeps showing it); exposure and resizing draw again.
    bool skipUnchangedFrames = false;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Render(World& world, RenderStats& stats) = 0;
    // "" on success, else the reason (also written as an error line).
    virtual std::string Screenshot(const std::string& path) = 0;
    // The last frame's pixels (top row first); nothing before the first frame or without a window.
    virtual std::optional<Bitmap> Capture() = 0;
    // Shows the frame; false when there is no window or it was closed.
    virtual bool Present() = 0;
    virtual bool isNull() const = 0;
    virtual Window* window() { return nullptr; }
    // The quality in force (Auto resolved); High for the null renderer.
    virtual GraphicsQuality quality() const { return GraphicsQuality::High; }
    virtual void SetQuality(GraphicsQuality) {}
    virtual bool softwareRasterizer() const { return false; }
    // Waits until the GPU (or the software rasteriser) has finished every command given so far.
    virtual void Finish() {}
};

class NullRenderer : public Renderer {
public:
    void Render(World&, RenderStats&) override {}
    std::string Screenshot(const std::string& path) override;
    std::optional<Bitmap> Capture() override { return std::nullopt; }
    bool Present() override { return false; }
    bool isNull() const override { return true; }
};

// Null (after an error line) when the window or its GL context cannot be made.
std::unique_ptr<Renderer> MakeGlRenderer(std::unique_ptr<Window> window, const RenderOptions& options);

}  // namespace engine
