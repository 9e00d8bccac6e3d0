/*
 * Converts modes to text and back through one table, with decimal numbers for values that have no
 * name, so that 12 becomes "12" and reads back as the same value.
 */
#include "game/core/GameState.h"

#include <array>
#include <charconv>
#include <utility>

namespace game {
namespace {
// The size must match the entries: a spare slot would be filled with zero and an empty name, and
// empty text would then be read as NONE.
constexpr std::array<std::pair<GameState, std::string_view>, 22> kNames{{
    {GameState::NONE, "NONE"},
    {GameState::INTRO, "INTRO"},
    {GameState::MAINMENU, "MAINMENU"},
    {GameState::GAMEPLAY, "GAMEPLAY"},
    {GameState::TASKCOMPLETE, "TASKCOMPLETE"},
    {GameState::PAUSED, "PAUSED"},
    {GameState::RATEUS, "RATEUS"},
    {GameState::SETTINGS, "SETTINGS"},
    {GameState::LOADING, "LOADING"},
    {GameState::NO_ADS_AVAILABLE, "NO_ADS_AVAILABLE"},
    {GameState::ENJOYING, "ENJOYING"},
    {GameState::SHOWCATEGORYOROVERALL, "SHOWCATEGORYOROVERALL"},
    {GameState::SHARE, "SHARE"},
    {GameState::FBLOGINCONFIRM, "FBLOGINCONFIRM"},
    {GameState::JOBPOPUP, "JOBPOPUP"},
    {GameState::MATCH3GAME, "MATCH3GAME"},
    {GameState::JOBMENU, "JOBMENU"},
    {GameState::ACTIVITYDETAIL, "ACTIVITYDETAIL"},
    {GameState::FURNITUREUIMANAGER, "FURNITUREUIMANAGER"},
    {GameState::IMPROVEENERGY, "IMPROVEENERGY"},
    {GameState::PlayerCustomizationMenu, "PlayerCustomizationMenu"},
    {GameState::LevelUp, "LevelUp"},
}};
}  // namespace

std::string GameStateName(GameState state) {
    for (const auto& [value, name] : kNames)
        if (value == state) return std::string(name);
    return std::to_string(static_cast<std::int32_t>(state));
}

std::optional<GameState> GameStateFromName(std::string_view name) {
    for (const auto& [value, text] : kNames)
        if (text == name) return value;
    std::int32_t number = 0;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, number);
    // The whole text must be a number that fits 32 bits: "-3" passes, "12a" stops before the end,
    // and "+12" and "3000000000" fail in from_chars. The result need not be a named mode.
    if (!name.empty() && ec == std::errc() && ptr == end) return static_cast<GameState>(number);
    return std::nullopt;
}

}  // namespace game
