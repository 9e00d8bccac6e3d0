// The OpenGL 3.3 renderer. A frame: merge resting geometry into static batches and moving small
// meshes into per-material dynamic ones, render the sun's shadow map when anything that casts
// changed (moving casters at half rate), draw every enabled camera by depth into a multisampled
// target (opaque batches, then singles by material, billboards, then transparent surfaces far to
// near), resolve, draw the UI batches on top, and copy to the window. The resolved picture is
// kept, so a screenshot reads exactly the last frame.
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

private:
    struct Target {
        GLuint fbo = 0, color = 0, depth = 0;
    };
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
    Target msaa_, resolved_;
    bool frameDrawn_ = false;

    Program depth_, sprite_;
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

    GLuint shadowFbo_ = 0, shadowTex_ = 0;
    int shadowSize_ = 0;
    bool shadowValid_ = false;
    std::uint64_t shadowStamp_ = 0;
    std::uint64_t shadowChanges_ = 0;
    std::uint64_t shadowFrame_ = 0;
    glm::vec3 shadowDir_{0.0f};
    glm::mat4 shadowMatrix_{1.0f};
    float shadowTexelWorld_ = 0.0f;

    GLuint uiVao_ = 0, uiVbo_ = 0, uiIbo_ = 0;
    GLuint bbVao_ = 0, bbVbo_ = 0;
    const Material* currentMaterial_ = nullptr;
    std::uint64_t frames_ = 0;
    bool glErrorReported_ = false;
};

}  // namespace engine::gl
