// Draws a mesh with a material at its object's transform, when the renderer is enabled, its
// object active, and a camera shows the object's layer. The mesh and the material are shared
// (change one and every renderer using it follows); material() makes a private copy on first
// use for per-object changes, as players of common engines expect.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> m, std::shared_ptr<Material> mat)
        : mesh(std::move(m)), sharedMaterial(std::move(mat)) {}
    ~MeshRenderer() override;

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> sharedMaterial;
    bool castShadows = true;
    bool receiveShadows = true;

    // This renderer's own material (a copy of the shared one, made on first call).
    std::shared_ptr<Material> material();
    // The geometry to draw this frame (a SkinnedMeshRenderer returns its deformed copy).
    virtual const Mesh* DrawMesh() { return mesh.get(); }
    // False when the drawn geometry changes often (deformed meshes), so it is never merged.
    virtual bool CanBatch() const { return true; }
    Bounds worldBounds();

    // Beyond this distance from the main camera a mesh with a far-detail copy is drawn with the
    // copy (0: never). The renderer sets it from the graphics quality.
    static constexpr float kFarDetailDistance = 9.0f;
    static void SetFarDetail(float distance);
    static float farDetailDistance();

    // Enabled renderers (in active objects or not; the renderer checks), in enabling order.
    static const std::vector<MeshRenderer*>& Enabled();

    void OnEnable() override;
    void OnDisable() override;

private:
    const Material* ownMaterial_ = nullptr;  // the copy material() made, while still in use
};

}  // namespace engine
