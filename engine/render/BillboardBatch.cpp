/*
 * Sorts the quads added during a frame into groups that share texture, blend mode and layer, kept
 * in order of first use. Clear, run at the frame's end, empties them for the next one.
 */
#include "engine/render/BillboardBatch.h"

#include <algorithm>
#include <cmath>

namespace engine {

void BillboardBatch::Add(const Billboard& b, const std::shared_ptr<Texture>& texture, BlendMode blend, int layer) {
    // Done before the search, so opaque requests join the matching Alpha group.
    if (blend == BlendMode::Opaque) blend = BlendMode::Alpha;
    const auto& tex = texture ? texture : SoftDot();
    for (auto& g : groups_) {
        if (g.texture == tex && g.blend == blend && g.layer == layer) {
            g.items.push_back(b);
            return;
        }
    }
    groups_.push_back({tex, blend, layer, {b}});
}

std::size_t BillboardBatch::count() const {
    std::size_t n = 0;
    for (const auto& g : groups_) n += g.items.size();
    return n;
}

void BillboardBatch::Clear() {
    // Keep the groups' storage between frames; drop groups nobody filled.
    groups_.erase(std::remove_if(groups_.begin(), groups_.end(), [](const Group& g) { return g.items.empty(); }),
                  groups_.end());
    for (auto& g : groups_) g.items.clear();
}

BillboardBatch& BillboardBatch::Of(World& world) {
    if (auto* b = world.GetSystem<BillboardBatch>()) return *b;
    return world.AddSystem<BillboardBatch>();
}

std::shared_ptr<Texture> BillboardBatch::SoftDot() {
    // Made once and shared, so all quads without a texture match the same group.
    static std::shared_ptr<Texture> dot = [] {
        const int n = 64;
        Bitmap b(n, n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Reaches 0 at the circle's rim, leaving the corners transparent.
                const float a = std::clamp(1.0f - r, 0.0f, 1.0f);
                b.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(255 * a * a * (3 - 2 * a)))});
            }
        return std::make_shared<Texture>(std::move(b), "SoftDot");
    }();
    return dot;
}

}  // namespace engine
