// The slot machine inside the casino menu. The player builds a stake from the coin balance (the
// bet buttons, add, subtract, max, reset), pulls the lever ("roll") and one random draw decides
// the pull before anything moves; the three reels then scroll on the speed curve and stop on the
// drawn symbols. Every pull is one completed activity: its win goes into the host's record (win
// coins, win flag, win ratio) and the host reports it, which pays it. The stake leaves the balance
// when it is placed; "close" gives back what is still staked. While a pull runs the stake cannot
// be changed, so it is never both given back and paid on.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/activities/MiniActivity.h"
#include "game/minigames/casino/SlotsRules.h"

namespace game {

class SlotsMiniGameManager : public MiniActivity {
public:
    std::vector<std::int32_t> betButtonValues{50, 100};
    std::int32_t currentBetCoins = 0;
    float speed = 1.5f;
    std::vector<float> rotationTime;  // seconds, one per reel
    float offset = 0;
    std::int32_t differentItemsCount = 0;
    std::function<float(float)> curve;
    std::int32_t noWinProbability = 20;
    std::int32_t halfWinProbability = 40;
    std::vector<std::int32_t> slots1Indeces, slots2Indeces, slots3Indeces;
    // The reel strips; a strip's position is minus its anchored y (it scrolls down as it falls).
    std::vector<engine::Ref<engine::RectTransform>> slots;
    std::vector<bool> isSpinningSlot;
    bool isSpinning = false;
    float time = 0;
    WinType currentWinType = WinType::Loss;

    engine::Ref<engine::GameObject> notEnoughCoinsPanel;
    engine::Ref<engine::GameObject> noBetPlacedPanel;
    engine::Ref<engine::GameObject> resultPanel;
    engine::Ref<engine::GameObject> congratulation;
    engine::Ref<engine::GameObject> winEffect;
    std::vector<engine::Ref<engine::Button>> betButtons;
    // The other stake controls (add, subtract, max, reset), held still with the bet buttons.
    std::vector<engine::Ref<engine::Button>> stakeButtons;
    engine::Ref<engine::Text> betText;
    engine::Ref<engine::Text> walletText;
    engine::Ref<engine::Text> resultText;
    // Shown while the host's reward multiplier is above 1 (the high roller's table).
    engine::Ref<engine::GameObject> multiplierBadge;
    engine::Ref<engine::RectTransform> lever;

    void Start() override;
    void OnDestroy() override;

    void OnButtonPressed(engine::GameObject* button);
    void OnSpecialButtonsClicked(const std::string& text);
    engine::Routine StartSpinning(std::int32_t betAmount);
    void SetBetCoinsData(std::int32_t coins);
    void SetWalletCoinsText();
    void UpdateUI();
    void EnableOrDisableButtons(bool flag);

    // A reel's current position and the position a symbol stands at on it.
    float ReelPosition(std::size_t reel) const;
    float TargetPosition(std::size_t reel, int symbol) const;
    // The symbol each reel shows on the pay line now (while it moves: the nearest one).
    std::array<int, 3> ShownSymbols() const;
    // The last pull: its draw, stake and win (for the automation state).
    const slots::Draw& lastDraw() const { return lastDraw_; }
    std::int32_t lastStake() const { return lastStake_; }
    std::int32_t lastWin() const { return lastWin_; }
    std::int32_t pulls() const { return pulls_; }
    std::int32_t rewardMultiplier() const;

private:
    void SetReelPosition(std::size_t reel, float y);
    void ShowPanel(const engine::Ref<engine::GameObject>& panel, bool show);
    void Settle(std::int32_t betAmount);
    std::array<std::vector<std::int32_t>, 3> reels_;
    std::array<float, 3> targets_{};
    slots::Draw lastDraw_;
    std::int32_t lastStake_ = 0;
    std::int32_t lastWin_ = 0;
    std::int32_t pulls_ = 0;
    engine::Routine pull_;
};

}  // namespace game
