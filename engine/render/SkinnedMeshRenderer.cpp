/*
 * Applies blend shape weights to a copy of the mesh on the CPU. SetBlendShapeWeight only stores a
 * weight and sets dirty_; the work waits until DrawMesh, so several weight changes in a frame cost
 * one rebuild. With all weights at zero DrawMesh returns the shared mesh itself and frees the
 * copy.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= blendShapeCount() || !std::isfinite(weight)) {
        if (reported_.insert(index).second)
            Log::Error(Log::Cat("SkinnedMeshRenderer ", gameObject() ? gameObject()->Path() : std::string("?"),
                                ": cannot set blend shape ", index, " to ", weight, " (the mesh has ",
                                blendShapeCount(), " shapes)"));
        return;
    }
    // Weights grow on first use and are not cut back when a mesh with fewer shapes is assigned, so
    // the other methods check both sizes.
    if (weights_.size() < static_cast<std::size_t>(blendShapeCount())) weights_.resize(blendShapeCount(), 0.0f);
    if (weights_[index] != weight) {
        weights_[index] = weight;
        dirty_ = true;
    }
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || index >= blendShapeCount() || static_cast<std::size_t>(index) >= weights_.size()) return 0.0f;
    return weights_[index];
}

const Mesh* SkinnedMeshRenderer::DrawMesh() {
    if (!mesh) return nullptr;
    // Catches a replaced mesh by its address and an edited one by its version.
    if (mesh.get() != deformedFrom_ || mesh->version() != deformedVersion_) dirty_ = true;
    if (!dirty_) return deformed_ ? deformed_.get() : mesh.get();
    dirty_ = false;
    deformedFrom_ = mesh.get();
    deformedVersion_ = mesh->version();

    bool any = false;
    const auto& shapes = mesh->blendShapes();
    for (std::size_t i = 0; i < weights_.size() && i < shapes.size(); ++i) any |= weights_[i] != 0.0f;
    if (!any) {
        deformed_.reset();
        return mesh.get();
    }
    if (!deformed_) deformed_ = std::make_shared<Mesh>();
    Mesh& d = *deformed_;
    d.name = mesh->name + " (deformed)";
    d.vertices = mesh->vertices;
    d.normals = mesh->normals;
    d.uv = mesh->uv;
    d.triangles = mesh->triangles;
    bool normalsMoved = false;
    for (std::size_t s = 0; s < weights_.size() && s < shapes.size(); ++s) {
        // A weight of 50 gives 0.5, so a delta of 0.2 moves the vertex by 0.1.
        const float w = weights_[s] / 100.0f;
        if (w == 0.0f) continue;
        const BlendShape& shape = shapes[s];
        for (std::size_t v = 0; v < d.vertices.size() && v < shape.deltaVertices.size(); ++v)
            d.vertices[v] += shape.deltaVertices[v] * w;
        if (!shape.deltaNormals.empty()) {
            normalsMoved = true;
            for (std::size_t v = 0; v < d.normals.size() && v < shape.deltaNormals.size(); ++v)
                d.normals[v] += shape.deltaNormals[v] * w;
        }
    }
    // Added deltas change a normal's length, which lighting expects to be 1. Normals that cancel
    // out to almost nothing are left alone, as normalizing them would divide by zero.
    if (normalsMoved)
        for (auto& n : d.normals)
            if (glm::length(n) > 1e-9f) n = glm::normalize(n);
    d.MarkModified();
    return deformed_.get();
}

}  // namespace engine
