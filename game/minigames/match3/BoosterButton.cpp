/*
 * Looks up the GameScene at each press instead of in Awake, so the scene may be added later;
 * without one a press does nothing. Refresh only displays count, so whoever changes it must call
 * Refresh.
 */
#include "game/minigames/match3/BoosterButton.h"

#include "engine/core/GameObject.h"
#include "game/minigames/match3/GameScene.h"

namespace game {

void BoosterButton::Awake() {
    if (engine::Button* b = button.Get())
        b->onClick.Subscribe([this] {
            if (auto* scene = transform()->root()->gameObject()->GetComponent<GameScene>())
                scene->OnBoosterPressed(this);
        });
}

void BoosterButton::Refresh(bool picked) {
    if (engine::Text* t = countText.Get()) t->text = std::to_string(count);
    if (engine::Button* b = button.Get()) b->interactable = count > 0;
    if (engine::GameObject* f = activeFrame.Get()) f->SetActive(picked);
}

}  // namespace game
