/*
 * Builds a walkable mesh from triangle sources with Recast, keeps it in Detour tiles, and answers
 * position, path and ray queries on it. Build voxelises the sources tile by tile, stores each
 * layer uncarved in a tile cache and makes the first navigation tiles from it. Obstacles are split
 * into pieces that only mark the tiles they touch; the next query that calls ApplyObstacleChanges
 * rebuilds those tiles from the stored layers. Rebuilt tiles are remembered by their carved cells,
 * so a door that opens and shuts need not be computed again each time.
 */
#include "engine/nav/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Layers of one tile beyond this count are dropped in BuildTileLayers.
constexpr int kMaxLayers = 32;
// Used to size the tile cache and the mesh as a whole. It is an average over the grid, not a limit
// for one tile.
constexpr int kExpectedLayersPerTile = 4;
// Detour's default query filter passes a polygon only if it has at least one flag set, so a
// polygon without this one could not be found or crossed.
constexpr unsigned short kWalkFlag = 1;
// Bounds the polygon corridor of a path, its corner list and the polygons a ray visits. A longer
// path comes back as partial.
constexpr int kMaxPathPolys = 512;

// Tiles are kept uncompressed: a house-sized mesh is small, and copying beats a codec here.
struct PlainCompressor : dtTileCacheCompressor {
    // The caller sizes its output buffer by this answer; plain copies never need more than the
    // input.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressed, int* compressedSize) override {
        if (bufferSize > maxCompressed) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, bufferSize);
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, compressedSize);
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

// Every polygon left after carving is plain walkable ground.
struct GroundProcess : dtTileCacheMeshProcess {
    // Runs before the navigation data is created, both in the tile cache's own build and in
    // RebuildTile, which calls it by hand. Area 0 is used for ground so that the filter has a
    // single area cost to apply.
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            if (polyAreas[i] == DT_TILECACHE_WALKABLE_AREA) polyAreas[i] = 0;
            polyFlags[i] = kWalkFlag;
        }
    }
};

// Rounds up to a power of two by filling every bit below the highest one: 36 becomes 35, then 63,
// then 64. The first decrement keeps exact powers as they are, so 64 stays 64. Zero wraps round
// and gives 0.
unsigned NextPow2(unsigned v) {
    v--;
    v |= v >> 1;
    v |= v >> 2;
    v |= v >> 4;
    v |= v >> 8;
    v |= v >> 16;
    return v + 1;
}

// Rounds down, so it is exact only for powers of two: 64 gives 6. Zero gives 0.
unsigned Log2(unsigned v) {
    unsigned r = 0;
    while (v >>= 1) ++r;
    return r;
}

// One source made ready for rasterising: flat arrays, per-triangle areas and bounds.
struct PreparedSource {
    std::vector<float> verts;
    std::vector<int> tris;
    // One entry per triangle, in the order of tris and triBounds; BuildTileLayers uses one index
    // for the three.
    std::vector<unsigned char> areas;
    std::vector<glm::vec4> triBounds;  // min x, min z, max x, max z
    // Points into the list given to Build, so it is good only while Build runs.
    const NavMeshBuildSource* source;
};

// Recast objects come from its own allocator and must go back through the matching free function,
// not delete.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

// The buffer comes from Detour's allocator. Whoever holds this must either hand it to the tile
// cache or release it with dtFree.
struct TileLayerData {
    unsigned char* data;
    int size;
};

