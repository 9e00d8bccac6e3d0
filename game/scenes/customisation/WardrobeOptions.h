// The customisation menu's content: its six tabs in order (hair, hair colour, skin, dress, dress
// colour, shoes), each with the option list it shows (names from the wardrobe, Wardrobe.h) and
// every option's unlock type, price and whether it starts unlocked, and the option pictures,
// drawn as SVG: the hair styles on a face, the dresses and shoes as flat pieces, the colours as
// swatches of the colour the material will show. Listed in docs/content.md.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"
#include "game/core/UnlockType.h"
#include "game/customisation/PlayerCustomizationType.h"

namespace game {

struct WardrobeOption {
    std::string name;
    UnlockType unlock = UnlockType::Free;
    std::int32_t price = 0;
    bool unlocked = false;
};

struct WardrobeTab {
    std::string name;     // the tab's object name and caption key ("HairColor")
    std::string caption;  // what the tab reads ("Hair colour")
    std::string icon;     // a picture under assets/ui
    PlayerCustomizationType type = PlayerCustomizationType::None;
    PlayerCustomizationType colorType = PlayerCustomizationType::None;
    std::int32_t defaultUnlockedIndex = 0;
    std::vector<WardrobeOption> options;
};

const std::vector<WardrobeTab>& WardrobeTabs();
// The tutorial unlocks this hair style for free (it starts locked and costs nothing).
constexpr int kTutorialGiftHair = 4;

// The picture of option `index` of a type, drawn on first use.
std::shared_ptr<engine::Sprite> WardrobePicture(PlayerCustomizationType type, int index);

}  // namespace game
