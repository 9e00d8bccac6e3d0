// The convex hull the navigation footprints and the 2D polygon colliders are built from: the
// corners exactly, counter-clockwise from the lowest-leftmost, whatever order the points come in,
// with repeats, inner points and points along an edge left out.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ConvexHull.h"

using engine::ConvexHull;
using Points = std::vector<glm::vec2>;

TEST(ConvexHull, KeepsOnlyTheCornersInOrder) {
    struct Case {
        const char* name;
        Points in, hull;
    };
    const Case cases[] = {
        {"nothing", {}, {}},
        {"one point", {{2, 3}}, {{2, 3}}},
        {"one point twice", {{2, 3}, {2, 3}}, {{2, 3}}},
        {"two points, sorted", {{1, 0}, {0, 1}}, {{0, 1}, {1, 0}}},
        {"a line gives its two ends", {{2, 2}, {0, 0}, {1, 1}, {3, 3}}, {{0, 0}, {3, 3}}},
        {"a triangle given clockwise", {{0, 0}, {0, 2}, {2, 0}}, {{0, 0}, {2, 0}, {0, 2}}},
        {"a square with a point inside",
         {{1, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {1, 0}},
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"a square with points along its edges",
         {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}, {0, 1}, {0, 0.5f}},
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        // A box seen from above: each corner of its footprint twice (top and bottom).
        {"a box's eight corners",
         {{-1, -2}, {1, -2}, {-1, 2}, {1, 2}, {-1, -2}, {1, -2}, {-1, 2}, {1, 2}},
         {{-1, -2}, {1, -2}, {1, 2}, {-1, 2}}},
        {"a turned square", {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {0, 0}}, {{-1, 0}, {0, -1}, {1, 0}, {0, 1}}},
        {"a hexagon shuffled",
         {{2, 0}, {-1, -1.5f}, {1, 1.5f}, {-2, 0}, {1, -1.5f}, {-1, 1.5f}},
         {{-2, 0}, {-1, -1.5f}, {1, -1.5f}, {2, 0}, {1, 1.5f}, {-1, 1.5f}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ConvexHull(c.in), c.hull) << c.name;
}
