// One row of the content database's Activities table: an activity the player can perform, with
// its category, costs, rewards, gating level, order, icon and prerequisite. Fetched as a fresh
// object per query; changing it changes nothing in the file until it is passed to an update.
#pragma once
#include <cstdint>
#include <string>

namespace game {

struct Activities {
    std::int32_t Id = 0;
    std::string Description;
    std::string ActivityName;
    bool IsActive = false;
    bool WillShowRewardedVideo = false;
    std::int32_t ActivityType = 0;
    std::int32_t CompletionCount = 0;
    std::int32_t EventId = 0;
    std::int32_t Energy = 0;
    std::int32_t Health = 0;
    std::int32_t Happiness = 0;
    std::int32_t Family = 0;
    std::int32_t FamilyMember = 0;
    std::int32_t RequiredLevel = 0;
    std::int32_t Priority = 0;
    std::int32_t IconIndex = 0;
    std::int32_t DependingActivityId = 0;

    // "[Id=1, Description=..., ActivityName=..., ...]" for log lines.
    std::string ToString() const;
};

}  // namespace game
