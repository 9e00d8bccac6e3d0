// A Recast/Detour navigation mesh in tiles, with a tile cache so that obstacles carve it at run
// time (and un-carve it when removed) by rebuilding only the tiles they touch. Queries apply any
// obstacle change still pending first, so they always see the current mesh. Built from
// world-space geometry; Build returns nothing (and logs why) when there is nothing walkable.
//
// Obstacles come and go in the same few places (someone stands, walks off, stands there again),
// so the tiles built under them are kept: a tile cut just as once before (the same cells left
// walkable) is put back as it was built then instead of being built again.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <vector>

#include "engine/nav/NavMeshTypes.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;
class dtTileCache;

namespace engine {

class NavMesh {
public:
    static std::unique_ptr<NavMesh> Build(const NavMeshBuildSettings& settings,
                                          const std::vector<NavMeshBuildSource>& sources);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // The nearest point of the mesh within maxDistance of the point.
    bool SamplePosition(const glm::vec3& point, NavMeshHit* hit, float maxDistance) const;
    // True when some path was found, complete (to the target) or partial (as near as it gets).
    bool CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath* path) const;
    // Walks a straight line along the mesh surface; true when an edge stops it before `to`.
    bool Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit* hit) const;

    // Obstacles are cut into pieces of at most a tile or so, since each tile-cache obstacle can
    // touch only a few tiles; an id stands for all pieces of one obstacle.
    using ObstacleId = std::uint32_t;  // 0 = none
    ObstacleId AddCylinder(const glm::vec3& bottomCenter, float radius, float height);
    ObstacleId AddBox(const glm::vec3& center, const glm::vec3& halfExtents, float yawRadians);
    void RemoveObstacle(ObstacleId id);
    // Rebuilds the tiles touched by obstacle changes; true if any tile changed.
    bool ApplyObstacleChanges() const;
    // Changes whenever tiles were rebuilt, so walkers know to plan again.
    std::uint64_t version() const { return version_; }

    const NavMeshBuildSettings& settings() const { return settings_; }
    glm::vec3 boundsMin() const { return bmin_; }
    glm::vec3 boundsMax() const { return bmax_; }
    int tileCount() const;
    int polygonCount() const;
    // The walkable surface as triangles, for debug drawing and tests.
    void Triangulate(std::vector<glm::vec3>* vertices, std::vector<int>* indices) const;

    // Search box half size used to find the mesh under a destination.
    glm::vec3 destinationExtents() const;

    dtNavMesh* detour() const { return navMesh_; }
    dtNavMeshQuery* query() const { return query_; }
    const dtQueryFilter& filter() const;

private:
    NavMesh() = default;
    struct TileCacheParts;
    NavMeshBuildSettings settings_;
    glm::vec3 bmin_{0.0f}, bmax_{0.0f};
    dtNavMesh* navMesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    dtTileCache* tileCache_ = nullptr;
    std::unique_ptr<TileCacheParts> parts_;
    std::unique_ptr<dtQueryFilter> filter_;
    // A piece of an obstacle as it is cut out of the tiles: an upright cylinder (position of its
    // bottom, radius, height) or a box turned about y (centre, half extents, the turn as the
    // tile cache's builder takes it), and the tiles it touches.
    struct Piece {
        bool box = false;
        float shape[8] = {};
        std::vector<std::uint32_t> tiles;
    };
    // A tile as once built: which tile, which of its layer's cells were left walkable (the
    // layer's areas after cutting), and the navigation mesh data made (none when nothing
    // walkable was left).
    struct BuiltTile {
        std::uint32_t tile = 0;
        std::vector<unsigned char> areas;
        std::vector<unsigned char> data;
        std::uint64_t used = 0;
    };
    std::map<ObstacleId, std::vector<std::uint32_t>> obstacles_;  // the pieces of each
    std::map<std::uint32_t, Piece> pieces_;
    std::uint32_t nextPiece_ = 1;
    ObstacleId nextObstacle_ = 1;
    bool AddPiece(const Piece& piece, std::vector<std::uint32_t>* refs);
    void Touch(const Piece& piece) const;
    void RebuildTile(std::uint32_t tile) const;
    mutable std::vector<std::uint32_t> touched_;  // tiles to build again, in order
    mutable std::vector<BuiltTile> built_;
    mutable std::size_t builtBytes_ = 0;
    mutable std::uint64_t builds_ = 0;
    mutable std::uint64_t version_ = 1;
    mutable bool dirty_ = false;
};

}  // namespace engine
