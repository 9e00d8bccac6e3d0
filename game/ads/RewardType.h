// The kind of reward a rewarded video is watched for. The numbers are fixed (2 is unused): the
// requester passes its kind to AdsManager::ShowRewardedVideo and every listener of the reward
// broadcast acts on its own kind only.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class RewardType : std::int32_t {
    NONE = 0,
    HUD_FreeCoins = 1,
    DOUBLE_REWARD = 3,
    FurnitureItem = 4,
    EnergyOnVideo = 5,
    ActivityDetailPopup = 6,
    PlayerCustomizationObject = 7,
};

// "EnergyOnVideo"; a number outside the table is written in decimal.
std::string RewardTypeName(RewardType type);
// The kind with this exact name; nothing otherwise.
std::optional<RewardType> RewardTypeFromName(std::string_view name);

}  // namespace game
