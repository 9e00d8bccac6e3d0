// One row of the Jobs table: a paid job played as a match-3 level, with its costs and reward.
#pragma once
#include <cstdint>
#include <string>

namespace game {

struct Jobs {
    std::int32_t Id = 0;
    std::string Description;
    std::string JobType;
    std::int32_t Reward = 0;
    std::int32_t Energy = 0;
    std::int32_t Health = 0;
    std::int32_t Happiness = 0;
    std::int32_t RequiredLevel = 0;
    std::int32_t CompletionCount = 0;
    std::int32_t IconIndex = 0;

    std::string ToString() const;
};

}  // namespace game
