// The materials and colour lists a look is made of (a data asset the scene makes once and hands
// to every character that wears the look): one material per dress, the hair material and the skin
// material, each with its list of colours. A colour (ColorVariation) is a texture and the four
// adjustments the material's shader applies: "Hue" (degrees turned), "Saturation", "Brightness"
// and "Contrast" (factors, 1 unchanged). Because the materials are shared, a colour change shows
// at once on every character using them; which models a character shows is its own.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace game {

struct ColorVariation {
    std::shared_ptr<engine::Texture> dressTexture;  // null: plain
    float Hue = 0;
    float Saturation = 1;
    float Brightness = 1;
    float Contrast = 1;
};

struct PlayerDress {
    std::shared_ptr<engine::Material> material;
    std::vector<ColorVariation> colors;
};

struct Playerhairs {
    std::shared_ptr<engine::Material> material;
    std::vector<ColorVariation> colors;
};

struct PlayerSkins {
    std::shared_ptr<engine::Material> material;
    std::vector<ColorVariation> colors;
};

struct PlayerCustomizationData {
    std::vector<PlayerDress> allDress;  // one per dress model, in the same order
    Playerhairs allhairs;
    PlayerSkins allSkins;
};

}  // namespace game
