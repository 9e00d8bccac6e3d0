// The roulette board inside the casino menu. Chips of eight values are dragged (or a chosen chip
// tapped) onto number cells and selection areas; each placed chip is one bet record ("17,18:5",
// "red:10") whose stake leaves the coin balance at once, and a stake beyond the balance is
// refused. "done" fades over to a fresh spinner panel; when its ball stops, every pending bet is
// settled for the pocket it reports and the payout (twice each winning stake, times the host's
// reward multiplier) is paid into the coins at once. "cancel", "discard" and "close" give stakes
// back; no path leaves a stake taken without a spin to settle it.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/activities/MiniActivity.h"
#include "game/minigames/casino/BoardHighlight.h"

namespace game {

class RouletteSpinnerPanel;

class RouletteMiniGameManager : public MiniActivity {
public:
    static inline engine::Event<> onChipPointerDown;
    static inline engine::Event<> onChipPointerUp;
    static constexpr std::array<std::int32_t, 8> chipsValue = {1, 5, 10, 25, 50, 100, 250, 500};
    static constexpr float chipSize = 40;

    std::int32_t walletCoins = 0;
    std::int32_t betCoins = 0;
    std::int32_t selectedChip = 1;
    std::shared_ptr<engine::Sprite> selectedChipSprite;
    bool isRolling = false;
    engine::Ref<RouletteSpinnerPanel> spinnerPanel;
    // Under a dragged chip: the numbers, and the areas (newest first).
    std::vector<int> highlightedNumbers;
    std::deque<std::string> selectionQueue;
    // The bet records since the last spin and the chip pictures on the board (last = top).
    std::vector<std::string> previousBetsPlaced;
    std::vector<engine::Ref<engine::GameObject>> chipsOnBoard;

    // Scene content.
    engine::Ref<engine::RectTransform> chipsOnNumbers;  // parents of the placed chip pictures
    engine::Ref<engine::RectTransform> chipsOnAreas;
    engine::Ref<engine::GameObject> fadeObject;
    engine::Ref<engine::GameObject> betPlacementPanel;
    std::string spinnerPanelTemplate;
    engine::Ref<engine::Transform> spinnerParent;
    engine::Ref<engine::GameObject> winEffect;
    engine::Ref<engine::Text> walletText;
    engine::Ref<engine::Text> betText;
    engine::Ref<engine::Text> previousBetText;
    std::vector<engine::Ref<engine::Button>> chipButtons;
    // The ring that marks the chosen chip, one per chip button.
    std::vector<engine::Ref<engine::GameObject>> chipRings;
    std::vector<engine::Ref<engine::Image>> numberImages;       // the 36 number cells, by number - 1
    std::vector<engine::Ref<BoardHighlight>> numberHighlights;  // the same, their glows
    std::map<std::string, std::vector<engine::Ref<BoardHighlight>>> areaHighlights;  // by area name
    std::array<std::vector<engine::Ref<BoardHighlight>>, 12> rowHighlights;
    // Every cell (tag "numbers") and area (tag "RouletteSelections") a chip can lie on, cells
    // first, in drawing order.
    std::vector<engine::Ref<engine::GameObject>> boardTargets;

    void Start() override;
    void OnDestroy() override;

    void OnChipsPointerDown(engine::GameObject* button);
    void OnChipPointerUp();
    void PlaceChipOnBoard(const std::vector<engine::GameObject*>& objects);
    void OnNumberClicked(engine::GameObject* cell);
    void OnSelectionsClicked(engine::GameObject* area);
    void OnButtonClicked(const std::string& text);
    void FadeDone();
    void BallStopped(int number);
    void NumberTriggerEnter(const std::string& name);
    void NumberTriggerExit(const std::string& name);
    void SelectionObjectTriggerEnter(const std::string& name);
    void SelectionObjectTriggerExit(const std::string& name);
    void UpdateUI();
    void Reset();
    void Startfading();

    std::int32_t rewardMultiplier() const;
    // The stakes of every bet record still waiting for a spin (placed now or confirmed).
    std::int32_t PendingStakes() const;
    // The last spin (for the automation state): pocket (-1 before any), payout, the bets it settled.
    int lastPocket() const { return lastPocket_; }
    std::int32_t lastPayout() const { return lastPayout_; }
    const std::vector<std::string>& lastBets() const { return lastBets_; }

private:
    // The wallet is re-read first: coins may have changed outside the board since its last update.
    bool Affordable();
    void TakeStake(const std::string& target);
    engine::GameObject* MakeChipPicture(engine::RectTransform* parent, glm::vec2 centre);
    void ResetNumberHighlights();
    void RefreshNumberHighlight();
    void HighlightArea(const std::string& name);
    void Toast(const std::string& text);
    void MarkChosenChip();

    // Records on top of the stack placed since the last "done" (their stakes are in betCoins).
    std::size_t betsThisTurn_ = 0;
    int lastPocket_ = -1;
    std::int32_t lastPayout_ = 0;
    std::vector<std::string> lastBets_;
};

}  // namespace game
