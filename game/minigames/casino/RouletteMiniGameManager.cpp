/*
 * Takes bets, runs the turn and settles it. A stake leaves the wallet as soon as a chip is placed,
 * and the bet waits as text in previousBetsPlaced until it is cancelled, refunded or settled by
 * BallStopped. "done" starts the fade, whose covered moment calls FadeDone; there isRolling
 * decides whether the spinner is put in or taken away. betCoins and betsThisTurn_ cover only bets
 * made since the last Reset, while previousBetsPlaced can also hold bets confirmed earlier. The
 * highlight methods at the end work apart from the money and follow the chip being dragged.
 */
#include "game/minigames/casino/RouletteMiniGameManager.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Toast.h"
#include "game/activities/ActivityMenuSystem.h"
#include "game/analytics/GAManager.h"
#include "game/core/Reach.h"
#include "game/minigames/casino/CasinoFade.h"
#include "game/minigames/casino/CasinoPictures.h"
#include "game/minigames/casino/ChipCollisionDetection.h"
#include "game/minigames/casino/RouletteRules.h"
#include "game/minigames/casino/RouletteSpinnerPanel.h"
#include "game/stats/PlayerStatsManager.h"

namespace game {
namespace {
constexpr const char* kNoBet = "You Have'nt Placed Any Bet";

PlayerStatsManager* Stats() { return Reach(PlayerStatsManager::Instance); }

void GiveCoins(std::int32_t amount) {
    if (amount == 0) return;
    if (PlayerStatsManager* stats = Stats()) stats->IncreaseDecreaseCoins(amount);
}

glm::vec2 AnchoredOf(engine::GameObject* go) {
    auto* rt = engine::RectTransform::Of(go);
    return rt ? rt->anchoredPosition : glm::vec2(0);
}

void SetText(const engine::Ref<engine::Text>& text, std::int32_t value) {
    if (engine::Text* t = text.Get()) t->text = std::to_string(value);
}
}  // namespace

void RouletteMiniGameManager::Start() {
    MiniActivity::Start();
    previousBetsPlaced.clear();
    chipsOnBoard.clear();
    betsThisTurn_ = 0;
    walletCoins = Stats() ? Stats()->coins() : 0;
    betCoins = 0;
    if (engine::Text* t = previousBetText.Get()) t->text = "0";
    if (!selectedChipSprite) selectedChipSprite = casino::CasinoPicture("chips/" + std::to_string(selectedChip));
    if (auto* fade = fadeObject.Get() ? fadeObject->GetComponent<CasinoFade>() : nullptr) {
        // The callback holds a Ref instead of `this`, so a fade that outlives the board calls
        // nothing.
        engine::Ref<RouletteMiniGameManager> self(this);
        fade->onCovered = [self] {
            if (RouletteMiniGameManager* m = self.Get()) m->FadeDone();
        };
    }
    MarkChosenChip();
    UpdateUI();
}

void RouletteMiniGameManager::OnDestroy() {
    if (RouletteSpinnerPanel* panel = spinnerPanel.Get()) engine::World::Current()->Destroy(panel->gameObject());
}

std::int32_t RouletteMiniGameManager::rewardMultiplier() const {
    return completionData ? completionData->rewardMultiplier : 1;
}

// Adds up the stakes written in the waiting bets, confirmed ones included, which betCoins no
// longer counts after Reset. With 10 and 50 confirmed and then 5 added after "spinnerBack", this
// gives 65 while betCoins is 5. A text that does not parse adds nothing.
std::int32_t RouletteMiniGameManager::PendingStakes() const {
    std::int32_t total = 0;
    for (const std::string& text : previousBetsPlaced)
        if (const auto bet = roulette::ParseBet(text)) total += bet->stake;
    return total;
}

// Reads the wallet afresh, since coins can change outside the board, and lets the last coin be
// staked: 50 coins cover a chip of 50, 49 do not. Without player stats the wallet counts as 0.
bool RouletteMiniGameManager::Affordable() {
    walletCoins = Stats() ? Stats()->coins() : 0;
    return walletCoins - selectedChip >= 0;
}

void RouletteMiniGameManager::UpdateUI() {
    walletCoins = Stats() ? Stats()->coins() : 0;
    SetText(walletText, walletCoins);
    SetText(betText, betCoins);
}

void RouletteMiniGameManager::Toast(const std::string& text) { engine::Toast::Instance().Show(text, 1.5f); }

void RouletteMiniGameManager::MarkChosenChip() {
    for (std::size_t i = 0; i < chipRings.size() && i < chipsValue.size(); ++i)
        if (engine::GameObject* ring = chipRings[i].Get()) ring->SetActive(chipsValue[i] == selectedChip);
}

void RouletteMiniGameManager::OnChipsPointerDown(engine::GameObject* button) {
    if (!button) return;
    engine::Transform* t = button->transform();
    if (!t->children().empty())
        if (auto* picture = t->children().front()->gameObject()->GetComponent<engine::Image>())
            selectedChipSprite = picture->sprite;
    // Sent before the name is checked and before the choice changes, so a listener must not read
    // selectedChip here; RouletteControls only sets a flag and looks at the choice in its Update.
    onChipPointerDown.Invoke();
    int index = -1;
    const std::string& name = button->name;
    // The button's name is its index into chipsValue and has to be a number from end to end: "3"
    // passes, while "3a" stops at the letter and is refused, as are an empty name and an index
    // outside the table.
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), index);
    if (name.empty() || ec != std::errc() || end != name.data() + name.size() || index < 0 ||
        index >= static_cast<int>(chipsValue.size()))
        return;
    const std::int32_t value = chipsValue[static_cast<std::size_t>(index)];
    engine::Log::Info("Chips Button Pressed: " + std::to_string(value));
    walletCoins = Stats() ? Stats()->coins() : 0;
    if (walletCoins - value >= 0) selectedChip = value;
    // The hand shows the chip that is really chosen (a chip beyond the wallet keeps the old one).
    selectedChipSprite = casino::CasinoPicture("chips/" + std::to_string(selectedChip));
    MarkChosenChip();
}

