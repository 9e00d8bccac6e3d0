// The static façade over the configuration asset: the asset is loaded on first use and kept, and
// every value is read from it at the moment of the call. Also the activity text tables keyed by
// activity name, the experience draw of a completed activity, the store links, and the pickers of
// the match-3 tile pictures. A missing or unreadable asset is reported once and the documented
// defaults stand in for it.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/GameData.h"

namespace engine {
class Sprite;
}

namespace game {

class Constants {
public:
    static constexpr const char* DatabaseName = "Orrindale.db";
    static constexpr const char* GameDataPath = "Configurations/GameData";

    static const GameData& gameData();

    static std::int32_t maxEnergy() { return gameData().configuration.maxEnergy; }
    static std::int32_t maxHealth() { return gameData().configuration.maxHealth; }
    static std::int32_t maxHappiness() { return gameData().configuration.maxHappiness; }
    static std::int32_t maxFamily() { return gameData().configuration.maxFamily; }
    static std::int32_t maxHusbandRelation() { return gameData().configuration.maxHusbandRelation; }
    static std::int32_t maxSonRelation() { return gameData().configuration.maxSonRelation; }
    static std::int32_t maxGrandpaRelation() { return gameData().configuration.maxGrandpaRelation; }
    static std::int32_t maxGrandmaRelation() { return gameData().configuration.maxGrandmaRelation; }
    static std::int32_t defaultCoins() { return gameData().configuration.defaultCoins; }
    static std::int32_t defaultGems() { return gameData().configuration.defaultGems; }
    static std::int32_t defaultXp() { return gameData().configuration.defaultXp; }
    static std::int32_t defaultLevel() { return gameData().configuration.defaultLevel; }
    static std::int32_t xpTarget() { return gameData().configuration.xpTarget; }
    static std::int32_t energyIncreasingFactorAfterTimeUnit() {
        return gameData().configuration.energyIncreasingFactorAfterTimeUnit;
    }
    static std::int32_t healthDecreasingFactorAfterTimeUnit() {
        return gameData().configuration.healthDecreasingFactorAfterTimeUnit;
    }
    static std::int32_t gemsPer100Energy() { return gameData().configuration.gemsPer100Energy; }
    static std::int32_t coinsPer70Energy() { return gameData().configuration.coinsPer70Energy; }
    static const std::string& FACEBOOK_LINK() { return gameData().configuration.FACEBOOK_LINK; }
    static const std::string& TWITTER_LINK() { return gameData().configuration.TWITTER_LINK; }
    static const std::string& Privacy_Policy_Link_Android() {
        return gameData().configuration.Privacy_Policy_Link_Android;
    }
    static const std::string& Privacy_Policy_Link_iOS() { return gameData().configuration.Privacy_Policy_Link_iOS; }
    static const std::string& iOSAppKey() { return gameData().configuration.iOSAppKey; }
    static const std::vector<ActivityCompletionText>& completionText() {
        return gameData().configuration.completionText;
    }

    // x and y of xpOnActivityComplete, each rounded to the nearest integer.
    static std::int32_t xpOnActivityMin();
    static std::int32_t xpOnActivityMax();
    // The experience value drawn last; jobs read it without drawing again.
    static inline std::int32_t xpOnActivityComplete = 0;
    // Draws from xpOnActivityMin (inclusive) to xpOnActivityMax (exclusive), keeps and returns it.
    static std::int32_t XPOnActivityComplete();

    // Activity name -> title, description and progress-bar text.
    static inline std::map<std::string, std::string> activityTitle;
    static inline std::map<std::string, std::string> activityDescription;
    static inline std::map<std::string, std::string> activityProgressBarText;
    // Rebuilds the three tables from completionText, in array order. A repeated key keeps its
    // first entry and is reported.
    static void Init();

    // Store links. The rate-us prefixes are fixed; the web hosts are settings.
    static inline std::string androidStoreWebPage = "https://play.google.com/store/apps/details?id=";
    static inline std::string iOSStoreHost = "itms-apps://itunes.apple.com";
    static inline std::string iOSShareHost = "https://apps.apple.com";
    static std::string ANDROID_RATEUS_LINK();
    static std::string AMAZON_RATEUS_LINK();
    static std::string ANDROID_SHARE_LINK();
    static std::string iOS7AppStoreURLFormat();
    static std::string iOSAppStoreURLFormat();
    static std::string iOS_SHARE_LINK();

    // Match-3 tile pictures: the themed picture (a folder named after the current action) for the
    // tile kinds that are targets of the running level, the plain one otherwise or when the themed
    // one is missing.
    static std::shared_ptr<engine::Sprite> LoadSprite(const std::string& defaultPath, const std::string& targetPath,
                                                      bool isTarget);
    static std::shared_ptr<engine::Sprite> GetCandySprite(const std::string& color);
    static std::shared_ptr<engine::Sprite> GetCandyStripeSprite(const std::string& color, const std::string& direction);
    static std::shared_ptr<engine::Sprite> GetWrappedCandySprite(const std::string& color);
    static std::shared_ptr<engine::Sprite> GetElementSprite(const std::string& type);
    static std::shared_ptr<engine::Sprite> GetSpecialBlockSprite(const std::string& type);
    static std::shared_ptr<engine::Sprite> GetCollectableSprite(const std::string& type);
    static std::shared_ptr<engine::Sprite> chocolatesSprite();

    // Replaces the cached configuration (tests, tools); forgotten at world teardown like the
    // cache itself, so the next read loads the asset again.
    static void SetGameData(const GameData& data);
    static void ClearCache();
};

}  // namespace game
