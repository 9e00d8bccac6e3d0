// One entry of the sub-menu manager's list (scene data): the mode whose dialog it is, the
// resource path of the dialog's template, and how the dialog closes (back one mode, or into a
// fixed mode) and whether the next dialog replaces it.
#pragma once
#include <cstdint>
#include <string>

#include "game/core/GameState.h"

namespace game {

struct SubMenu {
    enum class PreviosStateType : std::int32_t { UseStack = 0, Custom = 1 };

    bool customPath = false;  // kept for the scene data; navigation does not read it
    std::string path;
    GameState type = GameState::INTRO;
    PreviosStateType PreviousStateType = PreviosStateType::UseStack;
    GameState PreviousState = GameState::NONE;
    bool AutoDestroyOnNext = true;
};

}  // namespace game
