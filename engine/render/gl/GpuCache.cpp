/*
 * Turns meshes, textures and sprites into GL objects and hands back the cached copy while its
 * recorded version matches the source. A lookup finds or creates the entry by id, stamps it with
 * the current frame_, and uploads on a version mismatch or, for pictures, when the entry has no GL
 * name yet. Sweep compares those stamps with frame_, so entries age only if BeginFrame is called.
 * Textures and sprites share Upload, which converts straight alpha to premultiplied. Uploading and
 * freeing issue GL calls, so the context must be current, also when a cache that still holds
 * entries is destroyed.
 */
#include "engine/render/gl/GpuCache.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Sprite.h"

namespace engine::gl {

namespace {
// Counts from 1 because a rendererHandle of 0 means the sprite has none yet. The atomic counter
// keeps handles distinct even if two threads ask at once.
std::uint64_t NextSpriteHandle() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Resetting the struct also clears capacities and layoutSet, so an entry reused after this would
// build its buffers and attribute layout from scratch.
void Free(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    m = {};
}
void Free(GpuTexture& t) {
    if (t.id) glDeleteTextures(1, &t.id);
    t = {};
}
}  // namespace

GpuCache::~GpuCache() { Clear(); }

void GpuCache::Clear() {
    for (auto& [k, m] : meshes_) Free(m);
    for (auto& [k, t] : textures_) Free(t);
    for (auto& [k, t] : sprites_) Free(t);
    meshes_.clear();
    textures_.clear();
    sprites_.clear();
}

void GpuCache::Sweep(std::uint64_t frames) {
    // Adds to the stamp instead of subtracting from frame_, which is unsigned and would wrap in
    // the first frames (5 - 600). With frames = 600, an entry last used in frame 100 survives
    // frame 700 and goes in frame 701.
    auto old = [&](std::uint64_t last) { return last + frames < frame_; };
    for (auto it = meshes_.begin(); it != meshes_.end();)
        if (old(it->second.lastUsed)) {
            Free(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    for (auto* map : {&textures_, &sprites_})
        for (auto it = map->begin(); it != map->end();)
            if (old(it->second.lastUsed)) {
                Free(it->second);
                it = map->erase(it);
            } else {
                ++it;
            }
}

// The returned pointer refers to a map element; later insertions do not move it, but Sweep or
// Clear can end its life, so fetch it again each frame.
const GpuMesh* GpuCache::Get(const Mesh& mesh) {
    GpuMesh& g = meshes_[mesh.id()];
    g.lastUsed = frame_;
    if (g.version == mesh.version()) return g.valid ? &g : nullptr;
    // Recorded before validation, so a broken mesh is checked and logged once and later calls for
    // the same version return null quietly.
    g.version = mesh.version();
    std::string why;
    if (!mesh.IsValid(&why)) {
        Log::Error(Log::Cat("Mesh ", mesh.name, " is not drawn: ", why));
        // Any buffers from an earlier good version stay allocated and are refilled when a valid
        // version arrives.
        g.valid = false;
        return nullptr;
    }
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    } else {
        // The vertex array remembers its index buffer but not the GL_ARRAY_BUFFER binding, so only
        // the vertex buffer has to be bound again.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    // Position, normal, uv and (for meshes that have them) colour, interleaved. Without colours
    // the attribute is off and reads the white set once as its constant value.
    const bool tinted = !mesh.colors.empty();
    const int floats = tinted ? 12 : 8;
    // The attribute pointers depend on the stride, 32 bytes without colours and 48 with them, so
    // they are set again only when colours appear or vanish. Refilling or resizing the same buffer
    // leaves them correct.
    if (!g.layoutSet || g.tinted != tinted) {
        const GLsizei stride = floats * static_cast<GLsizei>(sizeof(float));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        if (tinted) {
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
        } else {
            glDisableVertexAttribArray(3);
        }
        g.layoutSet = true;
        g.tinted = tinted;
    }
    std::vector<float> data;
    data.reserve(mesh.vertices.size() * floats);
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const auto& p = mesh.vertices[i];
        const auto& n = mesh.normals[i];
        const glm::vec2 t = mesh.uv.empty() ? glm::vec2(0.0f) : mesh.uv[i];
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
        if (tinted) {
            const glm::vec4& c = mesh.colors[i];
            data.insert(data.end(), {c.r, c.g, c.b, c.a});
        }
    }
    const std::size_t vbytes = data.size() * sizeof(float);
    const std::size_t ibytes = mesh.triangles.size() * sizeof(std::uint32_t);
    // Same-size updates (deformed meshes every frame) reuse the storage.
    if (vbytes <= g.vertexCapacity && vbytes > 0) {
        // A smaller mesh also lands here: the capacity keeps its larger value, the stale tail
        // stays in the buffer, and indexCount keeps draws away from it.
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), data.data());
    } else {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), data.data(), GL_STATIC_DRAW);
        g.vertexCapacity = vbytes;
    }
    if (ibytes <= g.indexCapacity && ibytes > 0) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), mesh.triangles.data());
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), mesh.triangles.data(), GL_STATIC_DRAW);
        g.indexCapacity = ibytes;
    }
    // Unbinding keeps a later index buffer binding elsewhere from being recorded in this mesh's
    // vertex array.
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(mesh.triangles.size());
    g.valid = true;
    return &g;
}

