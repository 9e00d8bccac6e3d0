// Parsing JSON text with error messages that name the file, line and column of the fault
// ("assets/Configurations/GameData.json:12:5: ..."), shared by every loader of JSON data.
// Never throws: the outcome holds either the value or the message.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonParseOutcome {
    std::optional<nlohmann::json> value;
    std::string error;  // "<name>:<line>:<column>: <reason>" when value is empty
};

// Lines and columns count from 1; columns count characters (UTF-8 code points), not bytes.
JsonParseOutcome ParseJsonText(std::string_view text, const std::string& nameForErrors);

}  // namespace engine
