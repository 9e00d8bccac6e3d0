/*
 * Carries one option from press to unlock. A press goes to the menu, which selects the option; the
 * unlock press pays, asks for a video or, for the tutorial, does neither, and a success ends in
 * UnlockObject. A video's reward comes back later through the rewardUser event, heard only while
 * the option is enabled.
 */
#include "game/customisation/PlayerCustomizationObject.h"

#include "game/ads/AdsManager.h"
#include "game/analytics/GAManager.h"
#include "game/core/Reach.h"
#include "game/customisation/PlayerCustomizationMenu.h"
#include "game/stats/PlayerStatsManager.h"
#include "game/stats/UserPrefs.h"

namespace game {

// Saved unlocks hang on this key: Hair with index 3 gives "Hair3". A changed index or type name
// would no longer find them.
std::string PlayerCustomizationObject::UnlockKey() const {
    return PlayerCustomizationTypeName(customizationType) + std::to_string(index);
}

void PlayerCustomizationObject::OnEnable() {
    engine::Ref<PlayerCustomizationObject> self(this);
    rewardToken_ = AdsManager::rewardUser.Subscribe([self](RewardType type) {
        if (PlayerCustomizationObject* option = self.Get()) option->RewardUserOnVideo(type);
    });
}

void PlayerCustomizationObject::OnDisable() {
    AdsManager::rewardUser.Unsubscribe(rewardToken_);
    rewardToken_ = 0;
}

void PlayerCustomizationObject::OnButtonClicked() {
    PlayerCustomizationMenu* menu = Reach(PlayerCustomizationMenu::Instance);
    if (!menu) return;
    if (IsColorChoice(customizationType)) menu->OnColorSelected(this);
    else menu->OnObjectSelected(this);
}

void PlayerCustomizationObject::UpdateData() {
    // The present value is passed as the fallback, so the scene's setting holds until an unlock is
    // saved.
    isUnlocked = UserPrefs::GetCurrentCustomizationObjectUnlockStatus(UnlockKey(), isUnlocked);
    if (engine::GameObject* go = unlockedImage.Get()) go->SetActive(isUnlocked);
    if (engine::GameObject* go = lockedImage.Get()) go->SetActive(!isUnlocked);
}

void PlayerCustomizationObject::OnUnlockButtonClick(bool isTutorialButton) {
    // Logs the button's place among its siblings, which need not equal index.
    LogDesign("PlayerCustomization:" + PlayerCustomizationTypeName(customizationType) + ":Unlock" +
              std::to_string(transform()->GetSiblingIndex()));
    PlayerCustomizationMenu* menu = PlayerCustomizationMenu::Instance.Get();
    if (isTutorialButton) {
        UnlockObject();
    } else if (unlockType == UnlockType::Gems || unlockType == UnlockType::Coins) {
        const bool gems = unlockType == UnlockType::Gems;
        PlayerStatsManager* stats = Reach(PlayerStatsManager::Instance);
        // A balance equal to the price is enough: 50 coins buy an option at 50 and leave 0. With
        // less, nothing is taken and the option stays locked.
        if (stats && (gems ? stats->gems() : stats->coins()) >= price) {
            if (GAManager* ga = Reach(GAManager::Instance))
                ga->LogResourceEvent(true, gems ? GAManager::CurrencyType::Gems : GAManager::CurrencyType::Coins,
                                     static_cast<float>(price), GAManager::ItemType::PlayerCustomization, UnlockKey());
            if (gems) stats->IncreaseDecreaseGems(-price);
            else stats->IncreaseDecreaseCoins(-price);
            UnlockObject();
        }
    } else if (unlockType == UnlockType::Video) {
        // This only asks for the video; the unlock waits for RewardUserOnVideo.
        if (AdsManager* ads = Reach(AdsManager::Instance))
            ads->ShowRewardedVideo(RewardType::PlayerCustomizationObject);
    }
    if (menu) menu->UpdateUI();
}

void PlayerCustomizationObject::UnlockObject() {
    // Saved before UpdateData, which reads the flag back. The press at the end then finds the
    // option unlocked, so the menu saves it as the choice.
    UserPrefs::SetCurrentCustomizationObjectUnlockStatus(UnlockKey(), true);
    isUnlocked = true;
    UpdateData();
    OnButtonClicked();
}

void PlayerCustomizationObject::RewardUserOnVideo(RewardType rewardType) {
    if (rewardType != RewardType::PlayerCustomizationObject) return;
    PlayerCustomizationMenu* menu = PlayerCustomizationMenu::Instance.Get();
    // Every enabled option hears the same reward. Only the one selected in the menu takes it, or
    // one video would unlock them all.
    if (!menu || menu->currentPCO.Get() != this) return;
    UnlockObject();
}

void PlayerCustomizationObject::SetColor(engine::Color color) {
    engine::Image* target = image ? image.Get() : GetComponent<engine::Image>();
    if (target) target->color = color;
}

}  // namespace game