// Voxelises one tile and appends its layers to out. The order is rasterise, filter, cut out the
// blockers' footprints, erode by the agent radius, then split into layers. On failure out may
// already hold some layers, which the caller has to free.
bool BuildTileLayers(rcContext& ctx, const rcConfig& baseCfg, const NavMeshBuildSettings& s,
                     const std::vector<PreparedSource>& sources, const glm::vec3& bmin, const glm::vec3& bmax, int tx,
                     int ty, dtTileCacheCompressor& comp, std::vector<TileLayerData>* out) {
    rcConfig cfg = baseCfg;
    const float tileWorld = cfg.tileSize * cfg.cs;
    // The box is widened by the border on all four sides so that erosion at the tile's edge sees
    // the neighbouring ground. With cells of 0.25, 48 cells to a tile and a border of 5, tile 1
    // covers 12 to 24 from the origin and is voxelised from 10.75 to 25.25, which is 58 cells.
    cfg.bmin[0] = bmin.x + tx * tileWorld - cfg.borderSize * cfg.cs;
    cfg.bmin[1] = bmin.y;
    cfg.bmin[2] = bmin.z + ty * tileWorld - cfg.borderSize * cfg.cs;
    cfg.bmax[0] = bmin.x + (tx + 1) * tileWorld + cfg.borderSize * cfg.cs;
    cfg.bmax[1] = bmax.y;
    cfg.bmax[2] = bmin.z + (ty + 1) * tileWorld + cfg.borderSize * cfg.cs;

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> hf(rcAllocHeightfield());
    if (!hf || !rcCreateHeightfield(&ctx, *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return false;

    std::vector<int> tris;
    std::vector<unsigned char> areas;
    for (const PreparedSource& p : sources) {
        tris.clear();
        areas.clear();
        for (std::size_t t = 0; t < p.areas.size(); ++t) {
            const glm::vec4& b = p.triBounds[t];
            // Overlap test on the ground plane only. In triBounds x and y are the least x and z, z
            // and w the greatest, so b.y is compared with a z bound.
            if (b.x > cfg.bmax[0] || b.z < cfg.bmin[0] || b.y > cfg.bmax[2] || b.w < cfg.bmin[2]) continue;
            tris.insert(tris.end(), p.tris.begin() + 3 * t, p.tris.begin() + 3 * t + 3);
            areas.push_back(p.areas[t]);
        }
        if (areas.empty()) continue;
        // The vertex array is passed whole because the copied triangles keep their original
        // indices. The last argument lets spans whose tops lie within a climb of each other merge
        // their areas.
        if (!rcRasterizeTriangles(&ctx, p.verts.data(), static_cast<int>(p.verts.size() / 3), tris.data(), areas.data(),
                                  static_cast<int>(areas.size()), *hf, cfg.walkableClimb))
            return false;
    }
    // Low blockers are not stepped onto: what is marked not walkable stays so, however low.
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf);
    // Takes away floor with less free height above it than the agent needs, such as the ground
    // under a table.
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *hf);

    std::unique_ptr<rcCompactHeightfield, HeightfieldDeleter> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *hf, *chf)) return false;
    hf.reset();
    // Blockers with a footprint are cut out as solid prisms, which also removes floor inside
    // hollow shapes. This has to precede the erosion, so that the agent's radius is kept clear
    // around them too. The range starts a climb below the bottom, to reach the floor a blocker
    // stands on.
    for (const PreparedSource& p : sources) {
        const NavMeshBuildSource& src = *p.source;
        if (src.walkable || src.footprint.size() < 3) continue;
        std::vector<float> poly;
        for (const glm::vec2& v : src.footprint) poly.insert(poly.end(), {v.x, src.bottom, v.y});
        rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(src.footprint.size()), src.bottom - s.agentClimb,
                             src.top + 2 * s.cellHeight, RC_NULL_AREA, *chf);
    }
    // Pulls walkable ground back from walls and drops by the agent radius, so a path can treat the
    // agent as a point.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;

    std::unique_ptr<rcHeightfieldLayerSet, HeightfieldDeleter> lset(rcAllocHeightfieldLayerSet());
    if (!lset || !rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *lset)) return false;

    for (int i = 0; i < std::min(lset->nlayers, kMaxLayers); ++i) {
        const rcHeightfieldLayer& layer = lset->layers[i];
        dtTileCacheLayerHeader header;
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = ty;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // A layer has the tile's size without the border. ValidSettings limits that to 200 cells,
        // so these values fit in a byte.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        TileLayerData d{nullptr, 0};
        if (dtStatusFailed(
                dtBuildTileCacheLayer(&comp, &header, layer.heights, layer.areas, layer.cons, &d.data, &d.size)))
            return false;
        out->push_back(d);
    }
    return true;
}

// Written as conditions that must hold, so a NaN in a checked field fails too. The upper limit on
// tileSize is tied to the byte-sized fields of the layer header.
bool ValidSettings(const NavMeshBuildSettings& s) {
    const bool ok = s.cellSize > 0 && s.cellHeight > 0 && s.agentRadius >= 0 && s.agentHeight > 0 &&
                    s.agentClimb >= 0 && s.agentSlope > 0 && s.agentSlope < 90 && s.tileSize >= 8 &&
                    s.tileSize <= 200 && s.maxObstacles > 0;
    if (!ok) Log::Error("Navigation mesh not built: the build settings are out of range");
    return ok;
}

}  // namespace

// The tile cache keeps plain pointers to these three, so they must live at a fixed address for as
// long as it does.
struct NavMesh::TileCacheParts {
    dtTileCacheAlloc alloc;
    PlainCompressor compressor;
    GroundProcess process;
};

// The tile cache goes first, while parts_, which it still uses, is alive; members are destroyed
// only after this body. The query goes before the mesh it points to. The free functions accept
// null, so a mesh given up halfway through Build is destroyed here as well.
NavMesh::~NavMesh() {
    dtFreeTileCache(tileCache_);
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(navMesh_);
}

const dtQueryFilter& NavMesh::filter() const { return *filter_; }

