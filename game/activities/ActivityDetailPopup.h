// The popup screen of an activity menu, in three roles: a choice popup whose buttons (free, paid
// in coins or gems, or opened by a rewarded video; the lottery tickets among them) move the menu
// on; the activity-complete popup that shows what the activity pays and reports the completion
// when closed; and a mini-game's game-end popup that shows the win or loss and reports at once.
// A paid choice the player cannot afford spends nothing and leaves the popup as it is.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/activities/MiniGameCompletionData.h"
#include "game/core/UnlockType.h"

namespace game {

class ActivityMenuSystem;

struct ActivityDetailPopupBtn {
    std::string Name;
    std::int32_t rewardMultiplier = 0;
    std::int32_t stateIndex = 0;
    engine::Ref<engine::Button> button;
    UnlockType unlockType = UnlockType::Free;
    std::int32_t Amount = 0;
};

class ActivityDetailPopup : public engine::Component {
public:
    enum class PanelType : std::int32_t { Normal = 0, ActivityComplete = 1, GameEnd = 2 };
    enum class TextFiledTypes : std::int32_t { Health = 0, Happiness = 1, Family = 2, Coins = 3, XP = 4, Energy = 5 };

    std::vector<ActivityDetailPopupBtn> allButtons;
    engine::Ref<engine::Text> PopupTitle;
    engine::Ref<engine::Text> PopupDetail;
    engine::Ref<ActivityMenuSystem> menuSystem;
    bool isWin = false;
    PanelType type = PanelType::Normal;
    // Each text sits in its own group object, shown or hidden with it.
    std::vector<std::pair<TextFiledTypes, engine::Ref<engine::Text>>> rewardText;
    bool CallNextAtStart = false;
    engine::Ref<engine::GameObject> WinPanel;
    engine::Ref<engine::GameObject> LosePanel;
    engine::Ref<engine::Button> closeButton;
    // Index into allButtons of the choice made last (-1: none yet).
    std::int32_t currentBtn = -1;

    std::shared_ptr<MiniGameCompletionData> completionData() const;
    void SetMenuSystem(ActivityMenuSystem* host) { menuSystem = host; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void OnClickButton(std::int32_t index);
    void OnClickClose();
    void OnNext();
    void RewardUserOnVideo();

private:
    void FillPanel();
    void WriteRewardTexts(MiniGameCompletionData& record);
    std::string CurrentActivityName() const;
    engine::EventToken rewardToken_ = 0;
};

}  // namespace game
