// Shorthands the furniture model files share: the house palette, a few metals, numbered part
// names, a lighter or darker shade of a colour and four legs under a top. Internal to the house's
// model files.
#pragma once
#include <algorithm>
#include <cmath>
#include <string>

#include "game/scenes/house/FurnitureModels.h"
#include "game/scenes/house/HouseKit.h"

namespace game::house::model_kit {

using glm::vec3;
using glm::vec4;
namespace p = game::house::palette;

inline constexpr vec4 kGold{0.86f, 0.68f, 0.32f, 1};
inline constexpr vec4 kChrome{0.78f, 0.8f, 0.83f, 1};
inline constexpr vec4 kMarble{0.93f, 0.92f, 0.9f, 1};

inline std::string N(int i) { return std::to_string(i); }

// The colour with its red, green and blue times `factor` (kept within 0..1), alpha unchanged.
inline vec4 Lighter(const vec4& c, float factor) {
    return {std::min(1.0f, c.r * factor), std::min(1.0f, c.g * factor), std::min(1.0f, c.b * factor), c.a};
}

// Four round legs standing under the corners (x, z half extents) up to `height`.
inline void Legs(ModelParts& m, float halfX, float halfZ, float height, const vec4& color, float radius = 0.035f) {
    int i = 0;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            m.Cylinder("Leg" + N(++i), radius, height, {sx * halfX, height / 2, sz * halfZ}, color);
}

}  // namespace game::house::model_kit
