/*
 * Converts customisation types to names and back; the names also serve as keys for saved choices
 * and unlocks.
 */
#include "game/customisation/PlayerCustomizationType.h"

#include <array>

namespace game {
namespace {
// Indexed by the enum's numeric value, so the order must match the enum; renaming an entry loses
// choices saved under it.
constexpr std::array<const char*, 8> kNames = {"Hair",      "Skin",       "Dress",      "Shoes",
                                               "HairColor", "DressColor", "ShoesColor", "None"};
}

std::string PlayerCustomizationTypeName(PlayerCustomizationType type) {
    const auto i = static_cast<std::size_t>(type);
    return i < kNames.size() ? kNames[i] : std::to_string(static_cast<std::int32_t>(type));
}

std::optional<PlayerCustomizationType> PlayerCustomizationTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<PlayerCustomizationType>(i);
    return std::nullopt;
}

}  // namespace game
