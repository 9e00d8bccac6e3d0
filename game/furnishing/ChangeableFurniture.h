// A swappable piece of furniture: its options (a model each, with its picture, name, price and
// how it is unlocked), the option it shows, and the saved choice. The choice is saved under the
// type's name ("CoffeeTableLounge"); an option's unlock flag under the piece's object name and the
// option's index ("CoffeeTableLounge2"). A preview only changes what shows; accepting an unlocked
// option is the one thing that changes the choice. Unlocks are paid in coins or gems or with a
// rewarded video, and are saved at once.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"
#include "game/ads/RewardType.h"
#include "game/core/UnlockType.h"

namespace game {

class ChangeableFurniture : public engine::Component {
public:
    // The value names are save keys.
    enum class FurnitureType : std::int32_t {
        DoubleBed = 0,
        KidsBed = 1,
        CoffeeTableLounge = 2,
        CoffeeTableBedroom = 3,
        SofaLounge = 4,
        SofaBedroom = 5,
        RugA = 6,
        RugB = 7,
        RugC = 8,
        RugD = 9,
        DiningTable = 10,
        BookShelf = 11,
        TVCabinet = 12,
        MirrorTable = 13,
        Console = 14,
        CornerTables = 15,
        Chairs = 16,
    };
    static std::string FurnitureTypeName(FurnitureType type);
    static std::optional<FurnitureType> FurnitureTypeFromName(std::string_view name);

    struct ChangeableFurnitureObject {
        std::string modelTemplate;  // resource path of the model's template
        std::shared_ptr<engine::Sprite> itemSprite;
        // Draws itemSprite when it is first needed (pictures are made only when a panel shows them).
        std::function<std::shared_ptr<engine::Sprite>()> drawSprite;
        UnlockType unlockType = UnlockType::Free;
        bool isUnlocked = false;  // the scene's default, replaced by the saved flag at start
        std::string itemName;
        std::int32_t itemPrice = 0;
    };

    std::vector<ChangeableFurnitureObject> furnitureOptions;  // option 0: the model in the scene
    std::int32_t currentFurnitureIndex = 0;
    FurnitureType furnitureType = FurnitureType::DoubleBed;
    std::string displayName;  // what the panel calls the piece ("Coffee table")
    engine::Ref<engine::Transform> cameraView;
    engine::Ref<engine::GameObject> currentObject;
    std::int32_t tempUnlockIndex = 0;

    void UpdateData();
    std::int32_t GetCurrentFurnitureIndex() const { return currentFurnitureIndex; }
    void UpdateCurrentFurnitureIndex(std::int32_t i);
    void OnFurnitureItemSelected(std::int32_t i);
    void OnUnlockFurnitureItem(std::int32_t i);
    void UnlockItem(std::int32_t i);
    void RewardUserOnVideo(RewardType reward);
    // Asks for the rewarded video that unlocks option tempUnlockIndex.
    void UnlockItemOnVideo();

    // The option now showing (a preview, or the saved choice).
    std::int32_t shownIndex() const { return shownIndex_; }
    std::string typeName() const { return FurnitureTypeName(furnitureType); }
    // The picture of option i, drawn on first use.
    std::shared_ptr<engine::Sprite> Picture(std::int32_t i);
    bool HasOption(std::int32_t i) const { return i >= 0 && i < static_cast<std::int32_t>(furnitureOptions.size()); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string UnlockKey(std::int32_t i) const;
    bool Pay(std::int32_t i, bool gems);

    std::int32_t shownIndex_ = 0;
    engine::EventToken rewardToken_ = 0;
};

}  // namespace game
