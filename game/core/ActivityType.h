// The three activity categories (and All, for the catalogue's views). The numbers are the values
// of the content database's Activities.ActivityType column. The activity catalogue re-exports
// this as ActivityManager::ActivityType.
#pragma once
#include <cstdint>
#include <string>

namespace game {

enum class ActivityType : std::int32_t { Happiness = 0, Health = 1, Family = 2, All = 3 };

// "Happiness", "Health", "Family", "All"; other numbers in decimal.
std::string ActivityTypeName(ActivityType type);

}  // namespace game
