// The argument readers the game's console commands share.
#include <limits>
#include <stdexcept>

#include "game/scenes/automation/AutomationCommands.h"

namespace game::automation {
using nlohmann::json;

// The range test runs on the 64-bit value before narrowing, so 2147483648 is refused instead of
// wrapping to a negative number. A number written as 3.0 is refused too, since JSON holds it as a
// float.
std::int32_t IntArg(const json& r, const char* name) {
    auto it = r.find(name);
    if (it == r.end() || !it->is_number_integer() ||
        it->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
        it->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
        throw std::runtime_error(std::string("\"") + name + "\" must be a 32-bit integer");
    return it->get<std::int32_t>();
}

// Whole numbers pass as well as fractions, so 3 and 3.5 are both accepted.
float FloatArg(const json& r, const char* name) {
    auto it = r.find(name);
    if (it == r.end() || !it->is_number()) throw std::runtime_error(std::string("\"") + name + "\" must be a number");
    return it->get<float>();
}

// An empty text passes; numbers are not turned into text.
std::string TextArg(const json& r, const char* name) {
    auto it = r.find(name);
    if (it == r.end() || !it->is_string()) throw std::runtime_error(std::string("\"") + name + "\" must be a text");
    return it->get<std::string>();
}

}  // namespace game::automation
