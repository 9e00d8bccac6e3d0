// The completion record of one activity menu: the amounts a finished activity pays, the
// multiplier that scales its stats, a stake multiplier and what the player chose. Screens of a
// menu share one record; its text form is what the launcher hands to the activity row.
#pragma once
#include <cstdint>
#include <string>

namespace game {

class MiniGameCompletionData {
public:
    bool isWin = false;
    std::int32_t Health = 0;
    std::int32_t Happiness = 0;
    std::int32_t Family = 0;
    std::int32_t Coins = 0;
    std::int32_t Energy = 0;
    std::int32_t XP = 0;
    float winRatio = 1.0f;
    std::int32_t rewardMultiplier = 1;
    std::string selectionDetail;

    MiniGameCompletionData() = default;
    // The stake multiplier stays 0 here: menus that bet make their players pick one first.
    MiniGameCompletionData(std::int32_t health, std::int32_t happiness, std::int32_t family, std::int32_t coins,
                           std::int32_t energy, std::int32_t xp)
        : Health(health),
          Happiness(happiness),
          Family(family),
          Coins(coins),
          Energy(energy),
          XP(xp),
          rewardMultiplier(0) {}

    // "Health:{0};Happiness:{1};Family:{2};Coins:{3};XP:{4}".
    std::string GetDetailString() const;
    // value × ratio rounded down.
    static std::int32_t GetRatioData(std::int32_t value, float ratio);
};

}  // namespace game
