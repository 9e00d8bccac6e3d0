// Where a call came from, taken at the call site through a default argument: `Caller where =
// Caller::Here()`. Used to name the caller in a warning; works with GCC and Clang alike.
#pragma once

namespace game {

struct Caller {
    const char* file = "";
    const char* function = "";
    unsigned line = 0;

    static constexpr Caller Here(const char* file = __builtin_FILE(), const char* function = __builtin_FUNCTION(),
                                 unsigned line = __builtin_LINE()) {
        return {file, function, line};
    }
};

}  // namespace game
