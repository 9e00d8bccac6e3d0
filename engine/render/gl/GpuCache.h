// GPU copies of meshes, textures and UI sprites, made on first use and refreshed when the
// source's version changes. Entries not used for a while are freed, which also disposes of the
// copies of sources that were destroyed. Keyed by process-unique ids, never by address.
#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {
class Sprite;
}

namespace engine::gl {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    std::size_t vertexCapacity = 0, indexCapacity = 0;
    std::uint32_t version = 0;
    std::uint64_t lastUsed = 0;
    bool valid = false;
    bool layoutSet = false, tinted = false;  // the attribute layout in the VAO, with or without colours
};

struct GpuTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
    int width = 0, height = 0;
    std::uint64_t lastUsed = 0;
};

class GpuCache {
public:
    ~GpuCache();
    // Null when the mesh is not valid (reported once per version).
    const GpuMesh* Get(const Mesh& mesh);
    GLuint Get(const Texture& texture);
    // `rows` limits the upload of a changed texture of unchanged size to [min, max) rows.
    GLuint Get(const Texture& texture, int rowMin, int rowMax);
    GLuint Get(Sprite& sprite);
    void BeginFrame() { ++frame_; }
    // Frees what was not used in the last `frames` frames.
    void Sweep(std::uint64_t frames = 600);
    void Clear();
    std::size_t meshCount() const { return meshes_.size(); }
    std::size_t textureCount() const { return textures_.size() + sprites_.size(); }

private:
    GLuint Upload(GpuTexture& t, int w, int h, const std::uint8_t* rgba, bool linear, bool repeat, bool mipmaps,
                  int rowMin, int rowMax);
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, GpuTexture> textures_;
    std::unordered_map<std::uint64_t, GpuTexture> sprites_;
    std::uint64_t frame_ = 1;
};

}  // namespace engine::gl
