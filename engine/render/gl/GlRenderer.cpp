#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/BillboardBatch.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/gl/Shaders.h"

namespace engine::gl {

namespace {

// Bits that select a surface shader variant. Their sum is the index into variants_, so a lit,
// textured material uses 1 + 8 = 9, and a fifth bit would need a larger table and mask.
enum Feature { kLit = 1, kAdjust = 2, kShadow = 4, kTextured = 8 };

// The same gamma 2 the shader uses.
glm::vec3 ToLinear(const glm::vec3& c) { return c * c; }

// Frustum planes (inward normals) of a view-projection matrix.
struct Frustum {
    std::array<glm::vec4, 6> planes;
    explicit Frustum(const glm::mat4& m) {
        // glm matrices are stored by column, so after the transpose t[i] is row i. A point is
        // inside when -w <= x <= w, which gives row 3 plus row 0 for the left plane and row 3
        // minus row 0 for the right; y and z work alike.
        const glm::mat4 t = glm::transpose(m);
        planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    }
    // A box is rejected only when it lies wholly behind one plane, so a box near a frustum corner
    // may pass without being visible. The planes need no normalising because only the sign of the
    // sum counts.
    bool Sees(const Bounds& b) const {
        const glm::vec3 c = b.center(), e = b.extents();
        for (const auto& p : planes) {
            // Half the box's length along the plane normal. For the plane x >= 0, a box centred at
            // x = -2 with extent 1 gives -2 + 1 = -1 and is rejected; with extent 3 it gives 1 and
            // stays.
            const float r = e.x * std::abs(p.x) + e.y * std::abs(p.y) + e.z * std::abs(p.z);
            if (glm::dot(glm::vec3(p), c) + p.w + r < 0) return false;
        }
        return true;
    }
};

struct BillboardVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::u8vec4 color;
};

// Folds raw bytes into a running hash, one xor and one multiplication per byte, so order matters
// as well as content. Pass only data without padding, as padding bytes could differ between equal
// values.
std::uint64_t Mix(std::uint64_t h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

void Count(RenderStats& s, GLsizei indices) {
    ++s.drawCalls;
    s.triangles += indices / 3;
}

}  // namespace

GlRenderer::GlRenderer(std::unique_ptr<Window> window, const RenderOptions& options)
    : window_(std::move(window)), options_(options), sprite_("sprite", kSpriteVertex, kSpriteFragment) {
    // The shadow and edge-filter programs wait until a frame needs them; only what every frame
    // draws with is built before the first one.
    ok_ = sprite_.valid() && SurfaceVariant(kLit).valid();
    software_ = IsSoftwareRenderer(window_->glRenderer());
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    highMsaa_ = std::min(std::max(options_.msaaSamples, 0), static_cast<int>(maxSamples));
    SetQuality(options_.quality);
    glGenVertexArrays(1, &edgeVao_);
    // Meshes without colours read this constant for the colour attribute.
    glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);

