/*
 * Turns a dialog action into its enumerator's spelling, which the dialog templates use as the
 * button object's name.
 */
#include "game/dialogs/ButtonClickAction.h"

namespace game {

std::string ButtonClickActionName(ButtonClickAction action) {
    switch (action) {
        case ButtonClickAction::Sound: return "Sound";
        case ButtonClickAction::Music: return "Music";
        case ButtonClickAction::Close: return "Close";
        case ButtonClickAction::Enjoying: return "Enjoying";
        case ButtonClickAction::EnjoyingClose: return "EnjoyingClose";
        case ButtonClickAction::WatchVideo: return "WatchVideo";
        case ButtonClickAction::Policy: return "Policy";
        case ButtonClickAction::JobMenu: return "JobMenu";
        case ButtonClickAction::Feedback: return "Feedback";
        case ButtonClickAction::ImproveEnergyVideo: return "ImproveEnergyVideo";
        case ButtonClickAction::ImproveEnergyCoins: return "ImproveEnergyCoins";
        case ButtonClickAction::ImproveEnergyGems: return "ImproveEnergyGems";
        case ButtonClickAction::ReviewLater: return "ReviewLater";
        case ButtonClickAction::ReviewConfirm: return "ReviewConfirm";
    }
    // Reached only by a number that has no enumerator: 14 gives "14". Leaving out a default case
    // lets the compiler warn when a new enumerator has no name here.
    return std::to_string(static_cast<std::int32_t>(action));
}

}  // namespace game
