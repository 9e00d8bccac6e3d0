// Decides, each frame, which mesh renderers are drawn one by one and which are merged:
// - static batches: a renderer whose transform, mesh, material and layer stayed the same for a
//   few frames joins the batch of its material's look (the material apart from its main colour,
//   and layer and shadow flags; each member's colour rides on its vertices), whose merged
//   world-space mesh is rebuilt only when a member joins or leaves. Anything that moves leaves
//   its batch at once until it rests again. Deformed and large meshes never join.
// - dynamic batches: small meshes that are not at rest (moving body parts, morphing faces) are
//   merged per look every frame they change, so a walking character costs a few draw calls
//   rather than one per part.
// Transparent surfaces are always drawn on their own (they are sorted by distance). Pure CPU
// work; the GL renderer uploads the merged meshes.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer;

struct DrawItem {
    MeshRenderer* renderer = nullptr;
    const Mesh* mesh = nullptr;
    std::shared_ptr<Material> material;
    glm::mat4 model{1.0f};
    Bounds bounds;  // world space
    int layer = 0;
    bool castShadows = true;
    bool receiveShadows = true;
};

struct StaticBatch {
    // The look its members share, in white: their own colours are in the mesh's vertex colours.
    std::shared_ptr<Material> material;
    int layer = 0;
    bool castShadows = true;
    bool receiveShadows = true;
    Mesh mesh;  // world space; its id and version key the GPU copy
    std::vector<MeshRenderer*> members;
    int memberVertices = 0;  // of the members, merged or about to be
    bool dirty = true;
};

class SceneBatcher {
public:
    static constexpr int kRestFrames = 3;
    static constexpr int kMaxMergedVertices = 4096;  // per member mesh
    static constexpr int kMaxBatchVertices = 65536;
    static constexpr int kMaxDynamicVertices = 1024;  // per member mesh

    // Collects this frame's renderers (enabled, in active objects, with a valid mesh).
    static std::vector<DrawItem> Collect();

    // Sorts `items` into batches and singles; items must outlive the call only.
    void Update(const std::vector<DrawItem>& items);
    const std::vector<std::unique_ptr<StaticBatch>>& batches() const { return batches_; }
    // This frame's merged moving meshes (world space, rebuilt only when a member changed).
    const std::vector<StaticBatch*>& dynamicBatches() const { return dynamicThisFrame_; }
    // Indices into this frame's items that are drawn on their own.
    const std::vector<std::size_t>& singles() const { return singles_; }
    // Grows whenever what the batches hold changes (shadow maps re-render on change).
    std::uint64_t changeCount() const { return changes_; }
    void Clear();

private:
    struct Tracked {
        glm::mat4 model;
        std::uint64_t meshId = 0;
        std::uint32_t meshVersion = 0;
        const Material* material = nullptr;
        std::uint32_t materialVersion = 0;
        glm::vec4 color{1.0f};
        int layer = 0;
        bool cast = true, receive = true;
        int restFrames = 0;
        StaticBatch* batch = nullptr;
        std::uint64_t seen = 0;
        std::shared_ptr<Mesh> keepMesh;  // the mesh stays alive while merged
        int mergedVertices = 0;
    };
    void Leave(Tracked& t, MeshRenderer* r);
    StaticBatch* BatchFor(const DrawItem& item, int vertices);
    void Rebuild(StaticBatch& b);
    void MergeMovers(const std::vector<DrawItem>& items);

    std::unordered_map<MeshRenderer*, Tracked> tracked_;
    std::vector<std::unique_ptr<StaticBatch>> batches_;
    std::vector<std::size_t> singles_;
    struct Dynamic {
        std::unique_ptr<StaticBatch> batch;
        std::uint64_t hash = 0;
        std::uint64_t seen = 0;
    };
    std::vector<Dynamic> dynamic_;
    std::vector<StaticBatch*> dynamicThisFrame_;
    std::uint64_t frame_ = 0;
    std::uint64_t changes_ = 0;
};

}  // namespace engine
