/*
 * Runs a slot machine from button presses to payout. Presses move coins between the balance and
 * currentBetCoins, and a roll starts a coroutine that draws the outcome, works out where each reel
 * must stop and moves the strips once per frame. When the last reel stops, Settle uses up the
 * stake, fills the completion record and tells the host, and only then do the panels and texts
 * follow. isSpinning ties it together: it keeps the loop running and locks the stake meanwhile.
 */
#include "game/minigames/casino/SlotsMiniGameManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "game/activities/ActivityMenuSystem.h"
#include "game/audio/SoundManager.h"
#include "game/core/Reach.h"
#include "game/stats/PlayerStatsManager.h"

namespace game {
namespace {
// Without a stats manager the balance reads as 0, so a bet button with a positive value is refused
// and "add" shows the panel instead of staking a coin.
std::int32_t Balance() {
    PlayerStatsManager* stats = Reach(PlayerStatsManager::Instance);
    return stats ? stats->coins() : 0;
}

void StopLoop() {
    if (SoundManager* sound = Reach(SoundManager::Instance)) sound->StopLoopingSound();
}

// The whole name has to be a number: "1" gives 1, while "1a" stops early and gives nothing. "-1"
// does parse, so the caller checks the range itself.
std::optional<int> IndexOf(const std::string& name) {
    int value = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), value);
    if (name.empty() || ec != std::errc() || end != name.data() + name.size()) return std::nullopt;
    return value;
}
}  // namespace

void SlotsMiniGameManager::Start() {
    MiniActivity::Start();
    isSpinningSlot.assign(3, false);
    ShowPanel(resultPanel, false);
    ShowPanel(notEnoughCoinsPanel, false);
    // Stops at the shorter of the two lists, so a button without a value keeps its own label. A
    // button's place here should match the number it has as its name, because OnButtonPressed
    // finds the value by name.
    for (std::size_t i = 0; i < betButtons.size() && i < betButtonValues.size(); ++i)
        if (engine::Button* b = betButtons[i].Get())
            if (auto* label = b->GetComponentInChildren<engine::Text>())
                label->text = std::to_string(betButtonValues[i]);
    // Zero moves no coins; it only writes the opening stake and balance into the texts.
    SetBetCoinsData(0);
    // These are copies, and the position lookups read only them, so a change to the public lists
    // after Start does not reach the reels.
    reels_ = {slots1Indeces, slots2Indeces, slots3Indeces};
    if (engine::GameObject* badge = multiplierBadge.Get()) badge->SetActive(rewardMultiplier() > 1);
}

void SlotsMiniGameManager::OnDestroy() {
    // A pull cut short by leaving must not keep the machine's loop playing over the house.
    if (isSpinning) StopLoop();
}

std::int32_t SlotsMiniGameManager::rewardMultiplier() const {
    return completionData ? completionData->rewardMultiplier : 1;
}

void SlotsMiniGameManager::ShowPanel(const engine::Ref<engine::GameObject>& panel, bool show) {
    if (engine::GameObject* go = panel.Get()) go->SetActive(show);
}

// Moves coins from the balance to the stake, or back when negative: with 120 in the balance, 50
// leaves 70 and raises the stake by 50. Both sides change in this one place so that they stay in
// step. It checks no limits; callers test the balance or the stake beforehand.
void SlotsMiniGameManager::SetBetCoinsData(std::int32_t coins) {
    if (coins != 0)
        if (PlayerStatsManager* stats = Reach(PlayerStatsManager::Instance)) stats->IncreaseDecreaseCoins(-coins);
    currentBetCoins += coins;
    if (engine::Text* t = betText.Get()) t->text = std::to_string(currentBetCoins);
    SetWalletCoinsText();
}

void SlotsMiniGameManager::SetWalletCoinsText() {
    if (engine::Text* t = walletText.Get()) t->text = std::to_string(Balance());
}

void SlotsMiniGameManager::UpdateUI() { SetBetCoinsData(0); }

// Changes only what the player can click. The press handlers test isSpinning themselves, so a call
// from elsewhere during a spin cannot alter the stake either.
void SlotsMiniGameManager::EnableOrDisableButtons(bool flag) {
    for (const auto& ref : betButtons)
        if (engine::Button* b = ref.Get()) b->interactable = flag;
    for (const auto& ref : stakeButtons)
        if (engine::Button* b = ref.Get()) b->interactable = flag;
}

