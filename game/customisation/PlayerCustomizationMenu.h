// The customisation menu, the popup of the mode PlayerCustomizationMenu: a character of its own,
// a row of tabs (hair, hair colour, skin, dress, dress colour, shoes) and, per tab, option
// buttons with their lock state. Pressing an option previews it on the menu's character; an
// unlocked one is saved as the choice at once; a locked one shows the unlock button with its
// price. Leaving puts the saved look on every character that wears it (and moves the tutorial
// on). In the tutorial the first press of the unlock button unlocks the tutorial's option free.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/ClassSlot.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/customisation/PlayerCustomizationType.h"

namespace game {

class PlayerCustomizationManager;
class PlayerCustomizationObject;

class PlayerCustomizationMenu : public engine::Component {
public:
    struct CustomizationPanelObject {
        engine::Ref<engine::GameObject> categoryPanel;
        engine::Ref<engine::Button> categoryPanelButton;
        std::shared_ptr<engine::Sprite> categoryPanelButtonsUpSprite, categoryPanelButtonsPressedSprite;
        PlayerCustomizationType playerCustomizationType = PlayerCustomizationType::None;
        PlayerCustomizationType colorCustomizationType = PlayerCustomizationType::None;
        std::int32_t defaultUnlockedIndex = 0;
    };

    // Set at creation (a fresh menu for every opening).
    static inline engine::ClassSlot<PlayerCustomizationMenu> Instance;

    engine::Ref<PlayerCustomizationManager> _playerCustomizationManager;
    std::vector<CustomizationPanelObject> customizationPanelObjects;
    engine::Ref<engine::GameObject> objectSelection, colorSelection;
    using Options = std::vector<engine::Ref<PlayerCustomizationObject>>;
    Options hairObjects, hairColorObjects, skinObjects, dressObjects, dressColorObjects, shoesObjects,
        shoesColorObjects;
    engine::Ref<engine::GameObject> unlockButton;
    engine::Ref<engine::Text> unlockPrice;
    std::shared_ptr<engine::Sprite> unlockWithVideoSprite, unlockWithCoinsSprite, unlockWithGemsSprite;
    engine::Ref<engine::Image> unlockTypeImage;  // where the unlock button shows its sprite
    engine::Ref<engine::Text> coinsText, gemsText;
    engine::Ref<engine::GameObject> tutorialOverlay, hairTutorialGlowArrow, unlockTutorialGlowArrow;
    engine::Ref<PlayerCustomizationObject> tutorialObjectUnlock;
    engine::Ref<engine::GameObject> hairCustomizationEffect, skinCustomizationEffect, dressCustomizationEffect,
        shoesCustomizationEffect;
    engine::Ref<PlayerCustomizationObject> colorChangingScene;
    engine::Ref<PlayerCustomizationObject> currentPCO;
    std::int32_t currentCategory = 0;
    bool isFirstTime = true;
    bool firstTimeC = true;
    bool firstTime = true;
    bool temp = false;
    // The menu's stage (its room, character and camera), removed with the menu.
    engine::Ref<engine::GameObject> stage;

    void OnCategorySelected(std::int32_t index);
    void SetCurrentCategoryData(PlayerCustomizationType pCT, PlayerCustomizationType cCT, std::int32_t defaultIndex);
    void OnObjectSelected(PlayerCustomizationObject* pCO);
    void OnColorSelected(PlayerCustomizationObject* pCO);
    void OnSelected(PlayerCustomizationObject* pCO);
    void SetObject(PlayerCustomizationObject* pCO);
    void SetUnlockButton(PlayerCustomizationObject* pCO);
    void OnUnlockButtonClick();
    void OnBackButtonClick();
    void UpdateUI();
    static std::int32_t GetCurrentSelectedObjectIndex(PlayerCustomizationType type, std::int32_t defaultIndex);
    static void SetCurrentSelectedObjectIndex(PlayerCustomizationType type, std::int32_t index);

    // The option list of a type (null for None and unknown types).
    Options* OptionsOf(PlayerCustomizationType type);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Select(Options& list, std::int32_t index, bool asColor);
    void PlayEffectFor(PlayerCustomizationType type);
    bool left_ = false;
};

}  // namespace game
