/*
 * Turns an activity category into its name, or into its decimal number when the value matches no
 * case, so 7 gives "7".
 */
#include "game/core/ActivityType.h"

namespace game {

std::string ActivityTypeName(ActivityType type) {
    switch (type) {
        case ActivityType::Happiness: return "Happiness";
        case ActivityType::Health: return "Health";
        case ActivityType::Family: return "Family";
        case ActivityType::All: return "All";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace game