// Returns null, after logging why, if the settings are out of range, nothing is walkable or a step
// fails. The sources are read only during the call. Unusable sources are skipped without failing
// the build.
std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshBuildSettings& s, const std::vector<NavMeshBuildSource>& sources) {
    if (!ValidSettings(s)) return nullptr;
    rcContext ctx(false);

    std::vector<PreparedSource> prepared;
    // Starts inside out, so that the first vertex sets both corners.
    glm::vec3 bmin(std::numeric_limits<float>::max()), bmax(-std::numeric_limits<float>::max());
    bool anyWalkable = false;
    for (const NavMeshBuildSource& src : sources) {
        const int nv = static_cast<int>(src.vertices.size());
        const int nt = static_cast<int>(src.indices.size() / 3);
        if (nv < 3 || nt < 1) continue;
        bool indicesOk = true;
        // Checks leftover indices too: of 7 indices two triangles are used, but a bad seventh
        // still rejects the source.
        for (int i : src.indices) indicesOk = indicesOk && i >= 0 && i < nv;
        if (!indicesOk) {
            Log::Error("Navigation mesh source skipped: a triangle index is out of range");
            continue;
        }
        PreparedSource p;
        p.source = &src;
        for (const glm::vec3& v : src.vertices) {
            p.verts.insert(p.verts.end(), {v.x, v.y, v.z});
            bmin = glm::min(bmin, v);
            bmax = glm::max(bmax, v);
        }
        p.tris.assign(src.indices.begin(), src.indices.begin() + 3 * nt);
        // Triangles start as not walkable and are still rasterised that way, so blockers take up
        // space in the voxels.
        p.areas.assign(nt, RC_NULL_AREA);
        if (src.walkable) {
            // Marks triangles whose upward normal is within the slope limit. Winding matters: a
            // floor wound to face down stays not walkable.
            rcMarkWalkableTriangles(&ctx, s.agentSlope, p.verts.data(), nv, p.tris.data(), nt, p.areas.data());
            anyWalkable = anyWalkable || std::any_of(p.areas.begin(), p.areas.end(),
                                                     [](unsigned char a) { return a != RC_NULL_AREA; });
        }
        for (int t = 0; t < nt; ++t) {
            const glm::vec3& a = src.vertices[p.tris[3 * t]];
            const glm::vec3& b = src.vertices[p.tris[3 * t + 1]];
            const glm::vec3& c = src.vertices[p.tris[3 * t + 2]];
            p.triBounds.emplace_back(std::min({a.x, b.x, c.x}), std::min({a.z, b.z, c.z}), std::max({a.x, b.x, c.x}),
                                     std::max({a.z, b.z, c.z}));
        }
        prepared.push_back(std::move(p));
    }
    if (!anyWalkable) {
        Log::Error("Navigation mesh not built: nothing walkable to build from");
        return nullptr;
    }
    // Leaves a cell of margin around the sides, room for a standing agent above the highest
    // surface, and a climb plus a cell below the lowest.
    bmin -= glm::vec3(s.cellSize, s.agentClimb + s.cellHeight, s.cellSize);
    bmax += glm::vec3(s.cellSize, s.agentHeight, s.cellSize);
    // Heights snap up to the next cell boundary. Boundaries on whole multiples of the cell height
    // (just below them) keep floors at y = 0 exactly where they are, rather than a cell above.
    bmin.y = (std::floor(bmin.y / s.cellHeight) - 1.0f) * s.cellHeight + 0.001f * s.cellHeight;

    std::unique_ptr<NavMesh> mesh(new NavMesh());
    mesh->settings_ = s;
    mesh->bmin_ = bmin;
    mesh->bmax_ = bmax;
    mesh->parts_ = std::make_unique<TileCacheParts>();
    mesh->filter_ = std::make_unique<dtQueryFilter>();

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Rounding goes against the agent, so that the mesh does not promise more room than there is:
    // height and radius up, climb down. With cells of 0.25, a height of 1.8 becomes 8, a climb of
    // 0.6 becomes 2 and a radius of 0.4 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    cfg.maxSimplificationError = s.edgeMaxError;
    cfg.minRegionArea = s.minRegionArea;
    cfg.mergeRegionArea = s.mergeRegionArea;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    // Erosion looks one radius beyond the tile; the 3 extra cells are padding. A radius of 2 gives
    // a border of 5 and a grid of 48 + 10 = 58 cells a side.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = s.cellSize * 6;
    cfg.detailSampleMaxError = s.cellHeight;

    int gw = 0, gh = 0;
    rcCalcGridSize(&bmin.x, &bmax.x, s.cellSize, &gw, &gh);
    // Rounds up so that a partly filled tile at the far edge is kept: 100 cells in tiles of 48
    // give (100 + 47) / 48 = 3.
    const int tw = (gw + s.tileSize - 1) / s.tileSize;
    const int th = (gh + s.tileSize - 1) / s.tileSize;

    dtTileCacheParams tcp{};
    dtVcopy(tcp.orig, &bmin.x);
    tcp.cs = s.cellSize;
    tcp.ch = s.cellHeight;
    tcp.width = s.tileSize;
    tcp.height = s.tileSize;
    // Agent sizes here are in world units, unlike those in cfg, which count cells.
    tcp.walkableHeight = s.agentHeight;
    tcp.walkableRadius = s.agentRadius;
    tcp.walkableClimb = s.agentClimb;
    tcp.maxSimplificationError = s.edgeMaxError;
    tcp.maxTiles = tw * th * kExpectedLayersPerTile;
    tcp.maxObstacles = s.maxObstacles;
    mesh->tileCache_ = dtAllocTileCache();
    if (!mesh->tileCache_ || dtStatusFailed(mesh->tileCache_->init(
                                 &tcp, &mesh->parts_->alloc, &mesh->parts_->compressor, &mesh->parts_->process))) {
        Log::Error("Navigation mesh not built: the tile cache could not be set up");
        return nullptr;
    }

    // Tile and polygon numbers share 22 bits, as Detour's 32-bit references need the other 10 for
    // a salt that tells reused slots apart. A grid of 3 by 3 tiles expects 36 layers, rounded up
    // to 64: 6 bits for tiles and 16 for polygons. The cap of 14 leaves at least 8 bits, or 256
    // polygons a tile.
    const unsigned tileBits = std::min(Log2(NextPow2(static_cast<unsigned>(tw * th * kExpectedLayersPerTile))), 14u);
    const unsigned polyBits = 22 - tileBits;
    dtNavMeshParams params{};
    dtVcopy(params.orig, &bmin.x);
    params.tileWidth = s.tileSize * s.cellSize;
    params.tileHeight = s.tileSize * s.cellSize;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << polyBits;
    mesh->navMesh_ = dtAllocNavMesh();
    mesh->query_ = dtAllocNavMeshQuery();
    if (!mesh->navMesh_ || dtStatusFailed(mesh->navMesh_->init(&params)) || !mesh->query_ ||
        dtStatusFailed(mesh->query_->init(mesh->navMesh_, 4096))) {
        Log::Error("Navigation mesh not built: Detour could not be set up");
        return nullptr;
    }

    for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx) {
            std::vector<TileLayerData> layers;
            if (!BuildTileLayers(ctx, cfg, s, prepared, bmin, bmax, tx, ty, mesh->parts_->compressor, &layers)) {
                // These buffers have not reached the tile cache yet, so they are still ours to
                // free.
                for (auto& l : layers) dtFree(l.data);
                Log::Error(Log::Cat("Navigation mesh not built: tile ", tx, ",", ty, " failed"));
                return nullptr;
            }
            // With this flag the cache owns a buffer once it has accepted it; a refused one is
            // freed here.
            for (auto& l : layers)
                if (dtStatusFailed(mesh->tileCache_->addTile(l.data, l.size, DT_COMPRESSEDTILE_FREE_DATA, nullptr)))
                    dtFree(l.data);
            // Needs the tile's layers to be in the cache already, as it builds from what is stored
            // there.
            mesh->tileCache_->buildNavMeshTilesAt(tx, ty, mesh->navMesh_);
        }
    return mesh;
}