    glGenVertexArrays(1, &uiVao_);
    glGenBuffers(1, &uiVbo_);
    glGenBuffers(1, &uiIbo_);
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, uiIbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiGpuVertex),
                          reinterpret_cast<void*>(offsetof(UiGpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiGpuVertex),
                          reinterpret_cast<void*>(offsetof(UiGpuVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiGpuVertex),
                          reinterpret_cast<void*>(offsetof(UiGpuVertex, color)));

    glGenVertexArrays(1, &bbVao_);
    glGenBuffers(1, &bbVbo_);
    glBindVertexArray(bbVao_);
    glBindBuffer(GL_ARRAY_BUFFER, bbVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex),
                          reinterpret_cast<void*>(offsetof(BillboardVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex),
                          reinterpret_cast<void*>(offsetof(BillboardVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BillboardVertex),
                          reinterpret_cast<void*>(offsetof(BillboardVertex, color)));
    glBindVertexArray(0);

    sprite_.Use();
    sprite_.Set("uTexture", 0);
}

GlRenderer::~GlRenderer() {
    if (window_) window_->MakeCurrent();
    cache_.Clear();
    FreeTargets();
    if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
    if (shadowTex_) glDeleteTextures(1, &shadowTex_);
    GLuint bufs[] = {uiVbo_, uiIbo_, bbVbo_};
    glDeleteBuffers(3, bufs);
    if (staticFbo_) glDeleteFramebuffers(1, &staticFbo_);
    if (staticTex_) glDeleteTextures(1, &staticTex_);
    GLuint vaos[] = {uiVao_, bbVao_, edgeVao_};
    glDeleteVertexArrays(3, vaos);
}

void GlRenderer::FreeTargets() {
    for (Target* t : {&msaa_, &scene_, &resolved_}) {
        if (t->fbo) glDeleteFramebuffers(1, &t->fbo);
        if (t->color && t->colorIsTexture) glDeleteTextures(1, &t->color);
        else if (t->color) glDeleteRenderbuffers(1, &t->color);
        if (t->depth) glDeleteRenderbuffers(1, &t->depth);
        *t = {};
    }
    size_ = {0, 0};
}

void GlRenderer::EnsureTargets(glm::ivec2 size) {
    if (size == size_ && resolved_.fbo) return;
    FreeTargets();
    size_ = size;
    auto make = [&](Target& t, int samples, bool withDepth, bool colorTexture = false) {
        glGenFramebuffers(1, &t.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        t.colorIsTexture = colorTexture;
        if (colorTexture) {
            // The edge filter reads it back: a texture, sampled between pixels along an edge.
            glGenTextures(1, &t.color);
            glBindTexture(GL_TEXTURE_2D, t.color);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
        } else {
            glGenRenderbuffers(1, &t.color);
            glBindRenderbuffer(GL_RENDERBUFFER, t.color);
            if (samples > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
            else glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
        }
        if (withDepth) {
            glGenRenderbuffers(1, &t.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
            if (samples > 0)
                glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x, size.y);
            else glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error(Log::Cat("Render target ", size.x, "x", size.y, " (", samples, " samples) is not complete"));
            return false;
        }
        return true;
    };
    if (options_.msaaSamples > 0 && !make(msaa_, options_.msaaSamples, true)) {
        Log::Warning("Multisampling is off: the render target cannot be made");
        FreeTargets();
        size_ = size;
        options_.msaaSamples = 0;
        highMsaa_ = 0;
    }
    if (edgeFilter_ && options_.msaaSamples == 0 && !make(scene_, 0, true, true)) {
        Log::Warning("The edge filter is off: its render target cannot be made");
        FreeTargets();
        size_ = size;
        edgeFilter_ = false;
    }
    make(resolved_, 0, options_.msaaSamples == 0 && !scene_.fbo);
    frameDrawn_ = false;
}

void GlRenderer::SetQuality(GraphicsQuality q) {
    requested_ = q;
    const GraphicsQuality resolved =
        q == GraphicsQuality::Auto ? (software_ ? GraphicsQuality::Low : GraphicsQuality::High) : q;
    const bool changed = resolved != quality_ || !resolved_.fbo;
    quality_ = resolved;
    options_.msaaSamples = quality_ == GraphicsQuality::High ? highMsaa_ : 0;
    edgeFilter_ = quality_ == GraphicsQuality::Low;
    MeshRenderer::SetFarDetail(quality_ == GraphicsQuality::Low ? MeshRenderer::kFarDetailDistance : 0.0f);
    if (changed) {
        FreeTargets();  // made again, for the new quality, by the next frame
        lastSignature_ = 0;
    }
}

// Returns the surface program for a set of feature bits, building it on first use. The mask keeps
// the index within 0 to 15.
Program& GlRenderer::SurfaceVariant(int features) {
    Variant& v = variants_[features & 15];
    if (!v.program) {
        std::string defines;
        if (features & kLit) defines += "#define LIT 1\n";
        if (features & kAdjust) defines += "#define ADJUST 1\n";
        if (features & kShadow) defines += "#define SHADOW 1\n";
        if (features & kTextured) defines += "#define TEXTURED 1\n";
        v.program = std::make_unique<Program>("surface", kSurfaceVertex, kSurfaceFragment, defines);
        v.program->Use();
        // The texture units are fixed for every variant: 0 for the surface texture, 1 for the
        // shadow map. Samplers keep their values in the program, so once is enough.
        v.program->Set("uTexture", 0);
        v.program->Set("uShadowMap", 1);
        // Use() above changed the bound program without SetMaterial knowing, so the remembered one
        // no longer holds.
        program_ = nullptr;
    }
    return *v.program;
}

// Picks the shader variant for a material and uploads only what changed: pass values once per
// program and pass, material values when the material or the program differs from the last call.
// DrawMesh relies on the program_ it leaves behind.
void GlRenderer::SetMaterial(const Material& m, bool receiveShadows) {
    const auto tex = m.mainTexture();
    const ColorAdjustment a = m.adjustment();
    int features = 0;
    if (m.shader == ShaderKind::Lit) features |= kLit;
    if (!a.IsIdentity()) features |= kAdjust;
    // Shadow lookups need a lit material, an object that receives shadows and a valid map in this
    // pass; otherwise the variant without them is used.
    if ((features & kLit) && receiveShadows && shadowsThisPass_) features |= kShadow;
    if (tex) features |= kTextured;
    Variant& v = variants_[features];
    Program& p = SurfaceVariant(features);
    if (&p != program_) {
        p.Use();
        program_ = &p;
        // Uniforms belong to a program, so after a switch even the same material has to be
        // uploaded again.
        currentMaterial_ = nullptr;
        // A program keeps its uniforms while others are in use. In the order A, B, A within one
        // pass, A gets the camera and light values only the first time.
        if (v.pass != passId_) {
            v.pass = passId_;
            p.Set("uViewProj", pass_.viewProj);
            p.Set("uCameraPos", pass_.cameraPos);
            p.Set("uLightDir", pass_.lightDir);
            p.Set("uLightColor", pass_.lightColor);
            p.Set("uAmbientSky", pass_.ambientSky);
            p.Set("uAmbientGround", pass_.ambientGround);
            if (features & kShadow) {
                p.Set("uShadowStrength", pass_.shadowStrength);
                p.Set("uShadowMatrix", shadowMatrix_);
                p.Set("uShadowTexel", 1.0f / std::max(shadowSize_, 1));
                // The offset is one and a half shadow texels in world units, so it grows when the
                // map covers a larger scene.
                p.Set("uShadowNormalOffset", shadowTexelWorld_ * 1.5f);
            }
        }
    }
    // Consecutive draws with the same material stop here, which is what sorting by material in
    // DrawCamera gains.
    if (currentMaterial_ == &m) return;
    currentMaterial_ = &m;
    p.Set("uColor", m.color());
    p.Set("uEmission", m.HasProperty("_EmissionColor") ? glm::vec3(m.GetColor("_EmissionColor")) : glm::vec3(0.0f));
    p.Set("uAdjust", glm::vec4(a.hue, a.saturation, a.brightness, a.contrast));
    p.Set("uGloss", std::clamp(m.GetFloat("Glossiness"), 0.0f, 1.0f));
    p.Set("uTexST", glm::vec4(m.mainTextureScale, m.mainTextureOffset));
    glActiveTexture(GL_TEXTURE0);
    // A material without a texture binds the white one, so unit 0 does not keep the previous
    // material's picture.
    glBindTexture(GL_TEXTURE_2D, cache_.Get(tex ? *tex : *Texture::White()));
    if (m.doubleSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
}

// SetMaterial must have run since program_ was last reset, as the matrices go to that program. A
// mesh without GPU data or indices is skipped and not counted.
void GlRenderer::DrawMesh(const Mesh& mesh, const glm::mat4& model, RenderStats& stats) {
    const GpuMesh* g = cache_.Get(mesh);
    if (!g || g->indexCount == 0) return;
    program_->Set("uModel", model);
    // The inverse transpose keeps normals at right angles to the surface under uneven scaling:
    // with a scale of 2 along x, a normal's x part is halved.
    program_->Set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(model))));
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
    Count(stats, g->indexCount);
}

void GlRenderer::MakeShadowTexture(GLuint& tex, GLuint& fbo, int size) {
    if (!tex) glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Outside the map compares against the far plane: lit.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float border[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    if (!fbo) glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
}

void GlRenderer::DrawShadowCasters(const std::vector<const StaticBatch*>& batches,
                                   const std::vector<const DrawItem*>& singles, const glm::mat4& lightVP,
                                   RenderStats& stats) {
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    // Only faces turned away from the sun are drawn: closed shapes cast the same shadow, lit
    // surfaces never shadow themselves, and a floor (a plane facing the sun) costs nothing.
    // Double-sided materials draw both sides so thin open shapes still cast.
    glFrontFace(GL_CW);
    glCullFace(GL_FRONT);
    depth_->Use();
    depth_->Set("uLightViewProj", lightVP);
    depth_->Set("uModel", glm::mat4(1.0f));
    auto cull = [](const Material& m) {
        if (m.doubleSided) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
    };
    const int before = stats.drawCalls;
    for (const StaticBatch* b : batches) {
        cull(*b->material);
        if (const GpuMesh* g = cache_.Get(b->mesh)) {
            glBindVertexArray(g->vao);
            glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
            Count(stats, g->indexCount);
        }
    }
    bool identity = true;
    for (const DrawItem* it : singles) {
        cull(*it->material);
        if (const GpuMesh* g = cache_.Get(*it->mesh)) {
            depth_->Set("uModel", it->model);
            identity = false;
            glBindVertexArray(g->vao);
            glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
            Count(stats, g->indexCount);
        }
    }
    if (!identity) depth_->Set("uModel", glm::mat4(1.0f));
    stats.shadowDrawCalls += stats.drawCalls - before;
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
}

void GlRenderer::RenderShadowMap(const std::vector<DrawItem>& items, Light& sun, RenderStats& stats) {
    const glm::vec3 dir = sun.direction();
    std::vector<const StaticBatch*> still, moving;
    std::vector<const DrawItem*> movingSingles;
    float ground = std::numeric_limits<float>::max();
    for (const auto& b : batcher_.batches())
        if (b->castShadows) {
            still.push_back(b.get());
            ground = std::min(ground, b->mesh.bounds().min.y);
        }
    for (const StaticBatch* b : batcher_.dynamicBatches())
        if (b->castShadows) {
            moving.push_back(b);
            ground = std::min(ground, b->mesh.bounds().min.y);
        }
    for (std::size_t i : batcher_.singles()) {
        const DrawItem& it = items[i];
        if (!it.castShadows || it.material->IsTransparent()) continue;
        movingSingles.push_back(&it);
        ground = std::min(ground, it.bounds.min.y);
    }

    // A caster counts only when its shadow can fall where a camera showing its layer looks: its
    // box swept along the light down to the lowest caster (the floor) must meet that view.
    struct View {
        Camera* cam;
        Frustum frustum;
    };
    std::vector<View> views;
    for (Camera* cam : Camera::allCameras())
        views.push_back({cam, Frustum(cam->projectionMatrix() * cam->worldToCameraMatrix())});
    const float perDrop = 1.0f / std::max(std::abs(dir.y), 0.2f);
    auto matters = [&](const Bounds& b, int layer) {
        const float reach = std::max(b.max.y - ground, 0.0f) * perDrop;
        Bounds swept = b;
        swept.Encapsulate(b.min + dir * reach);
        swept.Encapsulate(b.max + dir * reach);
        for (const View& v : views)
            if (v.cam->ShowsLayer(layer) && v.frustum.Sees(swept)) return true;
        return false;
    };
    const std::size_t casters = still.size() + moving.size() + movingSingles.size();
    std::erase_if(still, [&](const StaticBatch* b) { return !matters(b->mesh.bounds(), b->layer); });
    std::erase_if(moving, [&](const StaticBatch* b) { return !matters(b->mesh.bounds(), b->layer); });
    std::erase_if(movingSingles, [&](const DrawItem* it) { return !matters(it->bounds, it->layer); });
    stats.shadowCastersCulled = static_cast<int>(casters - still.size() - moving.size() - movingSingles.size());
    if (still.empty() && moving.empty() && movingSingles.empty()) {
        shadowValid_ = false;
        return;
    }

    const int size = std::clamp(options_.shadowMapSize, 256, 8192);
    std::uint64_t stillStamp = 1469598103934665603ull;
    Bounds needed;
    bool any = false;
    auto add = [&](const Bounds& b) {
        if (!any) needed = b;
        else needed.Encapsulate(b);
        any = true;
    };
    for (const StaticBatch* b : still) {
        add(b->mesh.bounds());
        const auto identity = reinterpret_cast<std::uintptr_t>(b);  // the batch itself, not its contents
        stillStamp = Mix(stillStamp, &identity, sizeof identity);
    }
    const auto changes = batcher_.changeCount();
    stillStamp = Mix(stillStamp, &changes, sizeof changes);
    stillStamp = Mix(stillStamp, &dir, sizeof dir);
    stillStamp = Mix(stillStamp, &size, sizeof size);
    std::uint64_t moverStamp = 1469598103934665603ull;
    for (const StaticBatch* b : moving) {
        add(b->mesh.bounds());
        const auto id = b->mesh.id();
        const auto ver = b->mesh.version();
        moverStamp = Mix(moverStamp, &id, sizeof id);
        moverStamp = Mix(moverStamp, &ver, sizeof ver);
    }
    for (const DrawItem* it : movingSingles) {
        add(it->bounds);
        moverStamp = Mix(moverStamp, &it->model, sizeof it->model);
        const auto id = it->mesh->id();
        const auto ver = it->mesh->version();
        moverStamp = Mix(moverStamp, &id, sizeof id);
        moverStamp = Mix(moverStamp, &ver, sizeof ver);
    }
    // The map keeps its volume while everything still fits in it, so people walking about do
    // not force the resting casters to be drawn again; when something leaves it, the volume is
    // fitted again with some room to spare.
    const bool fits = staticValid_ && staticStamp_ == stillStamp && shadowVolume_.Contains(needed.min) &&
                      shadowVolume_.Contains(needed.max);
    const bool redrawStill = !fits || shadowSize_ != size;
    moverStamp = Mix(moverStamp, &stillStamp, sizeof stillStamp);
    if (!redrawStill && shadowValid_ && moverStamp == shadowStamp_) return;
    // Shadows of things that keep moving follow at half the frame rate: a frame's lag is not
    // seen, and the pass costs a good part of the frame on software GL. Changes to the resting
    // geometry, the sun or the map are drawn at once.
    if (!redrawStill && shadowValid_ && shadowFrame_ + 1 == frames_) return;
    shadowFrame_ = frames_;

    if (!depth_) {
        depth_ = std::make_unique<Program>("shadow depth", kDepthVertex, kDepthFragment);
        if (!depth_->valid()) {
            options_.shadows = false;
            shadowValid_ = false;
            return;
        }
    }
    if (!shadowTex_ || shadowSize_ != size) {
        shadowSize_ = size;
        MakeShadowTexture(shadowTex_, shadowFbo_, size);
        MakeShadowTexture(staticTex_, staticFbo_, size);
    }
    if (redrawStill) {
        const glm::vec3 room = needed.extents() * 0.1f + glm::vec3(0.25f);
        shadowVolume_ = Bounds{needed.min - room, needed.max + room};
    }
    shadowStamp_ = moverStamp;
    shadowValid_ = true;
    stats.shadowMapRendered = true;

    const glm::vec3 c = shadowVolume_.center();
    const float r = std::max(glm::length(shadowVolume_.extents()), 0.01f);
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAt(c - dir * (r * 2.0f), c, up);
    const glm::mat4 proj = glm::ortho(-r, r, -r, r, 0.01f, r * 4.0f);
    const glm::mat4 lightVP = proj * view;
    const glm::mat4 bias =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    shadowMatrix_ = bias * lightVP;
    shadowTexelWorld_ = 2.0f * r / size;

    if (redrawStill) {
        glBindFramebuffer(GL_FRAMEBUFFER, staticFbo_);
        glViewport(0, 0, size, size);
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
        DrawShadowCasters(still, {}, lightVP, stats);
        staticStamp_ = stillStamp;
        staticValid_ = true;
    }
    if (moving.empty() && movingSingles.empty()) {
        sampledShadowTex_ = staticTex_;
        return;
    }
    // The kept map of the resting casters, then the movers over it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, staticFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
    glBlitFramebuffer(0, 0, size, size, 0, 0, size, size, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    DrawShadowCasters(moving, movingSingles, lightVP, stats);
    sampledShadowTex_ = shadowTex_;
}

void GlRenderer::DrawCamera(Camera& cam, const std::vector<DrawItem>& items, Light* sun, BillboardBatch* billboards,
                            RenderStats& stats) {
    ++stats.cameras;
    const glm::vec4 pr = cam.pixelRect();
    const GLint x = static_cast<GLint>(std::lround(pr.x));
    const GLint w = static_cast<GLint>(std::lround(pr.z));
    const GLint h = static_cast<GLint>(std::lround(pr.w));
    const GLint y = size_.y - static_cast<GLint>(std::lround(pr.y)) - h;
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (cam.clearFlags == CameraClearFlags::SolidColor) {
        const glm::vec4 bg = cam.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (cam.clearFlags == CameraClearFlags::DepthOnly) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);

    const glm::mat4 view = cam.worldToCameraMatrix();
    const glm::mat4 vp = cam.projectionMatrix() * view;
    const Frustum frustum(vp);
    const glm::vec3 camPos = cam.transform()->position();

    ++passId_;
    program_ = nullptr;
    currentMaterial_ = nullptr;
    pass_.viewProj = vp;
    pass_.cameraPos = camPos;
    if (sun) {
        pass_.lightDir = sun->direction();
        pass_.lightColor = ToLinear(sun->color) * sun->intensity;
        pass_.ambientSky = ToLinear(sun->ambientSkyColor) * sun->ambientIntensity;
        pass_.ambientGround = ToLinear(sun->ambientGroundColor) * sun->ambientIntensity;
        pass_.shadowStrength = std::clamp(sun->shadowStrength, 0.0f, 1.0f);
    } else {
        // No sun: an even soft light so that the scene still reads.
        pass_.lightDir = glm::normalize(glm::vec3(0.3f, -1.0f, 0.5f));
        pass_.lightColor = glm::vec3(0.0f);
        pass_.ambientSky = glm::vec3(1.0f);
        pass_.ambientGround = glm::vec3(0.8f);
        pass_.shadowStrength = 0.0f;
    }
    shadowsThisPass_ = sun && shadowValid_;
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowsThisPass_ ? sampledShadowTex_ : 0);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glFrontFace(GL_CW);  // the engine's axes are left-handed: outward faces wind clockwise on screen
    glCullFace(GL_BACK);

    for (const auto& b : batcher_.batches()) {
        if (!cam.ShowsLayer(b->layer) || !frustum.Sees(b->mesh.bounds())) continue;
        SetMaterial(*b->material, b->receiveShadows);
        DrawMesh(b->mesh, glm::mat4(1.0f), stats);
        ++stats.staticBatches;
    }
    for (const StaticBatch* b : batcher_.dynamicBatches()) {
        if (!cam.ShowsLayer(b->layer) || !frustum.Sees(b->mesh.bounds())) continue;
        SetMaterial(*b->material, b->receiveShadows);
        DrawMesh(b->mesh, glm::mat4(1.0f), stats);
        ++stats.dynamicBatches;
    }

    std::vector<const DrawItem*> opaque, transparent;
    for (std::size_t i : batcher_.singles()) {
        const DrawItem& it = items[i];
        if (!cam.ShowsLayer(it.layer) || !frustum.Sees(it.bounds)) continue;
        (it.material->IsTransparent() ? transparent : opaque).push_back(&it);
    }
    std::sort(opaque.begin(), opaque.end(),
              [](const DrawItem* a, const DrawItem* b) { return a->material < b->material; });
    for (const DrawItem* it : opaque) {
        SetMaterial(*it->material, it->receiveShadows);
        DrawMesh(*it->mesh, it->model, stats);
        ++stats.singles;
    }

    if (billboards && billboards->count() > 0) DrawBillboards(cam, *billboards, stats);

    if (!transparent.empty()) {
        program_ = nullptr;
        auto dist = [&](const DrawItem* it) {
            return glm::dot(it->bounds.center() - camPos, it->bounds.center() - camPos);
        };
        std::sort(transparent.begin(), transparent.end(), [&](auto* a, auto* b) { return dist(a) > dist(b); });
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        for (const DrawItem* it : transparent) {
            if (it->material->blendMode == BlendMode::Additive) glBlendFunc(GL_ONE, GL_ONE);
            else glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            SetMaterial(*it->material, it->receiveShadows);
            DrawMesh(*it->mesh, it->model, stats);
            ++stats.singles;
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glEnable(GL_CULL_FACE);
}

// Builds camera-facing quads on the CPU from the camera's right and up axes and draws each group
// with one call. Items keep their order within a group, since nothing sorts them here.
void GlRenderer::DrawBillboards(Camera& cam, BillboardBatch& batch, RenderStats& stats) {
    const glm::vec3 right = cam.transform()->right(), up = cam.transform()->up();
    std::vector<BillboardVertex> verts;
    sprite_.Use();
    sprite_.Set("uMatrix", cam.projectionMatrix() * cam.worldToCameraMatrix());
    glBindVertexArray(bbVao_);
    glBindBuffer(GL_ARRAY_BUFFER, bbVbo_);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (const auto& g : batch.groups()) {
        if (g.items.empty() || !cam.ShowsLayer(g.layer)) continue;
        verts.clear();
        for (const Billboard& b : g.items) {
            const float a = glm::radians(b.rotation), cs = std::cos(a), sn = std::sin(a);
            // Both half axes turn together within the camera plane. At 90 degrees r points along
            // up and u along minus right, so the quad stays rectangular.
            const glm::vec3 r = (right * cs + up * sn) * (b.size.x * 0.5f);
            const glm::vec3 u = (up * cs - right * sn) * (b.size.y * 0.5f);
            // Adding 0.5 rounds to the nearest byte when the fraction is cut off: 0.5 becomes
            // 128.0 and 1.0 becomes 255.5, stored as 255. Clamping first keeps the value within a
            // byte.
            const glm::vec4 cc = glm::clamp(b.color, 0.0f, 1.0f) * 255.0f + 0.5f;
            const glm::u8vec4 col(cc);
            const BillboardVertex q[4] = {{b.position - r + u, {0, 0}, col},
                                          {b.position + r + u, {1, 0}, col},
                                          {b.position + r - u, {1, 1}, col},
                                          {b.position - r - u, {0, 1}, col}};
            // Two triangles share the diagonal from q[0] to q[2]. Culling is off, so their winding
            // does not matter.
            verts.insert(verts.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
        }
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(BillboardVertex)), verts.data(),
                     GL_STREAM_DRAW);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, cache_.Get(*g.texture));
        if (g.blend == BlendMode::Additive) glBlendFunc(GL_ONE, GL_ONE);
        else glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
        Count(stats, static_cast<GLsizei>(verts.size()));
        stats.billboards += static_cast<int>(g.items.size());
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    // The sprite program is bound now, so SetMaterial must not trust its remembered one.
    program_ = nullptr;
}

void GlRenderer::DrawUi(World&, RenderStats& stats) {
    if (ui_.indices().empty()) return;
    glViewport(0, 0, size_.x, size_.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    sprite_.Use();
    sprite_.Set("uMatrix",
                glm::ortho(0.0f, static_cast<float>(size_.x), static_cast<float>(size_.y), 0.0f, -1.0f, 1.0f));
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui_.vertices().size() * sizeof(UiGpuVertex)),
                 ui_.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui_.indices().size() * sizeof(std::uint32_t)),
                 ui_.indices().data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    const GLuint atlasTex = cache_.Get(*atlas_.texture(), atlas_.dirtyMin(), atlas_.dirtyMax());
    atlas_.ClearDirty();
    for (const UiBatch& b : ui_.batches()) {
        if (b.indexCount == 0) continue;
        glBindTexture(GL_TEXTURE_2D, b.sprite ? cache_.Get(*b.sprite) : atlasTex);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::uintptr_t>(b.firstIndex) * sizeof(std::uint32_t)));
        Count(stats, static_cast<GLsizei>(b.indexCount));
        ++stats.uiDrawCalls;
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

std::uint64_t GlRenderer::FrameSignature(World& world, const std::vector<DrawItem>& items, Light* sun,
                                         BillboardBatch* billboards) const {
    (void)world;
    std::uint64_t h = 1469598103934665603ull;
    // Pointers among the values are hashed as themselves: the stamp follows identity.
    auto mix = [&h](const auto& v) { h = Mix(h, &v, sizeof v); };  // NOLINT(bugprone-sizeof-expression)
    auto material = [&](const Material& m) {
        mix(m.id());
        mix(m.version());
        mix(m.blendMode);
        mix(m.doubleSided);
        mix(m.mainTextureScale);
        mix(m.mainTextureOffset);
        if (auto t = m.mainTexture()) mix(t->version());
    };
    mix(size_);
    mix(batcher_.changeCount());
    for (const auto& b : batcher_.batches()) material(*b->material);
    for (const StaticBatch* b : batcher_.dynamicBatches()) {
        mix(b->mesh.id());
        mix(b->mesh.version());
        material(*b->material);
    }
    for (std::size_t i : batcher_.singles()) {
        const DrawItem& it = items[i];
        mix(it.model);
        mix(it.mesh->id());
        mix(it.mesh->version());
        mix(it.layer);
        material(*it.material);
    }
    for (Camera* cam : Camera::allCameras()) {
        mix(cam->projectionMatrix());
        mix(cam->worldToCameraMatrix());
        mix(cam->pixelRect());
        mix(cam->clearFlags);
        mix(cam->backgroundColor);
        mix(cam->cullingMask);
    }
    if (sun) {
        mix(sun->direction());
        mix(sun->color);
        mix(sun->intensity);
        mix(sun->ambientSkyColor);
        mix(sun->ambientGroundColor);
        mix(sun->ambientIntensity);
        mix(sun->shadowStrength);
        mix(sun->shadows);
    }
    if (billboards)
        for (const auto& g : billboards->groups()) {
            mix(g.texture.get());
            if (g.texture) mix(g.texture->version());
            if (!g.items.empty()) h = Mix(h, g.items.data(), g.items.size() * sizeof(Billboard));
        }
    // The UI as it will be drawn: its vertices, the pictures it samples and the atlas.
    if (!ui_.vertices().empty()) h = Mix(h, ui_.vertices().data(), ui_.vertices().size() * sizeof(UiGpuVertex));
    if (!ui_.indices().empty()) h = Mix(h, ui_.indices().data(), ui_.indices().size() * sizeof(std::uint32_t));
    for (const UiBatch& b : ui_.batches()) {
        mix(b.sprite.get());
        if (b.sprite) mix(b.sprite->version);
        mix(b.firstIndex);
        mix(b.indexCount);
    }
    mix(atlas_.texture()->version());
    return h;
}

void GlRenderer::ApplyEdgeFilter() {
    if (!edge_) {
        edge_ = std::make_unique<Program>("edge filter", kEdgeVertex, kEdgeFragment);
        if (edge_->valid()) {
            edge_->Use();
            edge_->Set("uScene", 0);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, resolved_.fbo);
    glViewport(0, 0, size_.x, size_.y);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    if (!edge_->valid()) {
        // No filter on this driver: the picture as drawn.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.fbo);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        return;
    }
    edge_->Use();
    edge_->Set("uTexel", glm::vec2(1.0f / size_.x, 1.0f / size_.y));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene_.color);
    glBindVertexArray(edgeVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    program_ = nullptr;
}

void GlRenderer::Render(World& world, RenderStats& stats) {
    stats = {};
    if (!ok_) return;
    window_->MakeCurrent();
    const glm::ivec2 size = window_->drawableSize();
    if (Screen::width() != size.x || Screen::height() != size.y) Screen::SetSize(size.x, size.y);
    EnsureTargets(size);
    cache_.BeginFrame();
    ++frames_;

    std::vector<DrawItem> items = SceneBatcher::Collect();
    batcher_.Update(items);
    Light* sun = Light::Sun();
    BillboardBatch* billboards = world.GetSystem<BillboardBatch>();
    ui_.Build(world);
    stats.uiGraphics = ui_.graphicCount();

    const bool exposed = window_->TakeExposed();
    if (options_.skipUnchangedFrames) {
        const std::uint64_t signature = FrameSignature(world, items, sun, billboards);
        if (frameDrawn_ && !exposed && signature == lastSignature_) {
            stats.skipped = true;
            presentPending_ = false;
            return;
        }
        lastSignature_ = signature;
    }

    if (sun && sun->shadows && options_.shadows) RenderShadowMap(items, *sun, stats);
    else shadowValid_ = false;

    const Target& target = options_.msaaSamples > 0 ? msaa_ : scene_.fbo ? scene_ : resolved_;
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glViewport(0, 0, size_.x, size_.y);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.12f, 0.10f, 0.09f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    for (Camera* cam : Camera::allCameras()) DrawCamera(*cam, items, sun, billboards, stats);

    // The UI is drawn after the resolve or the edge filter: its edges are already smooth
    // (filtered pictures and glyph coverage), so smoothing it again would only cost fill rate.
    if (options_.msaaSamples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa_.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.fbo);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else if (scene_.fbo) {
        ApplyEdgeFilter();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, resolved_.fbo);
    DrawUi(world, stats);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    frameDrawn_ = true;
    presentPending_ = true;
    if (frames_ % 300 == 0) cache_.Sweep();
    // A GL error means a bug here, not in the scene: say so once, with the first code seen.
    if (const GLenum err = glGetError(); err != GL_NO_ERROR && !glErrorReported_) {
        glErrorReported_ = true;
        Log::Error(Log::Cat("OpenGL reported error 0x", std::hex, err, " while drawing a frame"));
    }
}

// Reads back the last drawn frame, UI included. It returns nothing before the first frame or after
// the targets were rebuilt without a new one.
std::optional<Bitmap> GlRenderer::Capture() {
    if (!frameDrawn_) return std::nullopt;
    window_->MakeCurrent();
    Bitmap b(size_.x, size_.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, b.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // glReadPixels delivers the bottom row first, while the bitmap is wanted top row first.
    b.FlipVertically();
    for (std::size_t i = 3; i < b.pixels.size(); i += 4) b.pixels[i] = 255;  // the window shows no transparency
    return b;
}

std::string GlRenderer::Screenshot(const std::string& path) {
    auto b = Capture();
    if (!b) {
        std::string why = "Screenshot " + path + " not taken: no frame has been drawn yet";
        Log::Error(why);
        return why;
    }
    return Png::Write(path, *b);
}

bool GlRenderer::Present() {
    if (!window_ || window_->closed()) return false;
    // A frame that was not drawn (unchanged, or nobody looking) leaves the shown picture alone.
    if (presentPending_) window_->Swap();
    presentPending_ = false;
    return !window_->closed();
}

}  // namespace engine::gl

namespace engine {

// Takes over the window in every case: if the shaders fail, the renderer is destroyed on return
// and the window with it, and the caller gets null.
std::unique_ptr<Renderer> MakeGlRenderer(std::unique_ptr<Window> window, const RenderOptions& options) {
    if (!window) return nullptr;
    auto r = std::make_unique<gl::GlRenderer>(std::move(window), options);
    if (!r->ok()) {
        Log::Error("The OpenGL renderer cannot start: its shaders do not build");
        return nullptr;
    }
    return r;
}

}  // namespace engine
