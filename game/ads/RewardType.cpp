/*
 * Turns reward kinds into names and back, with the switch in RewardTypeName as the one name table
 * for both directions.
 */
#include "game/ads/RewardType.h"

namespace game {

std::string RewardTypeName(RewardType type) {
    switch (type) {
        case RewardType::NONE: return "NONE";
        case RewardType::HUD_FreeCoins: return "HUD_FreeCoins";
        case RewardType::DOUBLE_REWARD: return "DOUBLE_REWARD";
        case RewardType::FurnitureItem: return "FurnitureItem";
        case RewardType::EnergyOnVideo: return "EnergyOnVideo";
        case RewardType::ActivityDetailPopup: return "ActivityDetailPopup";
        case RewardType::PlayerCustomizationObject: return "PlayerCustomizationObject";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

// Matches by running each listed kind through RewardTypeName, so a new kind must join this list as
// well as the switch. The text "2" gives nothing, although RewardTypeName writes the number 2 that
// way.
std::optional<RewardType> RewardTypeFromName(std::string_view name) {
    for (RewardType t :
         {RewardType::NONE, RewardType::HUD_FreeCoins, RewardType::DOUBLE_REWARD, RewardType::FurnitureItem,
          RewardType::EnergyOnVideo, RewardType::ActivityDetailPopup, RewardType::PlayerCustomizationObject})
        if (RewardTypeName(t) == name) return t;
    return std::nullopt;
}

}  // namespace game
