// One row of the Events table: an event that appears in the house for a limited time, with the
// activity it offers and the activity it follows.
#pragma once
#include <cstdint>
#include <string>

namespace game {

struct Events {
    std::int32_t Id = 0;
    std::string Description;
    std::string EventName;
    bool IsTimeBased = false;
    std::int32_t ActivityId = 0;
    std::int32_t LargeIconIndex = 0;
    std::int32_t SmallIconIndex = 0;
    float EventTime = 0;  // minutes
    std::int32_t DependingActivityId = 0;

    std::string ToString() const;
};

}  // namespace game
