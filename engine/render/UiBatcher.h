// Turns the world's UI into as few draw calls as it can: canvases in sorting order, graphics in
// draw order, each graphic's triangles (or its text's glyph quads) appended to one vertex list;
// a new batch starts only when the texture changes. Plain colours, text and small pictures
// sample the UI atlas, so they batch together; large pictures, and pictures drawn at well under
// their size (which need mipmaps), use their own texture. Clip rects (scroll viewports) are applied by
// cutting triangles on the CPU, which keeps clipped widgets in the same batch.
// Pure CPU work: the GL renderer uploads the result; tests read it.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/TextLayout.h"
#include "engine/render/UiAtlas.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class World;
class Graphic;
class Text;

struct UiGpuVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::u8vec4 color;  // straight alpha
};

struct UiBatch {
    // The sprite whose own picture this batch samples; null: the UI atlas.
    std::shared_ptr<Sprite> sprite;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class UiBatcher {
public:
    explicit UiBatcher(UiAtlas& atlas) : atlas_(atlas) {}

    void Build(const World& world);
    void Clear();

    const std::vector<UiGpuVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }
    int graphicCount() const { return graphics_; }

    // The layout a Text gets when drawn (box and scale from its rect), cached between frames.
    const TextLayoutResult& LayoutFor(const Text& text, glm::vec2 boxPixels, float scale);

private:
    void AddGraphic(const Graphic& g);
    void AddText(const Text& t);
    // uvRect: where the mesh's 0..1 texture coordinates land in the atlas (null: unchanged).
    void AddTriangles(const UiMesh& mesh, const std::shared_ptr<Sprite>& sprite, const std::optional<Rect>& clip,
                      const AtlasGlyph* uvRect, bool whiteUv);
    void UseTexture(const std::shared_ptr<Sprite>& sprite);
    void EmitTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);

    UiAtlas& atlas_;
    std::vector<UiGpuVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    std::vector<UiBatch> batches_;
    UiMesh scratch_;
    int graphics_ = 0;

    struct CachedLayout {
        std::vector<TextRun> runs;
        TextLayoutSettings settings;
        bool bestFit = false;
        int minSize = 0, maxSize = 0;
        TextLayoutResult result;
        std::uint64_t frame = 0;
    };
    std::unordered_map<const Text*, CachedLayout> layouts_;
    std::uint64_t frame_ = 1;
};

// Cuts a convex polygon against an axis-aligned rect (Sutherland-Hodgman), interpolating
// texture coordinates and colours. Exposed for tests.
std::vector<UiVertex> ClipPolygon(const std::vector<UiVertex>& polygon, const Rect& clip);

}  // namespace engine
