#include "engine/render/gl/GlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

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

enum Feature { kLit = 1, kAdjust = 2, kShadow = 4, kTextured = 8 };

// The same gamma 2 the shader uses.
glm::vec3 ToLinear(const glm::vec3& c) { return c * c; }

// Frustum planes (inward normals) of a view-projection matrix.
struct Frustum {
    std::array<glm::vec4, 6> planes;
    explicit Frustum(const glm::mat4& m) {
        const glm::mat4 t = glm::transpose(m);
        planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    }
    bool Sees(const Bounds& b) const {
        const glm::vec3 c = b.center(), e = b.extents();
        for (const auto& p : planes) {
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
    : window_(std::move(window)),
      options_(options),
      depth_("shadow depth", kDepthVertex, kDepthFragment),
      sprite_("sprite", kSpriteVertex, kSpriteFragment) {
    ok_ = depth_.valid() && sprite_.valid() && SurfaceVariant(kLit).valid();
    if (options_.msaaSamples > 0) {
        GLint maxSamples = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        options_.msaaSamples = std::min(options_.msaaSamples, static_cast<int>(maxSamples));
    }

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
    GLuint vaos[] = {uiVao_, bbVao_};
    glDeleteVertexArrays(2, vaos);
}

void GlRenderer::FreeTargets() {
    for (Target* t : {&msaa_, &resolved_}) {
        if (t->fbo) glDeleteFramebuffers(1, &t->fbo);
        if (t->color) glDeleteRenderbuffers(1, &t->color);
        if (t->depth) glDeleteRenderbuffers(1, &t->depth);
        *t = {};
    }
    size_ = {0, 0};
}

void GlRenderer::EnsureTargets(glm::ivec2 size) {
    if (size == size_ && resolved_.fbo) return;
    FreeTargets();
    size_ = size;
    auto make = [&](Target& t, int samples, bool withDepth) {
        glGenFramebuffers(1, &t.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glGenRenderbuffers(1, &t.color);
        glBindRenderbuffer(GL_RENDERBUFFER, t.color);
        if (samples > 0) glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
        else glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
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
    }
    make(resolved_, 0, options_.msaaSamples == 0);
    frameDrawn_ = false;
}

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
        v.program->Set("uTexture", 0);
        v.program->Set("uShadowMap", 1);
        program_ = nullptr;
    }
    return *v.program;
}

void GlRenderer::SetMaterial(const Material& m, bool receiveShadows) {
    const auto tex = m.mainTexture();
    const ColorAdjustment a = m.adjustment();
    int features = 0;
    if (m.shader == ShaderKind::Lit) features |= kLit;
    if (!a.IsIdentity()) features |= kAdjust;
    if ((features & kLit) && receiveShadows && shadowsThisPass_) features |= kShadow;
    if (tex) features |= kTextured;
    Variant& v = variants_[features];
    Program& p = SurfaceVariant(features);
    if (&p != program_) {
        p.Use();
        program_ = &p;
        currentMaterial_ = nullptr;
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
                p.Set("uShadowNormalOffset", shadowTexelWorld_ * 1.5f);
            }
        }
    }
    if (currentMaterial_ == &m) return;
    currentMaterial_ = &m;
    p.Set("uColor", m.color());
    p.Set("uEmission", m.HasProperty("_EmissionColor") ? glm::vec3(m.GetColor("_EmissionColor")) : glm::vec3(0.0f));
    p.Set("uAdjust", glm::vec4(a.hue, a.saturation, a.brightness, a.contrast));
    p.Set("uGloss", std::clamp(m.GetFloat("Glossiness"), 0.0f, 1.0f));
    p.Set("uTexST", glm::vec4(m.mainTextureScale, m.mainTextureOffset));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, cache_.Get(tex ? *tex : *Texture::White()));
    if (m.doubleSided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
}

void GlRenderer::DrawMesh(const Mesh& mesh, const glm::mat4& model, RenderStats& stats) {
    const GpuMesh* g = cache_.Get(mesh);
    if (!g || g->indexCount == 0) return;
    program_->Set("uModel", model);
    program_->Set("uNormalMatrix", glm::mat3(glm::transpose(glm::inverse(model))));
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
    Count(stats, g->indexCount);
}

