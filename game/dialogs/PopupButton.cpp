/*
 * Finds the dialog's PopUp once, in Awake, by climbing to the topmost parent, and connects the
 * click to it in OnEnable.
 */
#include "game/dialogs/PopupButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/dialogs/PopUp.h"

namespace game {

void PopupButton::Awake() {
    button = GetComponent<engine::Button>();
    engine::Transform* root = transform();
    while (root->parent()) root = root->parent();
    popUp = root->gameObject()->GetComponent<PopUp>();
}

void PopupButton::OnEnable() {
    if (!button) return;
    // Clearing first keeps a button that is enabled again from sending its action twice.
    button->onClick.Clear();
    engine::Ref<PopupButton> self(this);
    button->onClick.Subscribe([self] {
        PopupButton* me = self.Get();
        if (me && me->popUp) me->popUp->OnButtonPress(me->_buttonState);
    });
}

}  // namespace game
