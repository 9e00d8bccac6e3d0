// One row of the ActivitiesDetail table: an extra description line of an activity.
#pragma once
#include <cstdint>
#include <string>

namespace game {

struct ActivitiesDetail {
    std::int32_t Id = 0;
    std::string Description;
    std::int32_t ActivityId = 0;

    // "[Id=1, Description=..., ActivityId=2]"
    std::string ToString() const;
};

}  // namespace game
