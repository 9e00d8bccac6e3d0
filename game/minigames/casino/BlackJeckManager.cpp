/*
 * Runs a blackjack hand and its display. startGame takes the bet and deals, playerDrawCard and
 * playerEndTurn carry the hand on, and each ending passes through Settle, which pays and calls
 * endGame. resetGame must follow before the next deal, because it clears the hands and isPlaying.
 * The point rules come from BlackjackRules, while this class keeps the money, the cards and the
 * widgets in step.
 */
#include "game/minigames/casino/BlackJeckManager.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/activities/ActivityMenuSystem.h"
#include "game/audio/SoundManager.h"

namespace game {
namespace {
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->text = value;
}
std::string Dollars(std::int32_t amount) { return "$" + std::to_string(amount); }
}  // namespace

void BlackJeckManager::Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) b->gameObject()->SetActive(shown);
}

void BlackJeckManager::Show(const engine::Ref<engine::Text>& text, bool shown) {
    if (engine::Text* t = text.Get()) t->gameObject()->SetActive(shown);
}

void BlackJeckManager::Start() {
    MiniActivity::Start();
    playerMoney = startingMoney;
    currentBet = 50;
    if (engine::Slider* slider = betSlider.Get()) {
        slider->SetWholeNumbers(true);
        SetSliderMax(playerMoney);
        // Set without notifying, and before the handler is subscribed below, so the opening bet
        // stays as assigned.
        slider->SetValueWithoutNotify(static_cast<float>(currentBet));
    }
    resetGame();
    if (engine::Button* b = primaryButton.Get())
        b->onClick.Subscribe([this] {
            PlayEffect(SoundNames::BUTTONCLICK);
            // One button serves both steps: isPlaying decides between dealing and hitting.
            if (isPlaying) playerDrawCard();
            else startGame();
        });
    if (engine::Button* b = secondaryButton.Get())
        b->onClick.Subscribe([this] {
            PlayEffect(SoundNames::BUTTONCLICK);
            playerEndTurn();
        });
    if (engine::Slider* slider = betSlider.Get())
        slider->onValueChanged.Subscribe([this](float) { updateCurrentBet(); });
    if (engine::Button* b = resetBalanceButton.Get())
        b->onClick.Subscribe([this] {
            PlayEffect(SoundNames::BUTTONCLICK);
            playerMoney = startingMoney;
            SetSliderMax(startingMoney);
        });
    if (engine::Button* b = resetButton.Get())
        b->onClick.Subscribe([this] {
            PlayEffect(SoundNames::BUTTONCLICK);
            resetGame();
        });
    if (engine::Button* b = closeButton.Get())
        b->onClick.Subscribe([this] {
            PlayEffect(SoundNames::BUTTONCLICK);
            if (ActivityMenuSystem* host = menuSystem.Get()) host->Previous();
        });
}

// The balance is redrawn on each update, so code that changes playerMoney need not touch the
// label.
void BlackJeckManager::Update() { SetText(textMoney, Dollars(playerMoney)); }

void BlackJeckManager::SetSliderMax(std::int32_t max) {
    engine::Slider* slider = betSlider.Get();
    if (!slider) return;
    slider->SetMaxValue(static_cast<float>(max));
    // With less money than the smallest bet the minimum drops too: at 4 dollars both ends are 4,
    // and the rest can still be staked.
    slider->SetMinValue(static_cast<float>(std::min(smallestBet, max)));
}

// Prepares the table for a new bet. playerMoney and currentBet carry over, and lastEnding_ keeps
// the previous result until the next deal.
void BlackJeckManager::resetGame() {
    isPlaying = false;
    playerPoints = actualDealerPoints = displayDealerPoints = 0;
    playerCardPointer = dealerCardPointer = 0;
    playingDeck = Deck(cardPictures, 2);
    playerCards.clear();
    dealerCards.clear();
    Show(primaryButton, true);
    SetText(primaryLabel, "DEAL");
    Show(secondaryButton, false);
    if (engine::Slider* slider = betSlider.Get()) slider->gameObject()->SetActive(true);
    SetSliderMax(playerMoney);
    Show(textSelectingBet, true);
    SetText(textSelectingBet, Dollars(currentBet));
    Show(textPlaceYourBet, true);
    SetText(textPlayerPoints, "");
    SetText(textDealerPoints, "");
    SetText(textBet, "");
    SetText(textWinner, "");
    Show(resetButton, false);
    Show(resetBalanceButton, true);
    clearCards();
}