void RouletteMiniGameManager::OnChipPointerUp() { onChipPointerUp.Invoke(); }

// Books one chip on `target`, a cell, a comma-joined list of cells or an area. It does not check
// the wallet, so callers ask Affordable first. They then add the chip's picture, which keeps the
// newest bet and the newest picture at the backs of their lists, where "cancel" takes them from.
void RouletteMiniGameManager::TakeStake(const std::string& target) {
    previousBetsPlaced.push_back(roulette::BetText({target, selectedChip}));
    ++betsThisTurn_;
    GiveCoins(-selectedChip);
    betCoins += selectedChip;
    UpdateUI();
}

engine::GameObject* RouletteMiniGameManager::MakeChipPicture(engine::RectTransform* parent, glm::vec2 centre) {
    if (!parent) return nullptr;
    engine::GameObject* go = engine::CreateUiObject(*engine::World::Current(), "Chip", parent);
    auto* rt = engine::RectTransform::Of(go);
    // The same anchor and pivot as the board's cells and areas, whose layers fill the board as the
    // chip layers do, so a target's anchored position can be used unchanged as `centre`.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0.5f, 0.5f};
    rt->anchoredPosition = centre;
    rt->sizeDelta = {chipSize, chipSize};
    rt->SetLocalScale({1, 1, 1});
    auto* img = go->AddComponent<engine::Image>();
    img->sprite = selectedChipSprite;
    img->preserveAspect = true;
    // Lets taps through to the cell below, so another chip can be put on the same spot.
    img->raycastTarget = false;
    chipsOnBoard.push_back(go);
    return go;
}

