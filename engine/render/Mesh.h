// Triangle geometry in an object's local space: positions, normals, texture coordinates, an
// index list (three per triangle) and optional blend shapes (per-vertex position and normal
// deltas, weighted 0..100 by a SkinnedMeshRenderer). Front faces wind so that
// cross(b - a, c - a) points along the outward normal. Editing code calls MarkModified so the
// renderer uploads the new data; the id is process-unique so renderers can cache by it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    bool Contains(const glm::vec3& p) const;
    void Encapsulate(const glm::vec3& p);
    void Encapsulate(const Bounds& b);
    // The axis-aligned box around this box moved by `m`.
    Bounds Transformed(const glm::mat4& m) const;
};

struct BlendShape {
    std::string name;
    std::vector<glm::vec3> deltaVertices;  // one per vertex
    std::vector<glm::vec3> deltaNormals;   // empty, or one per vertex
};

class Mesh {
public:
    Mesh();

    std::string name;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> triangles;
    // Per-vertex colours multiplying the material's (empty: white). Merged batches carry their
    // members' material colours here, so parts that differ only in colour share one draw.
    std::vector<glm::vec4> colors;
    // A lighter copy of the same shape (fewer segments), drawn instead of this mesh far from the
    // camera at Low graphics quality; none for most meshes.
    std::shared_ptr<Mesh> farDetail;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }

    // Area-weighted smooth normals from the triangles (vertices that share a position but not an
    // index stay separate, so hard edges made of split vertices stay hard).
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    // A blend shape needs one delta per vertex (normal deltas optional); otherwise it is refused
    // with an error line and -1 is returned. Returns the new shape's index.
    int AddBlendShape(const std::string& shapeName, std::vector<glm::vec3> deltaVertices,
                      std::vector<glm::vec3> deltaNormals = {});
    int blendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
    const std::vector<BlendShape>& blendShapes() const { return blendShapes_; }
    int GetBlendShapeIndex(const std::string& shapeName) const;  // -1 when absent

    // Consistent sizes: normals and uv either per vertex (or empty uv), indices in range and a
    // multiple of three. The renderer skips (with one error line) a mesh that is not valid.
    bool IsValid(std::string* why = nullptr) const;

    // Appends another mesh moved by `m` (normals by its inverse transpose), e.g. to merge parts.
    void Append(const Mesh& other, const glm::mat4& m = glm::mat4(1.0f));
    // The same, with every new vertex coloured `tint` (times the other mesh's own colours).
    void Append(const Mesh& other, const glm::mat4& m, const glm::vec4& tint);

    std::uint64_t id() const { return id_; }
    std::uint32_t version() const { return version_; }
    void MarkModified() {
        ++version_;
        RecalculateBounds();
    }

private:
    std::vector<BlendShape> blendShapes_;
    Bounds bounds_;
    std::uint64_t id_;
    std::uint32_t version_ = 1;
};

}  // namespace engine