void SlotsMiniGameManager::OnButtonPressed(engine::GameObject* button) {
    PlayEffect(SoundNames::BUTTONCLICK);
    if (!button) return;
    const auto index = IndexOf(button->name);
    engine::Log::Info("Button Clicked: " + button->name);
    if (!index || *index < 0 || static_cast<std::size_t>(*index) >= betButtonValues.size()) return;
    if (isSpinning) return;  // the stake of a running pull stays as it was
    const std::int32_t value = betButtonValues[static_cast<std::size_t>(*index)];
    // Staking the exact balance is allowed: 50 from 50 leaves 0 and passes, 50 from 40 gives -10
    // and is refused.
    if (Balance() - value < 0) {
        engine::Log::Error("Not Enough Coins..");
        ShowPanel(notEnoughCoinsPanel, true);
        return;
    }
    engine::Log::Warning("Button value:" + std::to_string(value));
    SetBetCoinsData(value);
}

void SlotsMiniGameManager::OnSpecialButtonsClicked(const std::string& text) {
    PlayEffect(SoundNames::BUTTONCLICK);
    engine::Log::Info("Button clicked: " + text);
    const bool stakeChange = text == "add" || text == "subtract" || text == "max" || text == "reset";
    // Only the four stake commands are held back here; "roll" has its own isSpinning test below,
    // and "close" must work at any time.
    if (stakeChange && isSpinning) return;
    if (text == "add") {
        if (Balance() <= 0) ShowPanel(notEnoughCoinsPanel, true);
        else SetBetCoinsData(1);
    } else if (text == "subtract") {
        if (currentBetCoins <= 0) ShowPanel(notEnoughCoinsPanel, true);
        else SetBetCoinsData(-1);
    } else if (text == "max") {
        // Adds the whole remaining balance to what is already staked; with an empty balance it
        // only refreshes the texts.
        SetBetCoinsData(Balance());
    } else if (text == "reset") {
        SetBetCoinsData(-currentBetCoins);
    } else if (text == "roll") {
        if (currentBetCoins <= 0) {
            ShowPanel(noBetPlacedPanel, true);
        } else if (!isSpinning) {
            // Must be set before the coroutine starts, since its loop runs only while this is
            // true; otherwise the pull would settle without the reels moving.
            isSpinning = true;
            ShowPanel(winEffect, false);
            ShowPanel(resultPanel, false);
            if (engine::RectTransform* arm = lever.Get()) {
                // The lever swings down and springs back.
                arm->SetLocalScale({1, 1, 1});
                engine::Tween::Scale(arm, {1, -0.55f, 1}, 0.18f)
                    .SetEase(engine::Ease::QuadIn)
                    .OnComplete([ref = engine::Ref<engine::RectTransform>(arm)] {
                        // The lever is looked up again through its Ref, because it may be gone
                        // when the first tween ends.
                        if (engine::RectTransform* a = ref.Get())
                            engine::Tween::Scale(a, {1, 1, 1}, 0.35f).SetEase(engine::Ease::BackOut);
                    });
            }
            pull_ = StartRoutine(StartSpinning(currentBetCoins));
        }
    } else if (text == "close") {
        if (isSpinning) StopLoop();
        SetBetCoinsData(-currentBetCoins);
        if (ActivityMenuSystem* host = menuSystem.Get()) host->Previous();
    }
}

float SlotsMiniGameManager::ReelPosition(std::size_t reel) const {
    if (reel >= slots.size()) return 0;
    engine::RectTransform* strip = slots[reel].Get();
    return strip ? -strip->anchoredPosition.y : 0;
}

void SlotsMiniGameManager::SetReelPosition(std::size_t reel, float y) {
    if (reel >= slots.size()) return;
    if (engine::RectTransform* strip = slots[reel].Get()) strip->anchoredPosition.y = -y;
}

// Symbols stand 100 units apart, so the one at index 3 is at 300. If a symbol occurs twice the
// first place counts, and one that is not on the reel gives 0, the same as the first symbol.
float SlotsMiniGameManager::TargetPosition(std::size_t reel, int symbol) const {
    if (reel >= reels_.size()) return 0;
    const auto& list = reels_[reel];
    const auto at = std::find(list.begin(), list.end(), symbol);
    return at == list.end() ? 0.0f : 100.0f * static_cast<float>(at - list.begin());
}

// Reverses TargetPosition: with offset 0 and eight symbols, position 290 rounds to index 3. A reel
// without symbols stays at -1.
std::array<int, 3> SlotsMiniGameManager::ShownSymbols() const {
    std::array<int, 3> shown{-1, -1, -1};
    for (std::size_t reel = 0; reel < 3 && reel < reels_.size(); ++reel) {
        const auto& list = reels_[reel];
        if (list.empty()) continue;
        const int n = static_cast<int>(list.size());
        int slot = static_cast<int>(std::lround((ReelPosition(reel) - offset) / 100.0f)) % n;
        // The remainder keeps the sign in C++: position -60 rounds to -1, and adding 8 gives index
        // 7, the last symbol.
        if (slot < 0) slot += n;
        shown[reel] = list[static_cast<std::size_t>(slot)];
    }
    return shown;
}

