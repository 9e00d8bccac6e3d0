// One option row of the furniture panel: the option's picture and name, whether it is unlocked
// or locked (with the unlock button, its type icon and its price), and the detail that shows
// under the selected row only. The panel fills the row by the option's index.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class FurnitureUIObjectContainer : public engine::Component {
public:
    engine::Ref<engine::Image> furnitureImage;
    engine::Ref<engine::GameObject> unlockedImage;
    engine::Ref<engine::GameObject> lockedImage;
    engine::Ref<engine::GameObject> description;
    engine::Ref<engine::Text> itemName;
    engine::Ref<engine::Button> unlockButton;
    engine::Ref<engine::Image> unlockTypeImage;
    engine::Ref<engine::Text> priceText;
    // Shown on the unlock button in place of a price when a video unlocks the option.
    engine::Ref<engine::GameObject> videoCaption;
    // The row's own button (pressing the row selects its option).
    engine::Ref<engine::Button> button;
};

}  // namespace game
