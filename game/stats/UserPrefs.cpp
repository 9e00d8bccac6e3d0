/*
 * Keeps the remembered values in static fields and moves them to and from the player's preferences
 * store. Static initialisation fills the fields with built-in values; the first Load swaps the
 * stats for the configured starting values, then reads the store with those as fallbacks. Save
 * writes the fields back and flushes. Furniture and customisation choices skip the fields and
 * flush on each write, while owed job rewards change the store without a flush. World teardown
 * resets the fields, so the next Load begins as on a fresh start.
 */
#include "game/stats/UserPrefs.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Application.h"
#include "engine/core/ClassSlot.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/core/Constants.h"
#include "game/stats/StatTable.h"

namespace game {
namespace {
// The stat fields hold the compiled-in defaults until the configuration has been read once.
bool g_statDefaultsTaken = false;

// The comma expression turns the registration into a bool initialiser, so it runs once during
// static initialisation.
const bool registered = (engine::OnWorldTeardown([] { UserPrefs::ResetToDefaults(); }), true);
// The stats hold the configuration's built-in starting values from the start of the program.
const bool initialised = (UserPrefs::ResetToDefaults(), true);

engine::PrefsStore& Store() { return engine::Prefs::Player(); }

// Overwrites the twelve saved copies, reading each starting value through its row's member
// pointer.
void TakeStatDefaults(const GameConfiguration& configuration) {
    for (const StatRow& row : StatTable()) *row.saved = configuration.*row.initial;
}

// The flag lets the configured values in once per reset. Without it a second Load would put
// starting values over the current stats and then use them as fallbacks for missing keys.
void TakeStatDefaultsFromConfiguration() {
    if (g_statDefaultsTaken) return;
    g_statDefaultsTaken = true;
    TakeStatDefaults(Constants::gameData().configuration);
}
}  // namespace

// Most keys fall back to the field's present value, so a missing key changes nothing. showRateUs
// and isFirstlaunch fall back to true although their fields rest at false, so a store that was
// never saved reads as a first launch.
void UserPrefs::Load() {
    // Must come before LoadPlayerStats, which takes whatever the stat fields hold as its
    // fallbacks.
    TakeStatDefaultsFromConfiguration();
    auto& s = Store();
    jobsDoneCount = s.GetInt("jobsDoneCount", jobsDoneCount);
    isMusic = s.GetBool("isMusic", isMusic);
    isSound = s.GetBool("isSound", isSound);
    showRateUs = s.GetBool("showRateUs", true);
    isFirstlaunch = s.GetBool("isFirstlaunch", true);
    isSpeedUpTutorialFinished = s.GetBool("isSpeedUpTutorialFinished", isSpeedUpTutorialFinished);
    isTutorialFinished = s.GetBool("isTutorialFinished", isTutorialFinished);
    isJobTutorialFinished = s.GetBool("isJobTutorialFinished", isJobTutorialFinished);
    isEventsTutorialFinished = s.GetBool("isEventsTutorialFinished", isEventsTutorialFinished);
    currentDBVersion = s.GetString("currentGameVersion", "-1");
    nextTimeBasedEventIndex = s.GetInt("nextTimeBasedEventIndex", nextTimeBasedEventIndex);
    LoadPlayerStats();
    s.Flush();
}

void UserPrefs::LoadPlayerStats() {
    auto& s = Store();
    // With no "coins" key stored, coins keeps the configured defaultCoins taken just before; with
    // 250 stored it becomes 250. No bound is applied to what is read.
    for (const StatRow& row : StatTable()) *row.saved = s.GetInt(row.saveKey, *row.saved);

    const engine::Clock::TimePoint now = engine::Clock::Now();
    // A missing key yields the present time as text, which then goes through the same parser as a
    // stored one.
    const std::string text = s.GetString("lastActiveTime", engine::Clock::FormatLocal(now));
    std::string why;
    if (auto parsed = engine::Clock::ParseLocal(text, &why)) {
        lastActiveTime = *parsed;
    } else {
        // A bad time costs just the time: the stats read above stay as loaded.
        engine::Log::Error(engine::Log::Cat("lastActiveTime \"", text, "\" is refused (", why, "); it counts as now"));
        lastActiveTime = now;
    }
}

void UserPrefs::Save() {
    auto& s = Store();
    s.SetInt("jobsDoneCount", jobsDoneCount);
    s.SetBool("isMusic", isMusic);
    s.SetBool("isSound", isSound);
    s.SetBool("showRateUs", showRateUs);
    // Writes a constant rather than the field, so the field keeps its value for the rest of this
    // run while the next Load reads false.
    s.SetBool("isFirstlaunch", false);
    s.SetBool("isSpeedUpTutorialFinished", isSpeedUpTutorialFinished);
    s.SetBool("isTutorialFinished", isTutorialFinished);
    s.SetBool("isJobTutorialFinished", isJobTutorialFinished);
    s.SetBool("isEventsTutorialFinished", isEventsTutorialFinished);
    s.SetString("currentGameVersion", currentDBVersion);
    s.SetInt("nextTimeBasedEventIndex", nextTimeBasedEventIndex);
    SavePlayerStats();
    s.Flush();
}

// Changes the store without flushing; Save flushes after it, and a direct caller has to see to
// that itself.
void UserPrefs::SavePlayerStats() {
    auto& s = Store();
    for (const StatRow& row : StatTable()) s.SetInt(row.saveKey, *row.saved);
    // Before the first load there is no time to keep; the stored one is left as it is.
    if (lastActiveTime) s.SetString("lastActiveTime", engine::Clock::FormatLocal(*lastActiveTime));
}

// Call it after Load: a version change saves the whole in-memory copy, which before loading would
// put starting values over the stored ones.
bool UserPrefs::changeDB() {
    // Tests for inequality, not order, so going back to an older version also counts as a change.
    // A fresh store holds "-1" and so differs from an ordinary version.
    if (engine::Application::version() == currentDBVersion) return false;
    currentDBVersion = engine::Application::version();
    Save();
    return true;
}

// The type name itself is the key, with no prefix, so it must differ from the other keys in this
// store, such as "coins". A type never chosen reads as index 0.
std::int32_t UserPrefs::GetCurrentFurnitureIndex(const std::string& furnitureType) {
    return Store().GetInt(furnitureType, 0);
}

// Flushes at once, because this choice has no field here that a later Save would write.
void UserPrefs::SetCurrentFurnitureIndex(const std::string& furnitureType, std::int32_t currentFurnitureIndex) {
    Store().SetInt(furnitureType, currentFurnitureIndex);
    Store().Flush();
}

// The caller supplies the status for an item with no stored entry, so items unlocked from the
// start need no key.
bool UserPrefs::GetFurnitureItemUnlockStatus(const std::string& furnitureItemName, bool defaultStatus) {
    return Store().GetBool(furnitureItemName, defaultStatus);
}

void UserPrefs::SetFurnitureItemUnlockStatus(const std::string& furnitureItemName, bool status) {
    Store().SetBool(furnitureItemName, status);
    Store().Flush();
}

std::int32_t UserPrefs::GetCurrentCustomizationObjectIndex(const std::string& playerCustomizationType,
                                                           std::int32_t defaultIndex) {
    return Store().GetInt(playerCustomizationType, defaultIndex);
}

void UserPrefs::SetCurrentCustomizationObjectIndex(const std::string& playerCustomizationType, std::int32_t index) {
    Store().SetInt(playerCustomizationType, index);
    Store().Flush();
}

bool UserPrefs::GetCurrentCustomizationObjectUnlockStatus(const std::string& playerCustomizationObject,
                                                          bool defaultValue) {
    return Store().GetBool(playerCustomizationObject, defaultValue);
}

void UserPrefs::SetCurrentCustomizationObjectUnlockStatus(const std::string& playerCustomizationObject, bool value) {
    Store().SetBool(playerCustomizationObject, value);
    Store().Flush();
}

// Touches memory alone; the store keeps its contents, and a following Load reads them again.
void UserPrefs::ResetToDefaults() {
    isMusic = true;
    isSound = true;
    showRateUs = false;
    isAmazonBuild = false;
    isFirstlaunch = false;
    isSpeedUpTutorialFinished = false;
    isTutorialFinished = false;
    isJobTutorialFinished = false;
    isEventsTutorialFinished = false;
    nextTimeBasedEventIndex = 0;
    currentDBVersion = "-1";
    jobsDoneCount = 1;
    // A freshly constructed GameConfiguration gives the built-in numbers, so this works before the
    // game data is loaded, as static initialisation needs.
    TakeStatDefaults(GameConfiguration{});
    // An empty time makes SavePlayerStats leave the stored one alone.
    lastActiveTime.reset();
    g_statDefaultsTaken = false;
}

// Rewards add up until taken: 50 coins owed and then 30 more leave 80 under the key. A reward of
// zero coins and zero xp creates no keys.
void UserPrefs::OweJobReward(std::int32_t coins, std::int32_t xp) {
    if (coins == 0 && xp == 0) return;
    auto& s = Store();
    auto add = [](std::int32_t a, std::int32_t b) {
        // The sum is made in 64 bits and then clamped, since 32-bit overflow would be undefined:
        // 2147483000 + 1000 gives 2147483647.
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{a} + b, INT32_MIN, INT32_MAX));
    };
    s.SetInt("OwedJobReward.coins", add(s.GetInt("OwedJobReward.coins", 0), coins));
    s.SetInt("OwedJobReward.xp", add(s.GetInt("OwedJobReward.xp", 0), xp));
}

// Reads both amounts before deleting their keys, so a second call with nothing newly owed returns
// zeros and a reward is not paid twice.
UserPrefs::OwedReward UserPrefs::TakeOwedJobReward() {
    auto& s = Store();
    OwedReward owed{s.GetInt("OwedJobReward.coins", 0), s.GetInt("OwedJobReward.xp", 0)};
    s.DeleteKey("OwedJobReward.coins");
    s.DeleteKey("OwedJobReward.xp");
    return owed;
}

}  // namespace game