engine::Routine SlotsMiniGameManager::StartSpinning(std::int32_t betAmount) {
    EnableOrDisableButtons(false);
    isSpinningSlot.assign(3, true);
    lastDraw_ = slots::DrawOutcome(differentItemsCount, noWinProbability, halfWinProbability);
    currentWinType = lastDraw_.type;
    // Needs the draw made just above; the reels are steered to these places and have no say in the
    // result.
    for (std::size_t reel = 0; reel < 3; ++reel) targets_[reel] = TargetPosition(reel, lastDraw_.symbols[reel]);
    PlayEffect(SoundNames::SLOTMACHINELOOP);
    time = 0;
    const float wrap = offset + static_cast<float>(differentItemsCount) * 100.0f;
    while (isSpinning) {
        co_await engine::WaitForEndOfFrame{};
        for (std::size_t reel = 0; reel < 3; ++reel) {
            if (!isSpinningSlot[reel]) continue;
            // A missing or non-positive duration counts as one second, which also avoids dividing
            // by zero. With 2 seconds, the free scrolling lasts until time passes 1.9.
            const float spin = reel < rotationTime.size() && rotationTime[reel] > 0 ? rotationTime[reel] : 1.0f;
            const float t = time / spin;
            float y = ReelPosition(reel);
            if (t <= 0.95f) {
                y -= speed * (curve ? curve(t) : 1.0f);
                if (y < offset) y += wrap;
            } else if (std::fabs(y - targets_[reel]) < 0.2f) {
                y -= speed * (curve ? curve(0.95f) : 1.0f);
            } else {
                // ShownSymbols takes offset off again, so a reel resting at target 300 plus offset
                // reads back as index 3.
                y = targets_[reel] + offset;
                isSpinningSlot[reel] = false;
            }
            SetReelPosition(reel, y);
        }
        // The last reel to stop ends the loop. There is no wait between this and Settle, so no
        // press can change the stake in between.
        if (std::none_of(isSpinningSlot.begin(), isSpinningSlot.end(), [](bool b) { return b; })) isSpinning = false;
        time += engine::Time::deltaTime();
    }
    StopLoop();
    Settle(betAmount);
    const bool won = currentWinType != WinType::Loss;
    co_await engine::WaitForSeconds(1.0f);
    if (won) {
        PlayEffect(SoundNames::PARTYPOPPER);
        PlayEffect(SoundNames::VICTORY);
    }
    ShowPanel(winEffect, won);
    ShowPanel(resultPanel, true);
    // Settle cleared the stake without touching the texts, so the bet and wallet figures catch up
    // here.
    UpdateUI();
    time = 0;
    co_await engine::WaitForSeconds(1.5f);
    EnableOrDisableButtons(true);
}

// Turns the finished pull into its result. It uses the amount handed over at the roll, not
// currentBetCoins, which it clears. Without a completion record the multiplier is 1 and the win is
// only remembered and shown.
void SlotsMiniGameManager::Settle(std::int32_t betAmount) {
    const std::int32_t multiplier = rewardMultiplier();
    const std::int32_t win = slots::WinCoins(currentWinType, betAmount, multiplier);
    lastStake_ = betAmount;
    lastWin_ = win;
    ++pulls_;
    // The stake belongs to this pull now: leaving before the texts refresh gives nothing back.
    currentBetCoins = 0;
    if (completionData) {
        completionData->isWin = currentWinType != WinType::Loss;
        completionData->winRatio = slots::WinRatio(currentWinType);
        completionData->Coins = win;
    }
    ShowPanel(congratulation, currentWinType != WinType::Loss);
    if (engine::Text* t = resultText.Get())
        t->text = currentWinType == WinType::Loss
                      ? std::string("You Lost!")
                      : "Jackpot!\nYou Won <color=#FFB700>" + std::to_string(win) + " Coins</color>";
    if (currentWinType == WinType::FullWin) PlayEffect(SoundNames::SLOTMACHINEJACKPOT);
    // Comes after the record is filled, so that the host finds this pull's win in it and not the
    // one before.
    if (ActivityMenuSystem* host = menuSystem.Get()) host->OnActivityComeleted(false);
}

}  // namespace game
