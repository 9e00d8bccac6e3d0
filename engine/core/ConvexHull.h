// The convex hull of points in a plane, shared by the navigation mesh's footprints and the 2D
// polygon colliders: counter-clockwise from the lowest-leftmost point, each corner once, with no
// corner where the outline runs straight on.
#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine {

// Fewer than three distinct points, or all of them in a line, give the distinct points sorted
// (for a line, its two ends): no area, which callers that need one must check.
std::vector<glm::vec2> ConvexHull(std::vector<glm::vec2> points);

}  // namespace engine