// Leaves the texture bound on the active unit, whereas a cache hit in Get binds nothing, so
// callers must bind the returned name themselves.
GLuint GpuCache::Upload(GpuTexture& t, int w, int h, const std::uint8_t* rgba, bool linear, bool repeat, bool mipmaps,
                        int rowMin, int rowMax) {
    const bool fresh = !t.id || t.width != w || t.height != h;
    if (!t.id) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    if (fresh) {
        // New storage has no earlier contents to keep, so a first upload or a size change ignores
        // the requested rows and sends the whole picture.
        rowMin = 0;
        rowMax = h;
    }
    rowMin = std::clamp(rowMin, 0, h);
    rowMax = std::clamp(rowMax, rowMin, h);
    // GL blends premultiplied colour, which keeps filtered edges free of dark fringes.
    std::vector<std::uint8_t> pm(static_cast<std::size_t>(w) * (rowMax - rowMin) * 4);
    const std::uint8_t* src = rgba + static_cast<std::size_t>(rowMin) * w * 4;
    for (std::size_t i = 0; i < pm.size(); i += 4) {
        const unsigned a = src[i + 3];
        // Adding 127 rounds to nearest: 3 at alpha 128 gives (384 + 127) / 255 = 2, where plain
        // division would give 1.
        pm[i] = static_cast<std::uint8_t>((src[i] * a + 127) / 255);
        pm[i + 1] = static_cast<std::uint8_t>((src[i + 1] * a + 127) / 255);
        pm[i + 2] = static_cast<std::uint8_t>((src[i + 2] * a + 127) / 255);
        pm[i + 3] = static_cast<std::uint8_t>(a);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (fresh) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pm.data());
    } else if (rowMax > rowMin) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rowMin, w, rowMax - rowMin, GL_RGBA, GL_UNSIGNED_BYTE, pm.data());
    }
    // The smaller levels derive from the whole base level, so even an update of a few rows has to
    // rebuild them.
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(
        GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
        linear ? (mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR) : (mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    t.width = w;
    t.height = h;
    return t.id;
}

GLuint GpuCache::Get(const Texture& tex) { return Get(tex, 0, tex.height()); }

// The new version is recorded whatever the range, so the rows must cover every change since the
// last upload; rows left out stay stale until a later version includes them.
GLuint GpuCache::Get(const Texture& tex, int rowMin, int rowMax) {
    GpuTexture& g = textures_[tex.id()];
    g.lastUsed = frame_;
    // The id test matters after a sweep: the entry is recreated empty and must upload whatever its
    // version says.
    if (g.id && g.version == tex.version()) return g.id;
    g.version = tex.version();
    const Bitmap& b = tex.bitmap;
    if (b.empty() || b.pixels.size() != static_cast<std::size_t>(b.width) * b.height * 4) {
        // A picture whose pixel count does not match its size becomes one white texel, so the
        // surface shows its plain colour and no read runs past the buffer.
        static const std::uint8_t white[4] = {255, 255, 255, 255};
        return Upload(g, 1, 1, white, false, false, false, 0, 1);
    }
    return Upload(g, b.width, b.height, b.pixels.data(), tex.linearFilter, tex.repeat, tex.mipmaps, rowMin, rowMax);
}

GLuint GpuCache::Get(Sprite& s) {
    if (s.rendererHandle == 0) s.rendererHandle = NextSpriteHandle();
    GpuTexture& g = sprites_[s.rendererHandle];
    g.lastUsed = frame_;
    if (g.id && g.version == s.version) return g.id;
    g.version = s.version;
    if (!s.pixels || s.pixels->size() != static_cast<std::size_t>(s.width) * s.height * 4 || s.width <= 0) {
        static const std::uint8_t white[4] = {255, 255, 255, 255};
        return Upload(g, 1, 1, white, false, false, false, 0, 1);
    }
    return Upload(g, s.width, s.height, s.pixels->data(), true, false, true, 0, s.height);
}

}  // namespace engine::gl
