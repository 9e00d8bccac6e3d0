// One booster on the puzzle screen's booster panel: its kind, how many are left (shown on its
// badge) and its button, which hands the booster to the GameScene on the screen's root. A
// booster with none left cannot be pressed.
#pragma once
#include "engine/core/Component.h"
#include "engine/match3/Types.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class BoosterButton : public engine::Component {
public:
    engine::match3::BoosterType type = engine::match3::BoosterType::Hammer;
    int count = 0;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::GameObject> activeFrame;  // shown while this booster is picked

    void Awake() override;
    void Refresh(bool picked);
};

}  // namespace game