// Makes one bet from everything the chip touched. The first object not tagged as a number is taken
// as an area and wins over any cells already gathered; otherwise all the cells share a single
// stake. A chip over 17 and 20 bets on "17,20", and its picture goes to the mean of their centres:
// x 391 and 449 give 420, the line between them. If nothing was touched, no coins are taken.
void RouletteMiniGameManager::PlaceChipOnBoard(const std::vector<engine::GameObject*>& objects) {
    if (!Affordable()) return;
    std::string cells;
    glm::vec2 sum(0);
    int count = 0;
    engine::GameObject* area = nullptr;
    for (engine::GameObject* go : objects) {
        if (!go) continue;
        if (go->tag != ChipCollisionDetection::NumberTag) {
            area = go;
            break;
        }
        cells += (count ? "," : "") + go->name;
        sum += AnchoredOf(go);
        ++count;
    }
    if (area) {
        TakeStake(area->name);
        MakeChipPicture(chipsOnAreas.Get(), AnchoredOf(area));
    } else if (count > 0) {
        TakeStake(cells);
        MakeChipPicture(chipsOnNumbers.Get(), sum / static_cast<float>(count));
    }
}

void RouletteMiniGameManager::OnSelectionsClicked(engine::GameObject* area) {
    if (!area) return;
    if (Affordable()) {
        engine::Log::Info("Selection Clicked: " + area->name);
        TakeStake(area->name);
        MakeChipPicture(chipsOnAreas.Get(), AnchoredOf(area));
    }
}

void RouletteMiniGameManager::OnNumberClicked(engine::GameObject* cell) {
    if (!cell) return;
    engine::Log::Info("Number Clicked: " + cell->name);
    if (!Affordable()) return;
    TakeStake(cell->name);
    const auto pocket = roulette::PocketOfCell(cell->name);
    engine::GameObject* image = cell;
    // Pockets 1 to 36 sit at index pocket - 1 in numberImages; the two zeros have no entry there,
    // so their chip goes on the clicked cell itself.
    if (pocket && *pocket >= 1 && *pocket <= 36 && static_cast<std::size_t>(*pocket) <= numberImages.size())
        if (engine::Image* img = numberImages[static_cast<std::size_t>(*pocket - 1)].Get()) image = img->gameObject();
    MakeChipPicture(chipsOnNumbers.Get(), AnchoredOf(image));
}

void RouletteMiniGameManager::OnButtonClicked(const std::string& text) {
    engine::Log::Info("Button Clicked: " + text);
    if (text == "cancel") {
        if (!previousBetsPlaced.empty()) {
            // The stake is known only from the bet's text, so it is parsed before the entry is
            // removed.
            const auto bet = roulette::ParseBet(previousBetsPlaced.back());
            previousBetsPlaced.pop_back();
            const std::int32_t stake = bet ? bet->stake : 0;
            GiveCoins(stake);
            // A bet confirmed before the spinner's "back" has no stake in betCoins any more.
            if (betsThisTurn_ > 0) {
                --betsThisTurn_;
                betCoins -= stake;
            }
            UpdateUI();
        }
        if (chipsOnBoard.empty()) {
            Toast(kNoBet);
        } else {
            if (engine::GameObject* chip = chipsOnBoard.back().Get()) engine::World::Current()->Destroy(chip);
            chipsOnBoard.pop_back();
            Toast("You just cancelled your last bet");
        }
    } else if (text == "discard") {
        // The refund has to come before the clear, because PendingStakes reads the list being
        // emptied.
        GiveCoins(PendingStakes());
        previousBetsPlaced.clear();
        betsThisTurn_ = 0;
        betCoins = 0;
        UpdateUI();
        for (const auto& ref : chipsOnBoard)
            if (engine::GameObject* chip = ref.Get()) engine::World::Current()->Destroy(chip);
        chipsOnBoard.clear();
        Toast("Your bet is reverted");
    } else if (text == "done") {
        // Counts only coins staked since the last Reset; bets confirmed earlier do not start a
        // spin by themselves.
        if (betCoins <= 0) {
            Toast(kNoBet);
        } else {
            Startfading();
            isRolling = true;
        }
    } else if (text == "close") {
        // Every stake still waiting for a spin goes back, confirmed ones included.
        GiveCoins(PendingStakes());
        previousBetsPlaced.clear();
        betsThisTurn_ = 0;
        betCoins = 0;
        UpdateUI();
        if (ActivityMenuSystem* host = menuSystem.Get()) host->Previous();
    } else if (text == "closeResults") {
        previousBetsPlaced.clear();
        betsThisTurn_ = 0;
        Startfading();
        isRolling = false;
    } else if (text == "spinnerBack") {
        // The waiting bets are left alone, so their stakes can still be settled by a later spin or
        // refunded by "cancel", "discard" or "close".
        if (engine::GameObject* panel = betPlacementPanel.Get()) panel->SetActive(true);
        isRolling = false;
        Startfading();
    }
}

