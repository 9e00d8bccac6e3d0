// What a dialog button does when pressed: each value names one action of the dialog controller
// (PopUp::OnButtonPress). The numbers are fixed.
#pragma once
#include <cstdint>
#include <string>

namespace game {

enum class ButtonClickAction : std::int32_t {
    Sound = 0,
    Music = 1,
    Close = 2,
    Enjoying = 3,
    EnjoyingClose = 4,
    WatchVideo = 5,
    Policy = 6,
    JobMenu = 7,
    Feedback = 8,
    ImproveEnergyVideo = 9,
    ImproveEnergyCoins = 10,
    ImproveEnergyGems = 11,
    ReviewLater = 12,
    ReviewConfirm = 13,
};

// The value's name ("ImproveEnergyCoins"); dialog buttons are named after their action.
std::string ButtonClickActionName(ButtonClickAction action);

}  // namespace game