// Half extents of the box in which CalculatePath looks for ground near its ends: 2 units to each
// side, and at least 2 up and down, more for taller agents.
glm::vec3 NavMesh::destinationExtents() const { return glm::vec3(2.0f, std::max(2.0f, settings_.agentHeight), 2.0f); }

// Rebuilds the touched tiles and raises the version once for the whole batch, however many
// obstacles changed. It changes the mesh although it is const, and the queries call it, so threads
// sharing one NavMesh must take turns.
bool NavMesh::ApplyObstacleChanges() const {
    if (!dirty_) return false;
    dirty_ = false;
    // (Tiles are built in the order the changes touched them, as the tile cache would.)
    for (std::size_t i = 0; i < touched_.size(); ++i) RebuildTile(touched_[i]);
    touched_.clear();
    ++version_;
    return true;
}

// The tiles a piece touches are to be built again.
void NavMesh::Touch(const Piece& piece) const {
    // A tile is listed once even if several pieces touch it, so it is rebuilt once per batch.
    for (std::uint32_t t : piece.tiles)
        if (std::find(touched_.begin(), touched_.end(), t) == touched_.end()) touched_.push_back(t);
    dirty_ = true;
}

// Builds the tile as the tile cache builds it: its layer with the pieces over it cut out, then
// regions, contours and polygons, which depend on nothing but the layer. So a layer cut as once
// before (the same cells left walkable) gives the tile built then, which is put back instead.
void NavMesh::RebuildTile(std::uint32_t ref) const {
    const dtCompressedTile* tile = tileCache_->getTileByRef(ref);
    // The reference may no longer name a stored tile; then there is nothing to build from.
    if (!tile || !tile->header) return;
    const dtTileCacheParams& tp = *tileCache_->getParams();
    dtTileCacheAlloc* alloc = &parts_->alloc;
    alloc->reset();
    dtTileCacheLayer* layer = nullptr;
    dtTileCacheContourSet* contours = nullptr;
    dtTileCachePolyMesh* polys = nullptr;
    // Fit for any exit: the three pointers start as null, and freeing null does nothing.
    auto release = [&] {
        dtFreeTileCachePolyMesh(alloc, polys);
        dtFreeTileCacheContourSet(alloc, contours);
        dtFreeTileCacheLayer(alloc, layer);
    };
    // Unpacks a fresh, uncarved copy of the layer. Carving starts from here on each rebuild, which
    // is why removing a piece brings its ground back.
    if (dtStatusFailed(dtDecompressTileCacheLayer(alloc, &parts_->compressor, tile->data, tile->dataSize, &layer))) {
        release();
        return;
    }
    for (const auto& [id, p] : pieces_) {
        if (std::find(p.tiles.begin(), p.tiles.end(), ref) == p.tiles.end()) continue;
        // A box keeps its centre in shape 0 to 2, half extents in 3 to 5 and the turn in 6 and 7.
        // A cylinder keeps its base centre in 0 to 2, radius in 3 and height in 4. The final 0
        // marks cells as not walkable.
        if (p.box) dtMarkBoxArea(*layer, tile->header->bmin, tp.cs, tp.ch, p.shape, p.shape + 3, p.shape + 6, 0);
        else dtMarkCylinderArea(*layer, tile->header->bmin, tp.cs, tp.ch, p.shape, p.shape[3], p.shape[4], 0);
    }
    const std::size_t cells = static_cast<std::size_t>(layer->header->width) * layer->header->height;
    auto hit = std::find_if(built_.begin(), built_.end(), [&](const BuiltTile& b) {
        // Both the tile and its cells must match, since two tiles may be cut alike and still
        // differ in height and place.
        return b.tile == ref && b.areas.size() == cells && std::memcmp(b.areas.data(), layer->areas, cells) == 0;
    });
    if (hit == built_.end()) {
        BuiltTile b;
        b.tile = ref;
        b.areas.assign(layer->areas, layer->areas + cells);
        const int climb = static_cast<int>(tp.walkableClimb / tp.ch);
        contours = dtAllocTileCacheContourSet(alloc);
        polys = dtAllocTileCachePolyMesh(alloc);
        // Each step works on the result of the one before: regions are written into the layer,
        // contours are traced round them, and polygons are made from the contours.
        if (!contours || !polys || dtStatusFailed(dtBuildTileCacheRegions(alloc, *layer, climb)) ||
            dtStatusFailed(dtBuildTileCacheContours(alloc, *layer, climb, tp.maxSimplificationError, *contours)) ||
            dtStatusFailed(dtBuildTileCachePolyMesh(alloc, *contours, *polys))) {
            release();
            return;
        }
        // A tile carved away entirely has no polygons. It is still remembered, with empty data, so
        // that this outcome is found again too.
        if (polys->npolys) {
            dtNavMeshCreateParams params{};
            params.verts = polys->verts;
            params.vertCount = polys->nverts;
            params.polys = polys->polys;
            params.polyAreas = polys->areas;
            params.polyFlags = polys->flags;
            params.polyCount = polys->npolys;
            params.nvp = DT_VERTS_PER_POLYGON;
            params.walkableHeight = tp.walkableHeight;
            params.walkableRadius = tp.walkableRadius;
            params.walkableClimb = tp.walkableClimb;
            params.tileX = tile->header->tx;
            params.tileY = tile->header->ty;
            params.tileLayer = tile->header->tlayer;
            params.cs = tp.cs;
            params.ch = tp.ch;
            params.buildBvTree = false;
            dtVcopy(params.bmin, tile->header->bmin);
            dtVcopy(params.bmax, tile->header->bmax);
            // Has to come before the data is created, because the flags and areas are copied into
            // it.
            parts_->process.process(&params, polys->areas, polys->flags);
            unsigned char* data = nullptr;
            int size = 0;
            if (!dtCreateNavMeshData(&params, &data, &size)) {
                release();
                return;
            }
            b.data.assign(data, data + size);
            dtFree(data);
        }
        // Room for a good many; the longest unused go first.
        constexpr std::size_t kKeptBytes = 8u << 20;
        builtBytes_ += b.data.size() + b.areas.size();
        // Makes room before the new tile is added, so the new one is never the one dropped, even
        // if it is larger than the limit by itself.
        while (builtBytes_ > kKeptBytes && !built_.empty()) {
            auto oldest =
                std::min_element(built_.begin(), built_.end(), [](auto& x, auto& y) { return x.used < y.used; });
            builtBytes_ -= oldest->data.size() + oldest->areas.size();
            built_.erase(oldest);
        }
        built_.push_back(std::move(b));
        // Adding and erasing may invalidate iterators into the list, so the place is taken anew.
        hit = built_.end() - 1;
    }
    release();
    // A running count serves as the clock: the entry with the lowest number has gone unused the
    // longest.
    hit->used = ++builds_;
    // (The mesh links the tile to its neighbours in its own copy.)
    navMesh_->removeTile(navMesh_->getTileRefAt(tile->header->tx, tile->header->ty, tile->header->tlayer), nullptr,
                         nullptr);
    // The old tile is already removed, so a fully carved tile simply stays absent.
    if (hit->data.empty()) return;
    const int size = static_cast<int>(hit->data.size());
    // The mesh frees this buffer itself later, so it must come from Detour's allocator and cannot
    // be the remembered copy.
    auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
    if (!data) return;
    std::memcpy(data, hit->data.data(), hit->data.size());
    if (dtStatusFailed(navMesh_->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) dtFree(data);
}

// Stores one carving shape with the tiles it overlaps and appends its id to refs. The limit counts
// pieces, not obstacles, so a long box uses up several places. Nothing is carved until the next
// rebuild.
bool NavMesh::AddPiece(const Piece& piece, std::vector<std::uint32_t>* refs) {
    if (pieces_.size() >= static_cast<std::size_t>(settings_.maxObstacles)) return false;
    float bmin[3], bmax[3];
    const float* s = piece.shape;
    if (piece.box) {
        // (The tile cache's bounds of a turned box.)
        const float r = 1.41f * std::max(s[3], s[5]);
        const float lo[3] = {s[0] - r, s[1] - s[4], s[2] - r}, hi[3] = {s[0] + r, s[1] + s[4], s[2] + r};
        dtVcopy(bmin, lo);
        dtVcopy(bmax, hi);
    } else {
        // A cylinder is measured from its base upwards, a box from its middle both ways.
        const float lo[3] = {s[0] - s[3], s[1], s[2] - s[3]}, hi[3] = {s[0] + s[3], s[1] + s[4], s[2] + s[3]};
        dtVcopy(bmin, lo);
        dtVcopy(bmax, hi);
    }
    constexpr int kMaxTouched = 32;
    dtCompressedTileRef tiles[kMaxTouched];
    int n = 0;
    // Writes at most kMaxTouched references; tiles past that number would not be carved by this
    // piece.
    tileCache_->queryTiles(bmin, bmax, tiles, &n, kMaxTouched);
    const std::uint32_t id = nextPiece_++;
    Piece& p = pieces_[id];
    p = piece;
    p.tiles.assign(tiles, tiles + n);
    // Comes after the tile list is filled, as that list is what Touch reads.
    Touch(p);
    refs->push_back(id);
    return true;
}

NavMesh::ObstacleId NavMesh::AddCylinder(const glm::vec3& bottom, float radius, float height) {
    // Grown by the agent radius, since carving happens after the walls were eroded; and reaching
    // down a step, so that an obstacle resting on the floor carves it.
    const float r = std::fabs(radius) + settings_.agentRadius;
    // The base is lowered by the climb and the height grows by as much, so the top stays put: a
    // cylinder of height 1 standing at 0, with a climb of 0.4, carves from -0.4 to 1.
    const float h = std::fabs(height) + settings_.agentClimb;
    if (r > settings_.tileSize * settings_.cellSize * 0.5f)
        Log::Warning(
            Log::Cat("Navigation obstacle of radius ", radius, " is wider than a tile; it may carve only in part"));
    Piece piece;
    piece.box = false;
    const float shape[5] = {bottom.x, bottom.y - settings_.agentClimb, bottom.z, r, h};
    std::copy(shape, shape + 5, piece.shape);
    std::vector<std::uint32_t> refs;
    if (!AddPiece(piece, &refs)) {
        Log::Error(
            Log::Cat("Navigation obstacle not added: at most ", settings_.maxObstacles, " obstacle pieces at once"));
        // 0 stands for no obstacle.
        return 0;
    }
    const ObstacleId id = nextObstacle_++;
    obstacles_[id] = std::move(refs);
    return id;
}

// Adds a box turned about the vertical axis, cut into a grid of smaller boxes where it is too
// large for one tile. The pieces share one id and are removed together. Either all of them are
// added or none.
NavMesh::ObstacleId NavMesh::AddBox(const glm::vec3& center, const glm::vec3& halfExtents, float yaw) {
    const glm::vec3 h = glm::abs(halfExtents);
    const float lo = center.y - h.y - settings_.agentClimb, hi = center.y + h.y;
    const float ex = h.x + settings_.agentRadius, ez = h.z + settings_.agentRadius;
    // The tile cache bounds a turned box by a square of 1.41 times its larger half extent; pieces
    // whose square fits in a tile touch at most four tiles.
    const float maxHalf = settings_.tileSize * settings_.cellSize / (2.0f * 1.41f);
    // With tiles 12 units wide maxHalf is about 4.26, so a half length of 10 needs 3 pieces of
    // half length 3.33, centred at -6.67, 0 and 6.67 along the box. The lower limit of 1 keeps a
    // box without extent from dividing by zero.
    const int nx = std::max(1, static_cast<int>(std::ceil(ex / maxHalf)));
    const int nz = std::max(1, static_cast<int>(std::ceil(ez / maxHalf)));
    const glm::vec3 ax(std::cos(yaw), 0, -std::sin(yaw));  // the box's own x and z axes on the ground
    const glm::vec3 az(std::sin(yaw), 0, std::cos(yaw));
    const float e[3] = {ex / nx, (hi - lo) * 0.5f, ez / nz};
    // The turn as the builder takes it.
    const float coshalf = std::cos(0.5f * yaw), sinhalf = std::sin(-0.5f * yaw);
    // Half-angle identities make these -sin(yaw) / 2 and cos(yaw) / 2; without a turn they are 0
    // and 0.5.
    const float rot[2] = {coshalf * sinhalf, coshalf * coshalf - 0.5f};
    std::vector<std::uint32_t> refs;
    for (int i = 0; i < nx; ++i)
        for (int k = 0; k < nz; ++k) {
            const glm::vec3 p = center + ax * (-ex + e[0] * (2 * i + 1)) + az * (-ez + e[2] * (2 * k + 1));
            Piece piece;
            piece.box = true;
            const float shape[8] = {p.x, (lo + hi) * 0.5f, p.z, e[0], e[1], e[2], rot[0], rot[1]};
            std::copy(shape, shape + 8, piece.shape);
            if (!AddPiece(piece, &refs)) {
                // Undoes the pieces already added. Touch comes first because it reads the tile
                // list that erase destroys.
                for (auto r : refs) {
                    Touch(pieces_[r]);
                    pieces_.erase(r);
                }
                Log::Error(Log::Cat("Navigation obstacle not added: at most ", settings_.maxObstacles,
                                    " obstacle pieces at once"));
                return 0;
            }
        }
    const ObstacleId id = nextObstacle_++;
    obstacles_[id] = std::move(refs);
    return id;
}

// An unknown or already removed id is ignored. The ground comes back at the next query that
// applies changes.
void NavMesh::RemoveObstacle(ObstacleId id) {
    auto it = obstacles_.find(id);
    if (it == obstacles_.end()) return;
    for (std::uint32_t ref : it->second) {
        auto p = pieces_.find(ref);
        if (p == pieces_.end()) continue;
        Touch(p->second);
        pieces_.erase(p);
    }
    obstacles_.erase(it);
    dirty_ = true;
}

// Finds the nearest point of the mesh within maxDistance. On failure a given hit is left at its
// default values.
bool NavMesh::SamplePosition(const glm::vec3& point, NavMeshHit* hit, float maxDistance) const {
    ApplyObstacleChanges();
    if (hit) *hit = NavMeshHit{};
    // Written this way round so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0)) return false;
    const glm::vec3 span = bmax_ - bmin_;
    // Keeps a huge or infinite maxDistance to a finite box that still covers the whole mesh from
    // this point: its longest side plus the distance to its lowest corner.
    const float reach = std::min(maxDistance, std::max({span.x, span.y, span.z}) + glm::length(point - bmin_));
    const float ext[3] = {reach, reach, reach};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(query_->findNearestPoly(&point.x, ext, filter_.get(), &ref, nearest)) || !ref) return false;
    const glm::vec3 p(nearest[0], nearest[1], nearest[2]);
    const float d = glm::distance(p, point);
    // The search box reaches further at its corners than along its axes: with a reach of 1 a
    // corner is 1.73 away.
    if (d > maxDistance) return false;
    if (hit) *hit = NavMeshHit{p, glm::vec3(0, 1, 0), d, true};
    return true;
}

