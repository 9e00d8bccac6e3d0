// The game's modes. The numbers are fixed and the names double as text: dialogs are matched to
// modes by name and the names go into analytics events, so they are spelled exactly as here.
// Numbers outside the table are still valid values: they are stored and broadcast like any other.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class GameState : std::int32_t {
    NONE = 0,
    INTRO = 1,
    MAINMENU = 2,
    GAMEPLAY = 3,
    TASKCOMPLETE = 4,
    PAUSED = 5,
    RATEUS = 6,
    SETTINGS = 7,
    LOADING = 8,
    NO_ADS_AVAILABLE = 9,
    ENJOYING = 10,
    SHOWCATEGORYOROVERALL = 11,
    SHARE = 14,
    FBLOGINCONFIRM = 17,
    JOBPOPUP = 19,
    MATCH3GAME = 20,
    JOBMENU = 21,
    ACTIVITYDETAIL = 22,
    FURNITUREUIMANAGER = 23,
    IMPROVEENERGY = 24,
    PlayerCustomizationMenu = 25,
    LevelUp = 26,
};

// The mode's name ("GAMEPLAY"); a number outside the table is written in decimal ("12").
std::string GameStateName(GameState state);
// The mode with this exact name (case matters), or a decimal number; nothing otherwise.
std::optional<GameState> GameStateFromName(std::string_view name);

}  // namespace game
