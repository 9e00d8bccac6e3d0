/*
 * Collects the eligible sources into one mesh and hands it to the world's navigation system,
 * keeping only a raw pointer to recognise that mesh at destruction.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

void NavMeshSurface::Awake() {
    if (buildOnAwake) BuildNavMesh();
}

bool NavMeshSurface::BuildNavMesh() {
    World* w = World::Current();
    if (!w) return false;
    std::vector<NavMeshBuildSource> sources;
    // A mask of 5 (binary 101) admits layers 0 and 2.
    for (NavMeshSource* s : w->FindObjectsOfType<NavMeshSource>())
        if (s->enabled() && !s->gameObject()->IsDestroying() && ((layerMask >> s->gameObject()->layer) & 1))
            sources.push_back(s->ToBuildSource());
    std::shared_ptr<NavMesh> mesh = NavMesh::Build(settings, sources);
    // A failed build leaves the previous mesh and `built_` in place.
    if (!mesh) return false;
    // Taken before the move below empties `mesh`.
    built_ = mesh.get();
    Log::Info(Log::Cat("Navigation mesh built: ", mesh->tileCount(), " tiles, ", mesh->polygonCount(), " polygons"));
    NavigationSystem::Ensure(*w).SetNavMesh(std::move(mesh));
    return true;
}

void NavMeshSurface::OnDestroy() {
    World* w = World::Current();
    if (!w || w->IsTearingDown() || !built_) return;
    // Another surface may have replaced the mesh since; only this one's own is withdrawn.
    if (auto* s = w->GetSystem<NavigationSystem>(); s && s->navMesh() == built_) s->SetNavMesh(nullptr);
    built_ = nullptr;
}

}  // namespace engine
