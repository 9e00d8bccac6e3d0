/*
 * Keeps one piece of furniture in step with its saved choice and unlock flags, and carries out
 * previews and unlocks. UpdateData reads the save at the start; after that OnFurnitureItemSelected
 * swaps only the model, and UpdateCurrentFurnitureIndex records a choice. Unlocks enter through
 * OnUnlockFurnitureItem: coins and gems are settled on the spot by Pay, while a video is answered
 * later through the rewardUser event. Both ways end in UnlockItem, which saves the flag and
 * refreshes the panel if it is showing this piece.
 */
#include "game/furnishing/ChangeableFurniture.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/ads/AdsManager.h"
#include "game/analytics/GAManager.h"
#include "game/core/Reach.h"
#include "game/furnishing/FurnitureManager.h"
#include "game/furnishing/FurnitureUIManager.h"
#include "game/stats/PlayerStatsManager.h"
#include "game/stats/UserPrefs.h"

namespace game {
namespace {
// The position of a name is the enum value, so SofaLounge = 4 reads entry 4. Keep both in the same
// order: a shifted entry would look up another type's saved choice.
constexpr std::array<const char*, 17> kTypeNames = {
    "DoubleBed",
    "KidsBed",
    "CoffeeTableLounge",
    "CoffeeTableBedroom",
    "SofaLounge",
    "SofaBedroom",
    "RugA",
    "RugB",
    "RugC",
    "RugD",
    "DiningTable",
    "BookShelf",
    "TVCabinet",
    "MirrorTable",
    "Console",
    "CornerTables",
    "Chairs",
};
}  // namespace

std::string ChangeableFurniture::FurnitureTypeName(FurnitureType type) {
    // A negative value becomes a huge index and fails the range test, so it comes back as its
    // number, as any value from 17 up does.
    const auto i = static_cast<std::size_t>(type);
    return i < kTypeNames.size() ? kTypeNames[i] : std::to_string(static_cast<std::int32_t>(type));
}

std::optional<ChangeableFurniture::FurnitureType> ChangeableFurniture::FurnitureTypeFromName(std::string_view name) {
    for (std::size_t i = 0; i < kTypeNames.size(); ++i)
        if (name == kTypeNames[i]) return static_cast<FurnitureType>(i);
    return std::nullopt;
}

// Built from the object's name, so renaming the object loses its saved unlocks, and two pieces
// with the same name share them.
std::string ChangeableFurniture::UnlockKey(std::int32_t i) const { return gameObject()->name + std::to_string(i); }

void ChangeableFurniture::OnEnable() {
    // The callback holds a Ref and checks it at each call instead of relying on a bare this.
    engine::Ref<ChangeableFurniture> self(this);
    rewardToken_ = AdsManager::rewardUser.Subscribe([self](RewardType reward) {
        if (ChangeableFurniture* piece = self.Get()) piece->RewardUserOnVideo(reward);
    });
}

void ChangeableFurniture::OnDisable() {
    AdsManager::rewardUser.Unsubscribe(rewardToken_);
    // The token belongs to one subscription; OnEnable gets a new one.
    rewardToken_ = 0;
}

void ChangeableFurniture::Start() { UpdateData(); }

void ChangeableFurniture::UpdateData() {
    currentFurnitureIndex = UserPrefs::GetCurrentFurnitureIndex(typeName());
    if (!HasOption(currentFurnitureIndex)) {
        // A save from a build with more options, or edited by hand: the scene's own model stays.
        engine::Log::Warning("Furniture " + typeName() + ": no option " + std::to_string(currentFurnitureIndex) +
                             "; the first one stays");
        currentFurnitureIndex = 0;
    }
    // Option 0 is already standing in the scene, so only another choice needs a model loaded.
    if (currentFurnitureIndex != 0) OnFurnitureItemSelected(currentFurnitureIndex);
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(furnitureOptions.size()); ++i) {
        auto& option = furnitureOptions[static_cast<std::size_t>(i)];
        // The scene's own flag is passed as the fallback for an option with nothing saved.
        option.isUnlocked = UserPrefs::GetFurnitureItemUnlockStatus(UnlockKey(i), option.isUnlocked);
    }
}

// Records the choice without touching the model; an index out of range leaves the saved choice as
// it was.
void ChangeableFurniture::UpdateCurrentFurnitureIndex(std::int32_t i) {
    if (!HasOption(i)) return;
    currentFurnitureIndex = i;
    UserPrefs::SetCurrentFurnitureIndex(typeName(), i);
}

