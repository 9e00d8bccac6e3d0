// A dialog button that names one action: whenever it is enabled it replaces every click listener
// of its button with one that hands its action to the PopUp on the root of its hierarchy.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/dialogs/ButtonClickAction.h"

namespace game {

class PopUp;

class PopupButton : public engine::Component {
public:
    ButtonClickAction _buttonState = ButtonClickAction::Close;
    engine::Ref<engine::Button> button;
    engine::Ref<PopUp> popUp;

    void Awake() override;
    void OnEnable() override;
};

}  // namespace game
