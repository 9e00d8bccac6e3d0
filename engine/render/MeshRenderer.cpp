/*
 * Keeps one process-wide list of enabled renderers, which OnEnable fills and OnDisable and the
 * destructor empty, and hands out private materials and world-space bounds on request. The list
 * holds raw pointers, so a renderer must leave it before it dies.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

namespace {
std::vector<MeshRenderer*>& List() {
    static std::vector<MeshRenderer*> list;
    return list;
}
}  // namespace

MeshRenderer::~MeshRenderer() { MeshRenderer::OnDisable(); }

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() { return List(); }

namespace {
float g_farDetail = 0.0f;
}
void MeshRenderer::SetFarDetail(float distance) { g_farDetail = std::max(distance, 0.0f); }
float MeshRenderer::farDetailDistance() { return g_farDetail; }

void MeshRenderer::OnEnable() {
    auto& l = List();
    if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
}

void MeshRenderer::OnDisable() {
    auto& l = List();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

std::shared_ptr<Material> MeshRenderer::material() {
    // ownMaterial_ remembers the last copy made here, so repeated calls return it. Assigning
    // another material to sharedMaterial makes the pointers differ, and the next call clones that
    // one.
    if (!sharedMaterial || sharedMaterial.get() != ownMaterial_) {
        sharedMaterial = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
        ownMaterial_ = sharedMaterial.get();
    }
    return sharedMaterial;
}

Bounds MeshRenderer::worldBounds() {
    const Mesh* m = DrawMesh();
    if (!m) return {transform()->position(), transform()->position()};
    return m->bounds().Transformed(transform()->localToWorldMatrix());
}

}  // namespace engine