void ChangeableFurniture::OnFurnitureItemSelected(std::int32_t i) {
    if (!HasOption(i)) return;
    // Loaded before the old model is destroyed, so a missing template leaves the piece standing as
    // it was.
    const engine::Template* tmpl = engine::Resources::Load(furnitureOptions[static_cast<std::size_t>(i)].modelTemplate);
    if (!tmpl) {
        engine::Log::Error("Furniture " + typeName() + ": no model template for option " + std::to_string(i));
        return;
    }
    if (engine::GameObject* old = currentObject.Get()) engine::World::Current()->Destroy(old);
    engine::GameObject* model = engine::Instantiate(tmpl, transform());
    if (model) model->name = "Model";
    currentObject = model;
    // Only the shown index moves. currentFurnitureIndex still names the saved choice, so a preview
    // can be undone by selecting that one again.
    shownIndex_ = i;
}

std::shared_ptr<engine::Sprite> ChangeableFurniture::Picture(std::int32_t i) {
    if (!HasOption(i)) return nullptr;
    auto& option = furnitureOptions[static_cast<std::size_t>(i)];
    // The result is kept, so a picture is drawn once; if drawing gave null, the next call tries
    // again.
    if (!option.itemSprite && option.drawSprite) option.itemSprite = option.drawSprite();
    return option.itemSprite;
}

// Takes the price and returns true, or changes nothing and returns false. The caller must have
// checked i with HasOption, as it is used here unchecked.
bool ChangeableFurniture::Pay(std::int32_t i, bool gems) {
    PlayerStatsManager* stats = Reach(PlayerStatsManager::Instance);
    const auto& option = furnitureOptions[static_cast<std::size_t>(i)];
    // A balance equal to the price is enough: at a price of 50, 50 pays and 49 does not.
    if (!stats || (gems ? stats->gems() : stats->coins()) < option.itemPrice) return false;
    LogDesign("Furniture:" + typeName() + ":" + std::to_string(i) + (gems ? ":GemsUnlock" : ":CoinsUnlock"));
    if (GAManager* ga = Reach(GAManager::Instance))
        ga->LogResourceEvent(true, gems ? GAManager::CurrencyType::Gems : GAManager::CurrencyType::Coins,
                             static_cast<float>(option.itemPrice), GAManager::ItemType::Furniture,
                             typeName() + std::to_string(i));
    // The stats methods take a change, so the price goes in as a negative amount.
    if (gems) stats->IncreaseDecreaseGems(-option.itemPrice);
    else stats->IncreaseDecreaseCoins(-option.itemPrice);
    return true;
}

void ChangeableFurniture::OnUnlockFurnitureItem(std::int32_t i) {
    if (!HasOption(i)) return;
    // Remembered for the video case, where the reward arrives later and carries no option index.
    tempUnlockIndex = i;
    switch (furnitureOptions[static_cast<std::size_t>(i)].unlockType) {
        case UnlockType::Video: UnlockItemOnVideo(); break;
        case UnlockType::Gems:
            // The option opens only if the payment went through.
            if (Pay(i, true)) UnlockItem(i);
            break;
        case UnlockType::Coins:
            if (Pay(i, false)) UnlockItem(i);
            break;
        case UnlockType::Free: break;  // nothing to pay with: a locked free option stays locked
    }
}

void ChangeableFurniture::UnlockItemOnVideo() {
    if (AdsManager* ads = Reach(AdsManager::Instance)) ads->ShowRewardedVideo(RewardType::FurnitureItem);
}

// Does not check payment, so callers settle that first. The flag is set both in memory and in the
// save, so it holds for this session and the next.
void ChangeableFurniture::UnlockItem(std::int32_t i) {
    if (!HasOption(i)) return;
    furnitureOptions[static_cast<std::size_t>(i)].isUnlocked = true;
    UserPrefs::SetFurnitureItemUnlockStatus(UnlockKey(i), true);
    if (FurnitureUIManager* panel = FurnitureUIManager::Instance.Get();
        panel && panel->currentChangeableFurniture.Get() == this) {
        // The data is refilled first, so the click on option i works on a panel that already shows
        // it unlocked.
        panel->FillUpdateUIData();
        panel->OnFurnitureButtonClicked(i);
    }
}

// Every enabled piece hears every reward. The kind of reward is tested first, then whether this is
// the piece FurnitureManager has current; without the second test one video would unlock an option
// on each piece.
void ChangeableFurniture::RewardUserOnVideo(RewardType reward) {
    if (reward != RewardType::FurnitureItem) return;
    FurnitureManager* manager = FurnitureManager::Instance.Get();
    if (!manager || manager->currentChangeableFurniture.Get() != this) return;
    LogDesign("Furniture:" + typeName() + ":" + std::to_string(tempUnlockIndex) + ":VideoUnlock");
    // Opens the option stored by OnUnlockFurnitureItem; UnlockItem checks its range again.
    UnlockItem(tempUnlockIndex);
}

}  // namespace game