void GlRenderer::RenderShadowMap(const std::vector<DrawItem>& items, Light& sun, RenderStats& stats) {
    // What casts: the batches and singles with the flag; the map covers their bounds.
    Bounds bounds;
    bool any = false;
    std::uint64_t stamp = 1469598103934665603ull;
    auto add = [&](const Bounds& b) {
        if (!any) bounds = b;
        else bounds.Encapsulate(b);
        any = true;
    };
    for (const auto& b : batcher_.batches())
        if (b->castShadows) add(b->mesh.bounds());
    for (const StaticBatch* b : batcher_.dynamicBatches()) {
        if (!b->castShadows) continue;
        add(b->mesh.bounds());
        const auto id = b->mesh.id();
        const auto ver = b->mesh.version();
        stamp = Mix(stamp, &id, sizeof id);
        stamp = Mix(stamp, &ver, sizeof ver);
    }
    for (std::size_t i : batcher_.singles()) {
        const DrawItem& it = items[i];
        if (!it.castShadows || it.material->IsTransparent()) continue;
        add(it.bounds);
        stamp = Mix(stamp, &it.model, sizeof it.model);
        const auto id = it.mesh->id();
        const auto ver = it.mesh->version();
        stamp = Mix(stamp, &id, sizeof id);
        stamp = Mix(stamp, &ver, sizeof ver);
    }
    if (!any) {
        shadowValid_ = false;
        return;
    }
    const glm::vec3 dir = sun.direction();
    const auto changes = batcher_.changeCount();
    stamp = Mix(stamp, &changes, sizeof changes);
    stamp = Mix(stamp, &dir, sizeof dir);
    const int size = std::clamp(options_.shadowMapSize, 256, 8192);
    if (shadowValid_ && stamp == shadowStamp_ && shadowSize_ == size) return;
    // Shadows of things that keep moving follow at half the frame rate: a frame's lag is not
    // seen, and the pass costs as much as a good part of the frame on software GL. Changes to
    // the resting geometry, the sun or the map are drawn at once.
    if (shadowValid_ && shadowSize_ == size && changes == shadowChanges_ && dir == shadowDir_ &&
        shadowFrame_ + 1 == frames_)
        return;
    shadowChanges_ = changes;
    shadowDir_ = dir;
    shadowFrame_ = frames_;

    if (!shadowTex_ || shadowSize_ != size) {
        if (!shadowTex_) glGenTextures(1, &shadowTex_);
        glBindTexture(GL_TEXTURE_2D, shadowTex_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Outside the map compares against the far plane: lit.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        const float border[4] = {1, 1, 1, 1};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTex_, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        shadowSize_ = size;
    }
    shadowStamp_ = stamp;
    shadowValid_ = true;
    stats.shadowMapRendered = true;

    const glm::vec3 c = bounds.center();
    const float r = std::max(glm::length(bounds.extents()), 0.01f);
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 view = glm::lookAt(c - dir * (r * 2.0f), c, up);
    const glm::mat4 proj = glm::ortho(-r, r, -r, r, 0.01f, r * 4.0f);
    const glm::mat4 lightVP = proj * view;
    const glm::mat4 bias =
        glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) * glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    shadowMatrix_ = bias * lightVP;
    shadowTexelWorld_ = 2.0f * r / size;

    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, size, size);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    // Only faces turned away from the sun are drawn: closed shapes cast the same shadow, lit
    // surfaces never shadow themselves, and a floor (a plane facing the sun) costs nothing.
    // Double-sided materials draw both sides so thin open shapes still cast.
    glFrontFace(GL_CW);
    glCullFace(GL_FRONT);
    depth_.Use();
    depth_.Set("uLightViewProj", lightVP);
    depth_.Set("uModel", glm::mat4(1.0f));
    auto cull = [](const Material& m) {
        if (m.doubleSided) glDisable(GL_CULL_FACE);
        else glEnable(GL_CULL_FACE);
    };
    auto castBatch = [&](const StaticBatch& b) {
        if (!b.castShadows) return;
        cull(*b.material);
        if (const GpuMesh* g = cache_.Get(b.mesh)) {
            glBindVertexArray(g->vao);
            glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
            Count(stats, g->indexCount);
        }
    };
    for (const auto& b : batcher_.batches()) castBatch(*b);
    for (const StaticBatch* b : batcher_.dynamicBatches()) castBatch(*b);
    for (std::size_t i : batcher_.singles()) {
        const DrawItem& it = items[i];
        if (!it.castShadows || it.material->IsTransparent()) continue;
        cull(*it.material);
        if (const GpuMesh* g = cache_.Get(*it.mesh)) {
            depth_.Set("uModel", it.model);
            glBindVertexArray(g->vao);
            glDrawElements(GL_TRIANGLES, g->indexCount, GL_UNSIGNED_INT, nullptr);
            Count(stats, g->indexCount);
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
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
    glBindTexture(GL_TEXTURE_2D, shadowsThisPass_ ? shadowTex_ : 0);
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
            const glm::vec3 r = (right * cs + up * sn) * (b.size.x * 0.5f);
            const glm::vec3 u = (up * cs - right * sn) * (b.size.y * 0.5f);
            const glm::vec4 cc = glm::clamp(b.color, 0.0f, 1.0f) * 255.0f + 0.5f;
            const glm::u8vec4 col(cc);
            const BillboardVertex q[4] = {{b.position - r + u, {0, 0}, col},
                                          {b.position + r + u, {1, 0}, col},
                                          {b.position + r - u, {1, 1}, col},
                                          {b.position - r - u, {0, 1}, col}};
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
    program_ = nullptr;
}

void GlRenderer::DrawUi(World& world, RenderStats& stats) {
    ui_.Build(world);
    stats.uiGraphics = ui_.graphicCount();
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

void GlRenderer::Render(World& world, RenderStats& stats) {
    stats = {};
    if (!ok_) return;
    window_->MakeCurrent();
    const glm::ivec2 size = window_->drawableSize();
    if (Screen::width() != size.x || Screen::height() != size.y) Screen::SetSize(size.x, size.y);
    EnsureTargets(size);
    cache_.BeginFrame();
    ++frames_;

    const std::vector<DrawItem> items = SceneBatcher::Collect();
    batcher_.Update(items);
    Light* sun = Light::Sun();
    if (sun && sun->shadows && options_.shadows) RenderShadowMap(items, *sun, stats);
    else shadowValid_ = false;

    const Target& target = options_.msaaSamples > 0 ? msaa_ : resolved_;
    glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
    glViewport(0, 0, size_.x, size_.y);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.12f, 0.10f, 0.09f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    BillboardBatch* billboards = world.GetSystem<BillboardBatch>();
    for (Camera* cam : Camera::allCameras()) DrawCamera(*cam, items, sun, billboards, stats);

    // The UI is drawn after the resolve: its edges are already smooth (filtered pictures and
    // glyph coverage), so multisampling it would only cost fill rate.
    if (options_.msaaSamples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa_.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.fbo);
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, resolved_.fbo);
    DrawUi(world, stats);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    frameDrawn_ = true;
    if (frames_ % 300 == 0) cache_.Sweep();
    // A GL error means a bug here, not in the scene: say so once, with the first code seen.
    if (const GLenum err = glGetError(); err != GL_NO_ERROR && !glErrorReported_) {
        glErrorReported_ = true;
        Log::Error(Log::Cat("OpenGL reported error 0x", std::hex, err, " while drawing a frame"));
    }
}

std::optional<Bitmap> GlRenderer::Capture() {
    if (!frameDrawn_) return std::nullopt;
    window_->MakeCurrent();
    Bitmap b(size_.x, size_.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, b.pixels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    b.FlipVertically();
    for (std::size_t i = 3; i < b.pixels.size(); i += 4) b.pixels[i] = 255;  // the window shows no transparency
    return b;
}

std::string GlRenderer::Screenshot(const std::string& path) {
    auto b = Capture();
    if (!b) {
        const std::string why = "Screenshot " + path + " not taken: no frame has been drawn yet";
        Log::Error(why);
        return why;
    }
    return Png::Write(path, *b);
}

bool GlRenderer::Present() {
    if (!window_ || window_->closed()) return false;
    window_->Swap();
    return !window_->closed();
}

}  // namespace engine::gl

namespace engine {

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