void RouletteMiniGameManager::Startfading() {
    engine::GameObject* fade = fadeObject.Get();
    if (!fade) {
        FadeDone();  // without a fade the swap happens at once
        return;
    }
    // Switching off first makes the activation a real change even if the fade is still on from an
    // earlier run.
    fade->SetActive(false);
    fade->SetActive(true);
}

// Swaps the two views while the screen is covered. With isRolling false it removes the spinner and
// shows the betting panel. With it true it creates the spinner, and if that fails it returns
// before Reset, so the bets, their chips and betCoins stay as they were.
void RouletteMiniGameManager::FadeDone() {
    engine::Log::Info("Fade Done");
    if (!isRolling) {
        if (RouletteSpinnerPanel* panel = spinnerPanel.Get()) engine::World::Current()->Destroy(panel->gameObject());
        spinnerPanel = nullptr;
        if (engine::GameObject* panel = betPlacementPanel.Get()) panel->SetActive(true);
        return;
    }
    const engine::Template* tmpl = engine::Resources::Load(spinnerPanelTemplate);
    engine::Transform* parent = spinnerParent.Get();
    engine::GameObject* made = tmpl ? engine::Instantiate(tmpl, parent) : nullptr;
    auto* panel = made ? made->GetComponent<RouletteSpinnerPanel>() : nullptr;
    if (!panel) {
        engine::Log::Error("Roulette spinner not found: " + spinnerPanelTemplate);
        if (made) engine::World::Current()->Destroy(made);
        isRolling = false;
        return;
    }
    if (auto* rt = engine::RectTransform::Of(made)) {
        rt->Stretch();
        rt->SetLocalScale({1, 1, 1});
    }
    // Places the spinner just after the table; the win effect and the fade are later siblings and
    // still draw over it.
    made->transform()->SetSiblingIndex(1);
    panel->manager = this;
    spinnerPanel = panel;
    // Has to come before Reset, which sets betCoins to 0.
    panel->BetPlaced(betCoins);
    if (engine::GameObject* bets = betPlacementPanel.Get()) bets->SetActive(false);
    Reset();
}

// Clears the table's chips and this turn's counters once the spinner has the stake.
// previousBetsPlaced is kept on purpose, because BallStopped still has to settle those bets. The
// last stake is shown before betCoins is zeroed.
void RouletteMiniGameManager::Reset() {
    for (const auto& ref : chipsOnBoard)
        if (engine::GameObject* chip = ref.Get()) engine::World::Current()->Destroy(chip);
    chipsOnBoard.clear();
    SetText(previousBetText, betCoins);
    betCoins = 0;
    betsThisTurn_ = 0;
    UpdateUI();
}

// Settles every waiting bet against the pocket. Moving the bets to lastBets_, newest first,
// empties the waiting list, so a later "close" cannot refund stakes already played. The stakes
// left the wallet in TakeStake, so only the payout is added here.
void RouletteMiniGameManager::BallStopped(int number) {
    std::int32_t winnings = 0;
    lastBets_.clear();
    while (!previousBetsPlaced.empty()) {
        lastBets_.push_back(previousBetsPlaced.back());
        previousBetsPlaced.pop_back();
    }
    betsThisTurn_ = 0;
    winnings = roulette::Winnings(lastBets_, number);
    const std::int32_t payout = roulette::Payout(winnings, rewardMultiplier());
    lastPocket_ = number;
    lastPayout_ = payout;
    if (RouletteSpinnerPanel* panel = spinnerPanel.Get()) panel->SetWin(payout);
    // Also hides the effect again when a later spin wins nothing.
    if (engine::GameObject* effect = winEffect.Get()) effect->SetActive(winnings > 0);
    if (GAManager* ga = Reach(GAManager::Instance))
        ga->LogResourceEvent(false, GAManager::CurrencyType::Coins, static_cast<float>(payout),
                             GAManager::ItemType::Activity, "Roulette");
    if (PlayerStatsManager* stats = Stats()) stats->IncreaseDecreaseCoins(payout);
    betCoins = 0;
    UpdateUI();
}

