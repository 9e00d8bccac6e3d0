// One entry of the menu manager's list (scene data): the mode to enter when it becomes current,
// the scene it lives in, an optional template shown for it, and the menus it can lead to.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "game/core/GameState.h"

namespace game {

enum class PreviousStateMode : int {
    // Entering this menu from another remembers that one as its PreviousState.
    UseStack = 0,
    // The configured PreviousState stays.
    Custom = 1,
};

struct Menu {
    bool isSmoothTransition = true;
    std::string StateScene;
    std::string Name = "Menu";
    std::string StatePrefabPath;
    std::vector<int> NextState{0};
    int PreviousState = 0;
    int index = 0;
    GameState gameState = GameState::NONE;
    bool isLoadFromResource = false;
    const engine::Template* StatePrefab = nullptr;
    PreviousStateMode previousStateMode = PreviousStateMode::UseStack;
};

}  // namespace game
