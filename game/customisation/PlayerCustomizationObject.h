// One option button of the customisation menu: what it changes (a customisation type and its
// index in that list), how it is unlocked and for what price, and whether it is unlocked (the
// scene's default until the saved flag "<Type><index>" says otherwise). Pressing it selects it
// in the menu; an unlock pays with coins or gems or asks for a rewarded video, and the option is
// then pressed again, which saves it as the choice.
#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ads/RewardType.h"
#include "game/core/UnlockType.h"
#include "game/customisation/PlayerCustomizationType.h"

namespace game {

class PlayerCustomizationObject : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    PlayerCustomizationType customizationType = PlayerCustomizationType::None;
    UnlockType unlockType = UnlockType::Free;
    std::int32_t price = 0;
    std::int32_t index = 0;
    bool isUnlocked = false;
    engine::Ref<engine::GameObject> lockedImage, unlockedImage;
    // The picture SetColor tints (the button's own image when empty).
    engine::Ref<engine::Image> image;

    void OnButtonClicked();
    void UpdateData();
    void OnUnlockButtonClick(bool isTutorialButton);
    void UnlockObject();
    void RewardUserOnVideo(RewardType rewardType);
    void SetColor(engine::Color color);

    std::string UnlockKey() const;

    void Start() override { UpdateData(); }
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::EventToken rewardToken_ = 0;
};

}  // namespace game
