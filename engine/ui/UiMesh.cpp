/*
 * Measures and hit-tests an indexed triangle list with one signed cross product, accepting either
 * winding.
 */
#include "engine/ui/UiMesh.h"

#include <cmath>

namespace engine {
namespace {
// Twice the signed area of abc: (0,0), (4,0), (0,3) gives 12, for an area of 6.
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }
}  // namespace

float UiMesh::Area() const {
    float area = 0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        area += std::fabs(Cross(vertices[indices[i]].position, vertices[indices[i + 1]].position,
                                vertices[indices[i + 2]].position)) *
                0.5f;
    return area;
}

bool UiMesh::Covers(glm::vec2 p) const {
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        glm::vec2 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                  c = vertices[indices[i + 2]].position;
        const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
        const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        // Points on an edge count as inside. The area test drops collapsed triangles, whose cross
        // products could all be zero.
        if (!(neg && pos) && std::fabs(Cross(a, b, c)) > 0) return true;
    }
    return false;
}

}  // namespace engine