// Snaps both ends to the mesh, finds a corridor of polygons and pulls it tight into corners. It
// returns true for a partial path as well, so callers who must arrive have to look at the status.
// Without ground near either end it returns false and an empty path.
bool NavMesh::CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath* path) const {
    ApplyObstacleChanges();
    NavMeshPath result;
    const glm::vec3 ext = destinationExtents();
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    query_->findNearestPoly(&from.x, &ext.x, filter_.get(), &startRef, start);
    query_->findNearestPoly(&to.x, &ext.x, filter_.get(), &endRef, end);
    if (!startRef || !endRef) {
        if (path) *path = result;
        return false;
    }
    std::vector<dtPolyRef> polys(kMaxPathPolys);
    int n = 0;
    const dtStatus st = query_->findPath(startRef, endRef, start, end, filter_.get(), polys.data(), &n, kMaxPathPolys);
    if (dtStatusFailed(st) || n == 0) {
        if (path) *path = result;
        return false;
    }
    // When the goal cannot be reached, Detour ends the corridor at the polygon nearest to it that
    // it found.
    const bool partial = polys[n - 1] != endRef || (st & DT_PARTIAL_RESULT);
    // Moves the end into the last polygon reached, since the corners must finish inside the
    // corridor.
    if (partial) query_->closestPointOnPoly(polys[n - 1], end, end, nullptr);
    std::vector<float> corners(3 * kMaxPathPolys);
    int nc = 0;
    query_->findStraightPath(start, end, polys.data(), n, corners.data(), nullptr, nullptr, &nc, kMaxPathPolys);
    for (int i = 0; i < nc; ++i) result.corners.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
    result.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    if (path) *path = result;
    return true;
}

