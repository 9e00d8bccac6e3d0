// Builds the scene's navigation mesh from every NavMeshSource on an active object whose layer is
// in `layerMask`, when the surface comes alive (inside a scene build: once the whole scene exists)
// or when BuildNavMesh is called; the navigation system then walks agents on it. Walkers enabled
// before the mesh exists are placed on it as soon as it is built. Sources are read at build time:
// build again after moving them, or give things that come and go a NavMeshObstacle instead.
#pragma once
#include "engine/core/Component.h"
#include "engine/nav/NavMeshTypes.h"

namespace engine {

class NavMesh;

class NavMeshSurface final : public Component {
public:
    NavMeshBuildSettings settings;
    int layerMask = -1;
    bool buildOnAwake = true;

    bool BuildNavMesh();
    const NavMesh* navMesh() const { return built_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    const NavMesh* built_ = nullptr;
};

}  // namespace engine