void RouletteMiniGameManager::ResetNumberHighlights() {
    for (const auto& ref : numberHighlights)
        if (BoardHighlight* h = ref.Get()) h->SetOn(false);
}

// Redraws all the number lights from highlightedNumbers, unless the chip is over an area, whose
// lights take precedence.
void RouletteMiniGameManager::RefreshNumberHighlight() {
    if (!selectionQueue.empty()) return;  // an area's highlight wins
    ResetNumberHighlights();
    for (int n : highlightedNumbers)
        if (n >= 1 && static_cast<std::size_t>(n) <= numberHighlights.size())
            if (BoardHighlight* h = numberHighlights[static_cast<std::size_t>(n - 1)].Get()) h->SetOn(true);
}

void RouletteMiniGameManager::NumberTriggerEnter(const std::string& name) {
    if (name == "0" || name == "00" || name.empty()) return;
    // Area names such as "red" or "col_1" start with a lower-case letter, and number cells with a
    // digit. The zeros were turned away above because only 1 to 36 have highlights.
    if (name[0] >= 'a' && name[0] <= 'z') return;
    if (const auto n = roulette::PocketOfCell(name)) highlightedNumbers.push_back(*n);
    RefreshNumberHighlight();
}

void RouletteMiniGameManager::NumberTriggerExit(const std::string& name) {
    if (name == "0" || name == "00" || name.empty()) return;
    if (name[0] >= 'a' && name[0] <= 'z') return;
    if (const auto n = roulette::PocketOfCell(name)) {
        // Removes a single entry, so a number entered twice stays lit until it has been left
        // twice.
        auto at = std::find(highlightedNumbers.begin(), highlightedNumbers.end(), *n);
        if (at != highlightedNumbers.end()) highlightedNumbers.erase(at);
    }
    RefreshNumberHighlight();
}

// The newest area goes to the front and is the one lit. Enter "red" and then "odd", and "odd" is
// lit; leaving "odd" brings "red" back, while leaving "red" first keeps "odd" lit.
void RouletteMiniGameManager::SelectionObjectTriggerEnter(const std::string& name) {
    selectionQueue.push_front(name);
    HighlightArea(selectionQueue.front());
}

void RouletteMiniGameManager::SelectionObjectTriggerExit(const std::string& name) {
    auto at = std::find(selectionQueue.begin(), selectionQueue.end(), name);
    if (at != selectionQueue.end()) selectionQueue.erase(at);
    if (selectionQueue.empty()) {
        // Back to the numbers under the chip, if any.
        RefreshNumberHighlight();
        return;
    }
    HighlightArea(selectionQueue.front());
}

// Lights one area's numbers after putting all others out. Row names are resolved through RowsOf,
// since the board gives them no entry in areaHighlights; each row r must be 1 to 12, and row 3
// lights 7, 8 and 9. An area name without a group leaves every number dark.
void RouletteMiniGameManager::HighlightArea(const std::string& name) {
    ResetNumberHighlights();
    auto on = [](const std::vector<engine::Ref<BoardHighlight>>& group) {
        for (const auto& ref : group)
            if (BoardHighlight* h = ref.Get()) h->SetOn(true);
    };
    if (name.find("row") != std::string::npos) {
        for (int r : roulette::RowsOf(name)) on(rowHighlights[static_cast<std::size_t>(r - 1)]);
        return;
    }
    const auto group = areaHighlights.find(name);
    if (group != areaHighlights.end()) on(group->second);
}

}  // namespace game
