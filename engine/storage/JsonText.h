// Parsing JSON text with error messages that name the file, line and column of the fault
// ("assets/Configurations/GameData.json:12:5: ..."), shared by every reader of JSON that comes
// from outside the program (saves, configuration, notifications, automation lines, level files).
// Never throws: the outcome holds either the value or the message. Arrays and objects nested
// deeper than maxJsonDepth are refused before parsing, so no later copy, comparison or write of a
// parsed value can recurse without bound.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The deepest nesting a reader accepts: the top-level object or array is depth 1. The game's own
// files use at most 6 levels.
inline constexpr int maxJsonDepth = 32;

struct JsonParseOutcome {
    std::optional<nlohmann::json> value;
    std::string error;  // "<name>:<line>:<column>: <reason>" when value is empty
};

// Lines and columns count from 1; columns count characters (UTF-8 code points), not bytes.
// Text nested deeper than maxDepth gives "<name>:<line>:<column>: arrays and objects nested
// deeper than 32 levels", pointing at the bracket that went one level too deep.
JsonParseOutcome ParseJsonText(std::string_view text, const std::string& nameForErrors, int maxDepth = maxJsonDepth);

// The depth message above when text nests deeper than maxDepth, else nothing; for readers that
// parse by themselves.
std::optional<std::string> JsonDepthFault(std::string_view text, const std::string& nameForErrors,
                                          int maxDepth = maxJsonDepth);

// The nesting depth of a value (a scalar is 0, [] and {} are 1), found without recursion.
int JsonDepth(const nlohmann::json& value);

}  // namespace engine
