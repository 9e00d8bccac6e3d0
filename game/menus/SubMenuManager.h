// Turns modes into dialogs: while enabled it hears every mode change, and when the new mode's
// name matches one of its entries it instantiates that entry's template and hands the dialog its
// entry. The dialog shown last is replaced by the next one unless its entry keeps it; an entry
// that keeps its dialogs reuses a live one of the same mode instead of making a second copy.
// Modes without an entry leave the current dialog alone. The first manager survives scene
// loads; later ones destroy themselves.
#pragma once
#include <string>
#include <vector>

#include "engine/core/ClassSlot.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/GameState.h"
#include "game/core/SubMenu.h"

namespace game {

class SubMenuManager : public engine::Component {
public:
    static inline engine::ClassSlot<SubMenuManager> Instance;

    std::vector<SubMenu> subMenus;
    std::vector<std::string> subMenuNames;
    engine::Ref<engine::GameObject> currentSubMenu;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SwitchMenu(GameState currentGameState);
    void InstantiateMenu(int index);
    void DestoryPreviousMenu();

private:
    engine::EventToken token_ = 0;
    bool registered_ = false;
};

}  // namespace game
