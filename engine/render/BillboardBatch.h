// Camera-facing textured quads (particles, sparkles, glows) collected during a frame and drawn
// after the opaque 3D geometry by every camera that shows their layer, in one draw call per
// texture and blend mode. Fill it every frame (before the draw: in Update, LateUpdate or a
// system's OnLateUpdate); it empties itself at the end of the frame.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

struct Billboard {
    glm::vec3 position{0.0f};
    glm::vec2 size{1.0f};   // world units
    glm::vec4 color{1.0f};  // multiplies the texture; alpha fades
    float rotation = 0.0f;  // degrees, counter-clockwise on screen
};

class BillboardBatch : public WorldSystem {
public:
    struct Group {
        std::shared_ptr<Texture> texture;
        BlendMode blend = BlendMode::Alpha;
        int layer = 0;
        std::vector<Billboard> items;
    };

    // A null texture draws a soft round dot.
    void Add(const Billboard& b, const std::shared_ptr<Texture>& texture = nullptr, BlendMode blend = BlendMode::Alpha,
             int layer = 0);
    const std::vector<Group>& groups() const { return groups_; }
    std::size_t count() const;
    void Clear();

    // The world's batch (added to the world on first use).
    static BillboardBatch& Of(World& world);
    // A soft radial dot, white with alpha falling to the edge.
    static std::shared_ptr<Texture> SoftDot();

    int order() const override { return 2000; }
    void OnFrameEnd() override { Clear(); }

private:
    std::vector<Group> groups_;
};

}  // namespace engine
