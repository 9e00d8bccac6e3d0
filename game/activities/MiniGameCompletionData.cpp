/*
 * Turns the completion record into text and scales single amounts by a ratio.
 */
#include "game/activities/MiniGameCompletionData.h"

#include <cmath>

namespace game {

std::string MiniGameCompletionData::GetDetailString() const {
    return "Health:" + std::to_string(Health) + ";Happiness:" + std::to_string(Happiness) +
           ";Family:" + std::to_string(Family) + ";Coins:" + std::to_string(Coins) + ";XP:" + std::to_string(XP);
}

std::int32_t MiniGameCompletionData::GetRatioData(std::int32_t value, float ratio) {
    // Floor goes toward minus infinity: 5 at 0.5 gives 2, but -5 gives -3 where a plain cast would
    // give -2.
    return static_cast<std::int32_t>(std::floor(static_cast<double>(value) * static_cast<double>(ratio)));
}

}  // namespace game
