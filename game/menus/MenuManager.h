// Walks the scene's list of menus. Moving to another menu runs behind the fade (when the menu
// asks for a smooth transition), loads the menu's scene through the loading screen when it is
// not the active one, enters the menu's mode and shows its template. Bad indices are reported
// and change nothing; a menu that cannot be shown gives way to the previous one. The first
// manager survives scene loads; later ones destroy themselves.
#pragma once
#include <string>
#include <vector>

#include "engine/core/ClassSlot.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/menus/Menu.h"

namespace game {

class FadeController;

class MenuManager : public engine::Component {
public:
    static inline engine::ClassSlot<MenuManager> Instance;

    std::vector<Menu> AllMenu;
    // Indices into AllMenu (-1: none). Menus are plain records, so the list owns them.
    int currentMenu = -1;
    int previousMenu = -1;
    engine::Ref<engine::GameObject> StateObject;
    engine::Ref<FadeController> fadeController;

    void Awake() override;
    void OnDestroy() override;

    void Next(int index);
    void Previous();
    static bool isSceneExist(const std::string& name);

    Menu* current() {
        return currentMenu >= 0 && currentMenu < static_cast<int>(AllMenu.size()) ? &AllMenu[currentMenu] : nullptr;
    }

private:
    void StartTransition(bool smooth);
    void CompleteTransition();
    bool CanShowCurrentMenu();
    void ShowStatePrefab();
    engine::Routine WaitForScene(int menuIndex);
};

}  // namespace game
