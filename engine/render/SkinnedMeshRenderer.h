// A mesh renderer whose mesh carries blend shapes (morph targets) weighted 0..100: the drawn
// vertices are the mesh's plus each shape's deltas times weight / 100. Weights are kept as set
// (not clamped), so a weight a little past 100 overshoots the shape slightly. The deformed copy
// is rebuilt only when a weight or the mesh changes.
#pragma once
#include <memory>
#include <set>
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace engine {

class SkinnedMeshRenderer : public MeshRenderer {
public:
    using MeshRenderer::MeshRenderer;

    // An index outside the mesh's shapes, or a weight that is not a number, is refused with one
    // error line per index.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;  // 0 for an unknown index
    int blendShapeCount() const { return mesh ? mesh->blendShapeCount() : 0; }

    const Mesh* DrawMesh() override;
    bool CanBatch() const override { return false; }

private:
    std::vector<float> weights_;
    std::shared_ptr<Mesh> deformed_;
    const Mesh* deformedFrom_ = nullptr;
    std::uint32_t deformedVersion_ = 0;
    bool dirty_ = true;
    std::set<int> reported_;
};

}  // namespace engine
