// The tuning numbers of the game, as stored in the configuration asset "Configurations/GameData"
// (assets/Configurations/GameData.json). A freshly made record holds the documented defaults;
// reading the asset replaces only the fields it names, and a field of the wrong type is reported
// and keeps its default.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

namespace game {

struct ActivityCompletionText {
    ActivityCompletionText() = default;
    ActivityCompletionText(std::string key, std::string title, std::string description, std::string progressBarText)
        : key(std::move(key)),
          title(std::move(title)),
          description(std::move(description)),
          progressBarText(std::move(progressBarText)) {}
    std::string key;
    std::string title;
    std::string description;
    std::string progressBarText;
};

struct GameConfiguration {
    std::int32_t xpTarget = 100;
    std::int32_t energyIncreasingFactorAfterTimeUnit = 1;
    std::int32_t healthDecreasingFactorAfterTimeUnit = -1;
    std::int32_t gemsPer100Energy = 10;
    std::int32_t coinsPer70Energy = 5000;
    glm::vec2 xpOnActivityComplete{25.0f, 36.0f};  // x lowest, y never reached
    std::int32_t defaultCoins = 100000;
    std::int32_t defaultGems = 5000;
    std::int32_t defaultXp = 0;
    std::int32_t defaultLevel = 1;
    std::int32_t maxEnergy = 50;
    std::int32_t maxHealth = 50;
    std::int32_t maxHappiness = 50;
    std::int32_t maxFamily = 50;
    std::int32_t maxHusbandRelation = 15;
    std::int32_t maxSonRelation = 15;
    std::int32_t maxGrandpaRelation = 10;
    std::int32_t maxGrandmaRelation = 10;
    std::string FACEBOOK_LINK = "https://www.facebook.com/hearthwick.example";
    std::string TWITTER_LINK = "https://twitter.com/hearthwick_example";
    std::string Privacy_Policy_Link_Android = "https://hearthwick.example/privacy-policy";
    std::string iOSAppKey = "1000000000";
    bool appsFlyerDebugMode = false;
    std::string APPSFLYER_DEV_KEY;
    std::string Privacy_Policy_Link_iOS = "https://hearthwick.example/privacy-policy-ios";
    std::vector<ActivityCompletionText> completionText;
};

struct GameData {
    GameConfiguration configuration;

    // Reads the asset's JSON: {"configuration": {...}} (a bare configuration object is accepted
    // too). `xpOnActivityComplete` is {"x": 25, "y": 36} or [25, 36]. Every field that cannot be
    // used adds one line to `problems` naming it; the field keeps its default. Nothing when the
    // value is not an object at all.
    static std::optional<GameData> FromJson(const nlohmann::json& json, std::vector<std::string>* problems);
};

}  // namespace game