// Returns true if the way is blocked and false if it is clear. A start with no mesh nearby counts
// as blocked at once, with distance 0.
bool NavMesh::Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit* hit) const {
    ApplyObstacleChanges();
    const float ext[3] = {settings_.agentRadius * 2 + settings_.cellSize, settings_.agentHeight,
                          settings_.agentRadius * 2 + settings_.cellSize};
    dtPolyRef ref = 0;
    float start[3];
    if (dtStatusFailed(query_->findNearestPoly(&from.x, ext, filter_.get(), &ref, start)) || !ref) {
        if (hit) *hit = NavMeshHit{from, glm::vec3(0.0f), 0, true};
        return true;
    }
    float t = 0, normal[3] = {0, 0, 0};
    std::vector<dtPolyRef> visited(kMaxPathPolys);
    int nv = 0;
    query_->raycast(ref, start, &to.x, filter_.get(), &t, normal, visited.data(), &nv, kMaxPathPolys);
    const glm::vec3 s(start[0], start[1], start[2]);
    // The ray reports how far it got as a fraction of the way, and a value past 1 when it met no
    // edge.
    if (t >= 1.0f) {
        if (hit) *hit = NavMeshHit{to, glm::vec3(0.0f), glm::distance(s, to), false};
        return false;
    }
    // The ray follows the mesh but is measured on the ground plane, so this height lies on the
    // straight line between the ends. The last polygon visited gives the real surface height; if
    // it has none here, the line's height stays.
    glm::vec3 p = s + (to - s) * t;
    if (nv > 0) {
        float h = p.y;
        if (dtStatusSucceed(query_->getPolyHeight(visited[nv - 1], &p.x, &h))) p.y = h;
    }
    if (hit) *hit = NavMeshHit{p, glm::vec3(normal[0], normal[1], normal[2]), glm::distance(s, p), true};
    return true;
}