void BlackJeckManager::updateCurrentBet() {
    if (engine::Slider* slider = betSlider.Get()) currentBet = static_cast<std::int32_t>(std::trunc(slider->value()));
    SetText(textSelectingBet, Dollars(currentBet));
}

void BlackJeckManager::startGame() {
    if (playerMoney <= 0) return;
    // A bet kept from an earlier hand can exceed what is left, for example 500 with 300 in hand.
    // The slider range is then corrected and no cards are dealt.
    if (playerMoney - currentBet < 0) {
        SetSliderMax(playerMoney);
        return;
    }
    // The stake leaves the balance now and Settle adds the return. From 1000 with a bet of 50 the
    // balance is 950 during the hand, then 1050 after a win, 1000 after a draw or 950 after a
    // loss.
    playerMoney -= currentBet;
    isPlaying = true;
    if (engine::Slider* slider = betSlider.Get()) slider->gameObject()->SetActive(false);
    Show(textSelectingBet, false);
    Show(textPlaceYourBet, false);
    SetText(primaryLabel, "HIT");
    Show(secondaryButton, true);
    SetText(textBet, "Bet: " + Dollars(currentBet));
    // Hidden during the hand, since a balance reset after the stake was taken would wipe out that
    // deduction.
    Show(resetBalanceButton, false);
    playingDeck = Deck(cardPictures, 2);
    // Cleared before the draws, as they may settle the hand and playerEndTurn refuses to run once
    // an ending is set.
    lastEnding_.reset();
    playerDrawCard();
    playerDrawCard();
    dealerDrawCard();
    dealerDrawCard();
    // Must follow the draws: dealerDrawCard writes the full total to the label, and this hides the
    // first card's share again.
    updateDealerPoints(true);
    // Two cards can bust the player only with two aces, which count 2 (never past 21).
    if (playerPoints == 21 && isPlaying) playerBlackjack();
}

void BlackJeckManager::ShowCard(const std::vector<engine::Ref<engine::RectTransform>>& places, std::size_t pointer,
                                const std::string& picture) {
    if (places.empty()) return;
    // A hand longer than the places stacks its last cards on the last place.
    engine::RectTransform* place = places[std::min(pointer, places.size() - 1)].Get();
    const engine::Template* tmpl = engine::Resources::Load(CardTemplateFolder + picture);
    if (!place || !tmpl) {
        engine::Log::Error("Card picture not found: " + picture);
        return;
    }
    engine::GameObject* card = engine::Instantiate(tmpl, place);
    // The name identifies the card later: revealDealersDownFacingCard searches for it and
    // ShownCards returns it.
    if (card) card->name = picture;
}

void BlackJeckManager::playerDrawCard() {
    const auto card = playingDeck.DrawRandomCard();
    if (!card) return;
    playerCards.push_back(*card);
    ShowCard(playerCardPosition, playerCardPointer++, card->picture());
    updatePlayerPoints();
    // Only a bust ends the hand here. A 21 reached by hitting waits for the player to stand.
    if (playerPoints > 21) dealerWin(true);
}

void BlackJeckManager::dealerDrawCard() {
    const auto card = playingDeck.DrawRandomCard();
    if (!card) return;
    dealerCards.push_back(*card);
    // Only the picture is hidden; the real card is already in dealerCards and counts in
    // actualDealerPoints.
    ShowCard(dealerCardPosition, dealerCardPointer, dealerCardPointer == 0 ? faceDownPicture : card->picture());
    ++dealerCardPointer;
    updateDealerPoints(false);
}

void BlackJeckManager::updatePlayerPoints() {
    playerPoints = blackjack::CountPoints(playerCards);
    SetText(textPlayerPoints, std::to_string(playerPoints));
}

