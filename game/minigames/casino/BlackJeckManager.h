// The blackjack table inside the casino menu, played with its own play money (shown with a
// dollar sign) that starts at 1000 every time the table opens and never touches the player's
// coins or stats. The player sets a bet on the slider and deals; the first dealer card lies face
// down; the player hits or stands; the simplified dealer then draws while at 16 or less and
// behind the player; the settlement pays twice the bet on any win and gives it back on a draw.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/activities/MiniActivity.h"
#include "game/minigames/casino/BlackjackRules.h"
#include "game/minigames/casino/Card.h"
#include "game/minigames/casino/Deck.h"

namespace game {

class BlackJeckManager : public MiniActivity {
public:
    static constexpr std::int32_t startingMoney = 1000;
    static constexpr std::int32_t smallestBet = 10;
    static constexpr const char* CardTemplateFolder = "Casino/Cards/";

    std::int32_t playerMoney = startingMoney;
    std::int32_t currentBet = 50;
    bool isPlaying = false;
    std::vector<Card> playerCards;
    std::vector<Card> dealerCards;
    std::int32_t playerPoints = 0;
    std::int32_t actualDealerPoints = 0;
    std::int32_t displayDealerPoints = 0;
    std::size_t playerCardPointer = 0;
    std::size_t dealerCardPointer = 0;
    Deck playingDeck;

    // Scene content: the card pictures' names (their templates are CardTemplateFolder + name), the
    // card places on each side, the face-down picture's name, the controls and the texts.
    std::vector<std::string> cardPictures;
    std::vector<engine::Ref<engine::RectTransform>> playerCardPosition;
    std::vector<engine::Ref<engine::RectTransform>> dealerCardPosition;
    std::string faceDownPicture = "back";
    engine::Ref<engine::Button> primaryButton;  // DEAL, then HIT
    engine::Ref<engine::Text> primaryLabel;
    engine::Ref<engine::Button> secondaryButton;  // stand
    engine::Ref<engine::Button> resetBalanceButton;
    engine::Ref<engine::Button> resetButton;  // shown after a hand
    engine::Ref<engine::Button> closeButton;  // leaves the table through the host
    engine::Ref<engine::Slider> betSlider;
    engine::Ref<engine::Text> textMoney, textBet, textPlayerPoints, textDealerPoints, textPlaceYourBet,
        textSelectingBet, textWinner;

    void Start() override;
    void Update() override;

    void resetGame();
    void startGame();
    void playerDrawCard();
    void dealerDrawCard();
    void updatePlayerPoints();
    void updateDealerPoints(bool hideFirstCard);
    void revealDealersDownFacingCard();
    void playerEndTurn();
    void playerBlackjack();
    void playerWin(bool winByBust);
    void dealerWin(bool winByBust);
    void gameDraw();
    void endGame();
    void updateCurrentBet();
    void clearCards();

    // The last hand's ending, once one has ended.
    const std::optional<blackjack::Ending>& lastEnding() const { return lastEnding_; }
    // The names shown at each place ("back" for the face-down card).
    std::vector<std::string> ShownCards(bool dealer) const;

private:
    void Settle(blackjack::Ending ending);
    void ShowCard(const std::vector<engine::Ref<engine::RectTransform>>& places, std::size_t pointer,
                  const std::string& picture);
    void SetSliderMax(std::int32_t max);
    void Show(const engine::Ref<engine::Button>& button, bool shown);
    void Show(const engine::Ref<engine::Text>& text, bool shown);
    std::optional<blackjack::Ending> lastEnding_;
};

}  // namespace game
