// The in-memory copy of everything the game remembers between runs, over the player's preferences
// store (engine::Prefs::Player()). Load reads every key once, before the gameplay scene starts;
// Save writes the whole copy back and flushes, after every change. `lastActiveTime` is stored as
// ISO 8601 local time ("2026-12-23T10:00:00"), the same on every machine; a text that cannot be
// read counts as the time of loading, with an error line. Furniture and customisation choices go
// straight to the store under keys built from the item names.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Clock.h"

namespace game {

class UserPrefs {
public:
    static inline bool isMusic = true;
    static inline bool isSound = true;
    static inline bool showRateUs = false;
    // A build switch, never stored: this build is not the Amazon one.
    static inline bool isAmazonBuild = false;
    static inline bool isFirstlaunch = false;
    static inline bool isSpeedUpTutorialFinished = false;
    static inline bool isTutorialFinished = false;
    static inline bool isJobTutorialFinished = false;
    static inline bool isEventsTutorialFinished = false;
    static inline std::int32_t nextTimeBasedEventIndex = 0;
    static inline std::string currentDBVersion = "-1";
    static inline std::int32_t jobsDoneCount = 1;
    // The saved copies of the stats (game/stats/StatTable.h). They start at the configuration's
    // built-in values and take the configured ones when the preferences are first loaded.
    static inline std::int32_t energy = 0;
    static inline std::int32_t health = 0;
    static inline std::int32_t happiness = 0;
    static inline std::int32_t family = 0;
    static inline std::int32_t husbandRelation = 0;
    static inline std::int32_t sonRelation = 0;
    static inline std::int32_t grandpaRelation = 0;
    static inline std::int32_t grandmaRelation = 0;
    static inline std::int32_t coins = 0;
    static inline std::int32_t gems = 0;
    static inline std::int32_t xp = 0;
    static inline std::int32_t level = 0;
    static inline std::optional<engine::Clock::TimePoint> lastActiveTime;

    static void Load();
    static void Save();
    static void LoadPlayerStats();
    static void SavePlayerStats();

    // True once after the app version changed since the last call (and saves the new version).
    static bool changeDB();

    static std::int32_t GetCurrentFurnitureIndex(const std::string& furnitureType);
    static void SetCurrentFurnitureIndex(const std::string& furnitureType, std::int32_t currentFurnitureIndex);
    static bool GetFurnitureItemUnlockStatus(const std::string& furnitureItemName, bool defaultStatus);
    static void SetFurnitureItemUnlockStatus(const std::string& furnitureItemName, bool status);
    static std::int32_t GetCurrentCustomizationObjectIndex(const std::string& playerCustomizationType,
                                                           std::int32_t defaultIndex);
    static void SetCurrentCustomizationObjectIndex(const std::string& playerCustomizationType, std::int32_t index);
    static bool GetCurrentCustomizationObjectUnlockStatus(const std::string& playerCustomizationObject,
                                                          bool defaultValue);
    static void SetCurrentCustomizationObjectUnlockStatus(const std::string& playerCustomizationObject, bool value);

    // Back to the values before any load (the stats from the configuration). Run at world teardown.
    static void ResetToDefaults();

    // A job is counted when its game is won and paid a moment later, when the loading overlay
    // closes; its reward is kept owed in the store in between ("OwedJobReward.coins",
    // "OwedJobReward.xp"), saved with the count, so a crash in that moment pays it at the next
    // start. Both change the store in memory; the caller's save writes them.
    static void OweJobReward(std::int32_t coins, std::int32_t xp);
    struct OwedReward {
        std::int32_t coins = 0;
        std::int32_t xp = 0;
    };
    // The reward owed so far, removed from the store.
    static OwedReward TakeOwedJobReward();
};

}  // namespace game