int NavMesh::tileCount() const {
    int n = 0;
    const dtNavMesh* nav = navMesh_;
    // The loop runs over slots, not tiles; a slot without a header is empty.
    for (int i = 0; i < nav->getMaxTiles(); ++i)
        if (const dtMeshTile* t = nav->getTile(i); t && t->header) ++n;
    return n;
}

int NavMesh::polygonCount() const {
    ApplyObstacleChanges();
    int n = 0;
    const dtNavMesh* nav = navMesh_;
    for (int i = 0; i < nav->getMaxTiles(); ++i)
        if (const dtMeshTile* t = nav->getTile(i); t && t->header) n += t->header->polyCount;
    return n;
}

// Replaces the contents of both lists with the ground polygons as triangles. Vertices are not
// shared between polygons.
void NavMesh::Triangulate(std::vector<glm::vec3>* vertices, std::vector<int>* indices) const {
    ApplyObstacleChanges();
    vertices->clear();
    indices->clear();
    const dtNavMesh* nav = navMesh_;
    for (int i = 0; i < nav->getMaxTiles(); ++i) {
        const dtMeshTile* t = nav->getTile(i);
        if (!t || !t->header) continue;
        for (int p = 0; p < t->header->polyCount; ++p) {
            const dtPoly& poly = t->polys[p];
            // Detour's other polygon type is a two-point link between places, which has no surface
            // to draw.
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            const int base = static_cast<int>(vertices->size());
            for (int k = 0; k < poly.vertCount; ++k) {
                const float* v = &t->verts[poly.verts[k] * 3];
                vertices->emplace_back(v[0], v[1], v[2]);
            }
            // Polygons are convex, so a fan from the first vertex covers them: five corners give 0
            // 1 2, 0 2 3 and 0 3 4, counted from base.
            for (int k = 2; k < poly.vertCount; ++k) indices->insert(indices->end(), {base, base + k - 1, base + k});
        }
    }
}

}  // namespace engine
