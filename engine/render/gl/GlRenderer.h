// The OpenGL 3.3 renderer. A frame: merge resting geometry into static batches and moving small
// meshes into per-material dynamic ones, render the sun's shadow map when anything that casts
// changed (the resting casters into a map of their own that is kept, the moving ones over a copy
// of it, at half rate; casters whose shadow cannot fall where a camera looks are left out), draw
// every enabled camera by depth into the scene target (opaque batches, then singles by material,
// billboards, then transparent surfaces far to near), smooth its edges (multisample resolve at
// High quality, the post edge filter at Low), draw the UI batches on top, and copy to the window.
// The resolved picture is kept, so a screenshot reads exactly the last frame. With
// skipUnchangedFrames a frame whose inputs (geometry, materials, cameras, light, billboards, UI)
// hash the same as the last drawn one is not drawn or presented.
#pragma once
#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Renderer.h"
#include "engine/render/SceneBatcher.h"
#include "engine/render/UiAtlas.h"
#include "engine/render/UiBatcher.h"
#include "engine/render/Window.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GpuCache.h"

namespace engine {
class Camera;
class Light;
class Material;
class BillboardBatch;
}  // namespace engine

namespace engine::gl {

class GlRenderer : public Renderer {
public:
    GlRenderer(std::unique_ptr<Window> window, const RenderOptions& options);
    ~GlRenderer() override;

    bool ok() const { return ok_; }
    void Render(World& world, RenderStats& stats) override;
    std::string Screenshot(const std::string& path) override;
    std::optional<Bitmap> Capture() override;
    bool Present() override;
    bool isNull() const override { return false; }
    Window* window() override { return window_.get(); }
    GraphicsQuality quality() const override { return quality_; }
    void SetQuality(GraphicsQuality q) override;
    bool softwareRasterizer() const override { return software_; }
    void Finish() override { glFinish(); }

private:
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;
        bool colorIsTexture = false;
    };
    // Everything the picture depends on, hashed (after the UI is built).
    std::uint64_t FrameSignature(World& world, const std::vector<DrawItem>& items, Light* sun,
                                 BillboardBatch* billboards) const;
    void ApplyEdgeFilter();
    void DrawShadowCasters(const std::vector<const StaticBatch*>& batches, const std::vector<const DrawItem*>& singles,
                           const glm::mat4& lightVP, RenderStats& stats);
    void MakeShadowTexture(GLuint& tex, GLuint& fbo, int size);
    void EnsureTargets(glm::ivec2 size);
    void FreeTargets();
    void DrawCamera(Camera& cam, const std::vector<DrawItem>& items, Light* sun, BillboardBatch* billboards,
                    RenderStats& stats);
    void RenderShadowMap(const std::vector<DrawItem>& items, Light& sun, RenderStats& stats);
    // Binds the surface variant the material needs and its parameters.
    void SetMaterial(const Material& m, bool receiveShadows);
    Program& SurfaceVariant(int features);
    void DrawMesh(const Mesh& mesh, const glm::mat4& model, RenderStats& stats);
    void DrawBillboards(Camera& cam, BillboardBatch& batch, RenderStats& stats);
    void DrawUi(World& world, RenderStats& stats);

    std::unique_ptr<Window> window_;
    RenderOptions options_;
    bool ok_ = false;
    glm::ivec2 size_{0};
    Target msaa_, scene_, resolved_;
    bool frameDrawn_ = false;
    GraphicsQuality requested_ = GraphicsQuality::High, quality_ = GraphicsQuality::High;
    bool software_ = false;
    bool edgeFilter_ = false;
    int highMsaa_ = 4;
    std::uint64_t lastSignature_ = 0;
    bool presentPending_ = false;

    std::unique_ptr<Program> depth_, edge_;
    Program sprite_;
    // Surface programs by feature bits (lit, adjust, shadow, textured), made on first use; each
    // remembers the camera pass whose uniforms it holds.
    struct Variant {
        std::unique_ptr<Program> program;
        std::uint64_t pass = 0;
    };
    std::array<Variant, 16> variants_;
    struct PassUniforms {
        glm::mat4 viewProj{1.0f};
        glm::vec3 cameraPos{0.0f}, lightDir{0, -1, 0}, lightColor{0.0f}, ambientSky{1.0f}, ambientGround{1.0f};
        float shadowStrength = 0;
    } pass_;
    std::uint64_t passId_ = 0;
    bool shadowsThisPass_ = false;
    Program* program_ = nullptr;
    GpuCache cache_;
    SceneBatcher batcher_;
    UiAtlas atlas_;
    UiBatcher ui_{atlas_};

    // The live map (what surfaces sample) and the kept map of the resting casters alone.
    GLuint shadowFbo_ = 0, shadowTex_ = 0, staticFbo_ = 0, staticTex_ = 0;
    GLuint sampledShadowTex_ = 0;
    int shadowSize_ = 0;
    bool shadowValid_ = false, staticValid_ = false;
    std::uint64_t shadowStamp_ = 0, staticStamp_ = 0;
    std::uint64_t shadowFrame_ = 0;
    Bounds shadowVolume_;
    glm::mat4 shadowMatrix_{1.0f};
    float shadowTexelWorld_ = 0.0f;

    GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
    GLuint bbVao_ = 0, bbVbo_ = 0, edgeVao_ = 0;
    const Material* currentMaterial_ = nullptr;
    std::uint64_t frames_ = 0;
    bool glErrorReported_ = false;
};

}  // namespace engine::gl
