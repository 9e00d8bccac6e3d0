/*
 * Turns boxes, planes and triangle meshes in local space into world-space triangles for the
 * navigation mesh build. ToBuildSource picks the shape and passes the transform's matrix on; boxes
 * and planes share AddFacing, which settles each triangle's winding, while a mesh keeps the index
 * order it was given.
 */
#include "engine/nav/NavMeshSource.h"

#include <algorithm>

#include "engine/core/ConvexHull.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Adds triangle a, b, c wound so that its normal (b - a) x (c - a) points away from `inside`.
void AddFacing(NavMeshBuildSource& s, int a, int b, int c, const glm::vec3& inside) {
    const glm::vec3& A = s.vertices[a];
    const glm::vec3 n = glm::cross(s.vertices[b] - A, s.vertices[c] - A);
    // Winding is judged on transformed vertices, so a mirroring matrix still gives outward faces.
    // Swapping b and c reverses the normal; they are copies, so the caller's indices stay as they
    // were.
    if (glm::dot(n, A - inside) < 0) std::swap(b, c);
    s.indices.insert(s.indices.end(), {a, b, c});
}

}  // namespace

NavMeshBuildSource MakeBoxSource(const glm::mat4& m, const glm::vec3& center, const glm::vec3& size, bool walkable) {
    NavMeshBuildSource s;
    s.walkable = walkable;
    // abs lets a negative size give the same box as a positive one.
    const glm::vec3 h = glm::abs(size) * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the +x, +y and +z sides: corner 5 (binary 101) is +x, -y,
        // +z. The face selection below relies on this numbering.
        const glm::vec3 local = center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        s.vertices.push_back(glm::vec3(m * glm::vec4(local, 1.0f)));
    }
    const glm::vec3 inside = glm::vec3(m * glm::vec4(center, 1.0f));
    // Six faces as corner-bit quads: the face where bit `axis` equals `side`.
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            std::vector<int> q;
            // For axis 1, side 1 this collects 2, 3, 6, 7, and the walk round the quad is 2, 3, 7,
            // 6.
            for (int i = 0; i < 8; ++i)
                if (((i >> axis) & 1) == side) q.push_back(i);
            // q holds the four corners in bit order; 0,1,3,2 walks round the quad.
            AddFacing(s, q[0], q[1], q[3], inside);
            AddFacing(s, q[0], q[3], q[2], inside);
        }
    std::vector<glm::vec2> ground;
    // Starts from a real corner, because the default of 0 would stay as the bottom of a box
    // spanning y 2 to 3.
    s.bottom = s.top = s.vertices[0].y;
    for (const glm::vec3& v : s.vertices) {
        ground.emplace_back(v.x, v.z);
        s.bottom = std::min(s.bottom, v.y);
        s.top = std::max(s.top, v.y);
    }
    // All eight corners are projected, so a tilted box gets the outline of its whole shadow on the
    // ground plane.
    s.footprint = ConvexHull(ground);
    return s;
}

NavMeshBuildSource MakePlaneSource(const glm::mat4& m, const glm::vec3& center, const glm::vec2& size, bool walkable) {
    NavMeshBuildSource s;
    s.walkable = walkable;
    const glm::vec2 h = glm::abs(size) * 0.5f;
    const glm::vec3 corners[4] = {center + glm::vec3(-h.x, 0, -h.y), center + glm::vec3(h.x, 0, -h.y),
                                  center + glm::vec3(h.x, 0, h.y), center + glm::vec3(-h.x, 0, h.y)};
    for (const auto& c : corners) s.vertices.push_back(glm::vec3(m * glm::vec4(c, 1.0f)));
    // Facing the local up direction.
    const glm::vec3 below = glm::vec3(m * glm::vec4(center - glm::vec3(0, 1, 0), 1.0f));
    AddFacing(s, 0, 1, 2, below);
    AddFacing(s, 0, 2, 3, below);
    s.bottom = s.top = s.vertices[0].y;
    for (const glm::vec3& v : s.vertices) {
        s.bottom = std::min(s.bottom, v.y);
        s.top = std::max(s.top, v.y);
    }
    return s;
}

NavMeshBuildSource NavMeshSource::ToBuildSource() const {
    const glm::mat4 m = transform()->localToWorldMatrix();
    switch (shape) {
        case NavMeshSourceShape::Box: return MakeBoxSource(m, center, size, walkable);
        case NavMeshSourceShape::Plane: return MakePlaneSource(m, center, glm::vec2(size.x, size.z), walkable);
        case NavMeshSourceShape::Mesh: break;
    }
    NavMeshBuildSource s;
    s.walkable = walkable;
    // Vertices keep their order, so meshIndices stays valid unchanged. footprint stays empty and
    // bottom and top stay 0 for this shape.
    for (const glm::vec3& v : meshVertices) s.vertices.push_back(glm::vec3(m * glm::vec4(v + center, 1.0f)));
    s.indices = meshIndices;
    return s;
}

}  // namespace engine
