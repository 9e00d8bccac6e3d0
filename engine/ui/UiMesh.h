// The triangles a graphic asks the renderer to draw: positions in screen pixels, texture
// coordinates (0,0 = top-left of the sprite, y down) and a colour already multiplied by the
// button tint and the opacity of the enclosing groups. The renderer batches these per texture.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/ui/UiTypes.h"

namespace engine {

struct UiVertex {
    glm::vec2 position{0};
    glm::vec2 uv{0};
    Color color{1};
};

struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    void AddVertex(glm::vec2 position, glm::vec2 uv, Color color) { vertices.push_back({position, uv, color}); }
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    // Four vertices in order around the quad.
    void AddQuad(const UiVertex& a, const UiVertex& b, const UiVertex& c, const UiVertex& d) {
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.insert(vertices.end(), {a, b, c, d});
        AddTriangle(base, base + 1, base + 2);
        AddTriangle(base, base + 2, base + 3);
    }
    // Covered screen area in square pixels (sum of the triangles' areas).
    float Area() const;
    // Whether a screen point lies inside any triangle.
    bool Covers(glm::vec2 p) const;
};

}  // namespace engine
