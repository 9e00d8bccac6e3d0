// The one loader of data assets (JSON, SQL, SVG, level files) found through the asset roots.
// Every failure writes one error line naming the file, and for JSON the line and column of the
// fault ("assets/Configurations/GameData.json:12:5: ..."), and returns nothing.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Assets {
public:
    // relPath is relative to the asset roots, e.g. "Configurations/GameData.json".
    static std::optional<std::string> ReadText(const std::string& relPath);
    static std::optional<nlohmann::json> LoadJson(const std::string& relPath);
    // For loaders of JSON that comes from elsewhere; nameForErrors starts the error line.
    static std::optional<nlohmann::json> ParseJson(std::string_view text, const std::string& nameForErrors);
};

}  // namespace engine