void BlackJeckManager::updateDealerPoints(bool hideFirstCard) {
    actualDealerPoints = blackjack::CountPoints(dealerCards);
    // With a ten and a seven dealt, the label shows 7 while actualDealerPoints is 17.
    displayDealerPoints = hideFirstCard && dealerCards.size() > 1 ? dealerCards[1].Point() : actualDealerPoints;
    SetText(textDealerPoints, std::to_string(displayDealerPoints));
}

// Swaps the face-down picture for the real first card. The children are copied before the loop
// because DestroyImmediate changes the list being walked, and the name test spares other cards
// stacked on the same place.
void BlackJeckManager::revealDealersDownFacingCard() {
    if (dealerCards.empty() || dealerCardPosition.empty()) return;
    if (engine::RectTransform* place = dealerCardPosition.front().Get())
        for (engine::Transform* child : std::vector<engine::Transform*>(place->children()))
            if (child->gameObject()->name == faceDownPicture)
                engine::World::Current()->DestroyImmediate(child->gameObject());
    ShowCard(dealerCardPosition, 0, dealerCards.front().picture());
}

void BlackJeckManager::playerEndTurn() {
    if (!isPlaying || lastEnding_) return;
    revealDealersDownFacingCard();
    // dealerDrawCard updates actualDealerPoints, which moves the loop on. Against a player's 18, a
    // dealer at 12 who draws a five stops at 17 and loses.
    while (blackjack::DealerDraws(actualDealerPoints, playerPoints)) {
        const std::size_t before = dealerCards.size();
        dealerDrawCard();
        // Without a new card the points stay the same and the loop would not end.
        if (dealerCards.size() == before) break;  // no cards left
    }
    // Needed when the dealer drew nothing, because the label still leaves out the first card.
    updateDealerPoints(false);
    // The bust test comes first, or a dealer's 22 would beat a player's 18 in the comparison
    // below.
    if (actualDealerPoints > 21) playerWin(true);
    else if (playerPoints < actualDealerPoints) dealerWin(false);
    else if (playerPoints == actualDealerPoints) gameDraw();
    else playerWin(false);
}

void BlackJeckManager::playerBlackjack() { Settle(blackjack::Ending::Blackjack); }
void BlackJeckManager::playerWin(bool winByBust) {
    Settle(winByBust ? blackjack::Ending::PlayerWinsDealerBusted : blackjack::Ending::PlayerWins);
}
void BlackJeckManager::dealerWin(bool winByBust) {
    Settle(winByBust ? blackjack::Ending::DealerWinsPlayerBusted : blackjack::Ending::DealerWins);
}
void BlackJeckManager::gameDraw() { Settle(blackjack::Ending::Draw); }

// The shared end of a hand. isPlaying stays true until resetGame, so it is lastEnding_ that marks
// the hand as over.
void BlackJeckManager::Settle(blackjack::Ending ending) {
    lastEnding_ = ending;
    SetText(textWinner, blackjack::WinnerText(ending));
    playerMoney += blackjack::Returned(ending, currentBet);
    endGame();
}

void BlackJeckManager::endGame() {
    engine::Log::Error("Game End....");
    Show(primaryButton, false);
    Show(secondaryButton, false);
    if (engine::Slider* slider = betSlider.Get()) slider->gameObject()->SetActive(false);
    SetText(textPlaceYourBet, "");
    SetText(textSelectingBet, "");
    Show(resetButton, true);
}

void BlackJeckManager::clearCards() {
    for (const auto* side : {&playerCardPosition, &dealerCardPosition})
        for (const auto& ref : *side)
            if (engine::RectTransform* place = ref.Get())
                for (engine::Transform* child : std::vector<engine::Transform*>(place->children()))
                    engine::World::Current()->DestroyImmediate(child->gameObject());
}

// Names come place by place, and a place holding stacked cards gives several. Objects already
// being destroyed are skipped.
std::vector<std::string> BlackJeckManager::ShownCards(bool dealer) const {
    std::vector<std::string> out;
    for (const auto& ref : dealer ? dealerCardPosition : playerCardPosition)
        if (engine::RectTransform* place = ref.Get())
            for (engine::Transform* child : place->children())
                if (!child->gameObject()->IsDestroying()) out.push_back(child->gameObject()->name);
    return out;
}

}  // namespace game
