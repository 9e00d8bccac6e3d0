// What a customisation option changes. The value names are save keys ("Hair", "DressColor", and
// with an option's index "Hair3"), so they are spelled exactly as here; the numbers are fixed.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class PlayerCustomizationType : std::int32_t {
    Hair = 0,        // a hair model
    Skin = 1,        // a colour of the skin material
    Dress = 2,       // a dress model, with its own material
    Shoes = 3,       // a pair of shoes
    HairColor = 4,   // a colour of the hair material
    DressColor = 5,  // a colour of the current dress's material
    ShoesColor = 6,  // saved, but changes nothing on the character
    None = 7,
};

std::string PlayerCustomizationTypeName(PlayerCustomizationType type);
std::optional<PlayerCustomizationType> PlayerCustomizationTypeFromName(std::string_view name);
// The colour types (and None) are chosen as colours; the others as objects.
inline bool IsColorChoice(PlayerCustomizationType type) { return type > PlayerCustomizationType::Shoes; }

}  // namespace game
