/*
 * Listens for mode changes and turns a matching one into a dialog. SwitchMenu finds the entry by
 * mode name, and InstantiateMenu loads its template, clears the old dialog and then reuses or
 * creates one. currentSubMenu tracks just the latest dialog; kept ones that were replaced are
 * found again by searching for live PopUps.
 */
#include "game/menus/SubMenuManager.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/core/GameManager.h"
#include "game/dialogs/PopUp.h"

namespace game {

void SubMenuManager::Awake() {
    engine::World* w = engine::World::Current();
    if (Instance && Instance.Get() != this) {
        w->Destroy(gameObject());
        return;
    }
    Instance = this;
    registered_ = true;
    // Built in the order of subMenus, because SwitchMenu uses a position in one list as the
    // position in the other.
    subMenuNames.clear();
    for (const SubMenu& entry : subMenus) subMenuNames.push_back(GameStateName(entry.type));
    w->DontDestroyOnLoad(gameObject());
}

void SubMenuManager::OnEnable() {
    // registered_ keeps a duplicate manager from subscribing, and a non-zero token_ prevents a
    // second subscription.
    if (!registered_ || token_) return;
    engine::Ref<SubMenuManager> self(this);
    token_ = GameManager::onStateChange.Subscribe([self](GameState state) {
        if (SubMenuManager* me = self.Get()) me->SwitchMenu(state);
    });
}

void SubMenuManager::OnDisable() {
    if (token_) GameManager::onStateChange.Unsubscribe(token_);
    token_ = 0;
}

void SubMenuManager::OnDestroy() {
    if (Instance.Get() == this) Instance = nullptr;
}

void SubMenuManager::SwitchMenu(GameState currentGameState) {
    const std::string name = GameStateName(currentGameState);
    for (std::size_t i = 0; i < subMenuNames.size() && i < subMenus.size(); ++i) {
        if (subMenuNames[i] != name) continue;
        engine::Log::Info("SMM State change");
        InstantiateMenu(static_cast<int>(i));
        return;
    }
}

// A dialog stays only if it has a PopUp whose entry turns AutoDestroyOnNext off; with no PopUp or
// no entry it is destroyed.
void SubMenuManager::DestoryPreviousMenu() {
    engine::GameObject* shown = currentSubMenu.Get();
    if (!shown) return;
    PopUp* popUp = shown->GetComponent<PopUp>();
    if (!popUp || !popUp->currentMenu || popUp->currentMenu->AutoDestroyOnNext)
        engine::World::Current()->Destroy(shown);
}

void SubMenuManager::InstantiateMenu(int index) {
    if (index < 0 || index >= static_cast<int>(subMenus.size())) return;
    const SubMenu entry = subMenus[static_cast<std::size_t>(index)];
    engine::Log::Info("Ins: " + entry.path);
    const engine::Template* tmpl = engine::Resources::Load(entry.path);
    if (!tmpl) {
        engine::Log::Error("SubmenuNotFount at path " + entry.path);
        return;
    }
    // Done only after the template has loaded, so a bad path leaves the current dialog on screen.
    DestoryPreviousMenu();
    engine::World* w = engine::World::Current();
    if (!entry.AutoDestroyOnNext) {
        bool found = false;
        for (PopUp* live : w->FindObjectsOfType<PopUp>()) {
            // A dialog dismissed just above can still be listed while its destruction is pending,
            // so it must not be picked for reuse. Further live copies after the first match are
            // destroyed.
            if (live->MenuType != entry.type || live->gameObject()->IsDestroying()) continue;
            if (!found) {
                currentSubMenu = live->gameObject();
                found = true;
            } else {
                w->Destroy(live->gameObject());
            }
        }
        if (found) return;
    }
    engine::GameObject* made = engine::Instantiate(tmpl);
    currentSubMenu = made;
    if (!made) return;
    if (PopUp* popUp = made->GetComponent<PopUp>()) popUp->currentMenu = entry;
}

}  // namespace game
