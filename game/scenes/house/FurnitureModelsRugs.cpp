// The four rugs: each comes as a bordered rectangle, an oval with a ring, a checkerboard of
// tiles and a striped one with fringes at its ends, sized to the rug's place and in its colours.
#include "game/scenes/house/FurnitureModelKit.h"

namespace game::house {
namespace {
using namespace model_kit;

struct RugLook {
    vec3 size;  // x and z (y unused)
    vec4 main, border;
};

// Three slabs, each centred at half its own height, so all rest on y = 0. Each later layer is
// taller, so its top lies above the one it covers and not in the same plane. OvalRug is layered
// the same way.
void Bordered(ModelParts& m, const RugLook& r) {
    m.Box("Border", {r.size.x, 0.012f, r.size.z}, {0, 0.006f, 0}, r.border);
    m.Box("Field", {r.size.x - 0.2f, 0.016f, r.size.z - 0.2f}, {0, 0.008f, 0}, r.main);
    m.Box("Stripe", {r.size.x - 0.5f, 0.02f, 0.12f}, {0, 0.01f, 0}, r.border);
}

void OvalRug(ModelParts& m, const RugLook& r) {
    m.Oval("Ring", {r.size.x, 0.012f, r.size.z}, {0, 0.006f, 0}, r.border);
    m.Oval("Field", {r.size.x - 0.18f, 0.016f, r.size.z - 0.18f}, {0, 0.008f, 0}, r.main);
    m.Oval("Heart", {r.size.x * 0.4f, 0.02f, r.size.z * 0.4f}, {0, 0.01f, 0}, r.border);
    m.Oval("Dot", {r.size.x * 0.16f, 0.024f, r.size.z * 0.16f}, {0, 0.012f, 0}, r.main);
}

void Checkerboard(ModelParts& m, const RugLook& r) {
    // Tiles start from a side of about 0.4 and are then stretched to fill the rug exactly: 3.6 by
    // 0.9 gives 9 across and 2 down, each 0.4 by 0.45. The minimums also keep the divisors below
    // above zero.
    const int across = std::max(3, static_cast<int>(std::round(r.size.x / 0.4f)));
    const int down = std::max(2, static_cast<int>(std::round(r.size.z / 0.4f)));
    const float w = r.size.x / across, d = r.size.z / down;
    for (int i = 0; i < across; ++i)
        for (int j = 0; j < down; ++j)
            m.Box("Tile" + N(i) + "_" + N(j), {w, 0.014f, d},
                  {-r.size.x / 2 + w * (i + 0.5f), 0.007f, -r.size.z / 2 + d * (j + 0.5f)},
                  (i + j) % 2 ? r.main : p::Linen);
}

void Fringed(ModelParts& m, const RugLook& r) {
    const int stripes = 5;
    // The bands leave 0.08 free at both z edges: a depth of 1.6 gives five bands of 0.288.
    const float d = (r.size.z - 0.16f) / stripes;
    for (int s = 0; s < stripes; ++s)
        m.Box("Band" + N(s), {r.size.x - 0.2f, 0.014f, d}, {0, 0.007f, -r.size.z / 2 + 0.08f + d * (s + 0.5f)},
              s % 2 ? r.border : r.main);
    for (float sx : {-1.0f, 1.0f}) {
        // With at least four tassels, tassels - 1 cannot be zero in the spacing below. A depth of
        // 0.9 gives 6 of them, from z = -0.35 to 0.35.
        const int tassels = std::max(4, static_cast<int>(r.size.z / 0.14f));
        for (int t = 0; t < tassels; ++t)
            m.Box("Tassel" + N(t), {0.12f, 0.01f, 0.03f},
                  {sx * (r.size.x / 2 - 0.04f), 0.005f, -r.size.z / 2 + 0.1f + (r.size.z - 0.2f) * t / (tassels - 1)},
                  p::Linen);
    }
}

// The order must match the option names in FurnitureOptions.cpp, where the index picks the model.
// Each builder keeps its own copy of look, because the parameter is gone once this returns.
std::vector<FurnitureModel> RugModels(RugLook look) {
    return {[look](ModelParts& m) { Bordered(m, look); }, [look](ModelParts& m) { OvalRug(m, look); },
            [look](ModelParts& m) { Checkerboard(m, look); }, [look](ModelParts& m) { Fringed(m, look); }};
}
}  // namespace

void AddRugModels(std::function<void(const std::string&, std::vector<FurnitureModel>)> add) {
    add("RugA", RugModels({{2.6f, 0, 1.8f}, p::Terracotta, p::Linen}));
    add("RugB", RugModels({{2.4f, 0, 1.5f}, p::Rose, p::White}));
    add("RugC", RugModels({{2.0f, 0, 1.6f}, p::Teal, p::FlowerYellow}));
    add("RugD", RugModels({{3.6f, 0, 0.9f}, p::Mustard, p::Terracotta}));
}

}  // namespace game::house
