/*
 * Turns the open casino table into JSON for automation. The registered provider runs
 * CasinoStateJson on the current world and stores the result under "casino". That function starts
 * from shared keys set to null, notes whether the casino menu exists and which screen it shows,
 * then lets the Fill function of the first table manager it finds overwrite the shared keys and
 * add a section of its own. The tables are only read, through const references, and null stands
 * for a value that does not exist yet.
 */
#include "game/minigames/casino/CasinoAutomation.h"

#include "engine/automation/AutomationHooks.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/activities/ActivityMenuSystem.h"
#include "game/minigames/casino/BlackJeckManager.h"
#include "game/minigames/casino/CasinoSvg.h"
#include "game/minigames/casino/RouletteBall.h"
#include "game/minigames/casino/RouletteControls.h"
#include "game/minigames/casino/RouletteMiniGameManager.h"
#include "game/minigames/casino/RouletteRules.h"
#include "game/minigames/casino/RouletteSpinnerPanel.h"
#include "game/minigames/casino/RouletteWheel.h"
#include "game/minigames/casino/SlotsMiniGameManager.h"

namespace game {
namespace {
using nlohmann::json;

// A number outside the symbol list gives null instead of reading past its end.
json SymbolName(int symbol) {
    const auto& names = casino::SymbolNames();
    if (symbol < 0 || static_cast<std::size_t>(symbol) >= names.size()) return nullptr;
    return names[static_cast<std::size_t>(symbol)];
}

// A negative pocket means there is no result yet; 0 is a real pocket and gets its name.
json Pocket(int pocket) { return pocket < 0 ? json(nullptr) : json(roulette::CellName(pocket)); }

void FillSlots(const SlotsMiniGameManager& slots, json& out) {
    out["game"] = "Slots";
    out["stake"] = slots.currentBetCoins;
    // Before the first pull there is no draw to report, so outcome and roll stay null rather than
    // showing the default contents of lastDraw.
    out["outcome"] = slots.pulls() > 0 ? json(WinTypeName(slots.lastDraw().type)) : json(nullptr);
    out["multiplier"] = slots.rewardMultiplier();
    json reels = json::array(), drawn = json::array();
    const auto shown = slots.ShownSymbols();
    for (int i = 0; i < 3; ++i) {
        reels.push_back(SymbolName(shown[static_cast<std::size_t>(i)]));
        // The draw is reported during a spin as well as after a pull, separately from the symbols
        // the reels show.
        drawn.push_back(slots.pulls() > 0 || slots.isSpinning
                            ? SymbolName(slots.lastDraw().symbols[static_cast<std::size_t>(i)])
                            : json(nullptr));
    }
    out["slots"] = {{"reels", reels},
                    {"drawn", drawn},
                    {"spinning", slots.isSpinning},
                    {"pulls", slots.pulls()},
                    {"lastStake", slots.lastStake()},
                    {"lastWin", slots.lastWin()},
                    {"roll", slots.pulls() > 0 ? json(slots.lastDraw().roll) : json(nullptr)}};
}

void FillRoulette(const RouletteMiniGameManager& board, json& out) {
    out["game"] = "Roulette";
    out["stake"] = board.betCoins;
    // Here the outcome is the amount paid. A losing spin can therefore be told from no spin at
    // all: the first gives a number, the second null.
    out["outcome"] = board.lastPocket() < 0 ? json(nullptr) : json(board.lastPayout());
    out["pocket"] = Pocket(board.lastPocket());
    out["multiplier"] = board.rewardMultiplier();
    json r;
    r["wallet"] = board.walletCoins;
    r["selectedChip"] = board.selectedChip;
    r["bets"] = board.previousBetsPlaced;
    r["pendingStakes"] = board.PendingStakes();
    r["chipsOnBoard"] = board.chipsOnBoard.size();
    r["lastBets"] = board.lastBets();
    r["lastPayout"] = board.lastPayout();
    r["rolling"] = board.isRolling;
    // How far below a cell's middle to let go of a dragged chip so that it lies centred on it.
    const auto* rt = engine::RectTransform::Of(board.gameObject());
    // The lift is multiplied by the canvas scale to match the screen: a lift of 40 at a factor of
    // 1.5 would become 60. Without a RectTransform the factor is 1.
    r["chipLift"] = RouletteControls::lift * (rt ? rt->scaleFactor() : 1.0f);
    // Stays null when the board has no spinner panel. With a panel but no ball or wheel, the flags
    // read false and the speed 0.
    json spinner = nullptr;
    if (const RouletteSpinnerPanel* panel = board.spinnerPanel.Get()) {
        spinner = json::object();
        spinner["spun"] = panel->spun();
        spinner["pocket"] = Pocket(panel->pocket());
        const ball* b = panel->ballBody.Get();
        spinner["ballMoving"] = b && b->isMoving;
        spinner["ballStopped"] = b && b->hasStopped();
        spinner["ballSpeed"] = b ? b->speed : 0.0f;
        const wheel* w = panel->wheelBody.Get();
        // The flag alone is not enough: once time reaches rotationTime the wheel counts as stopped
        // even if isSpinning is still set.
        spinner["wheelSpinning"] = w && w->isSpinning && w->time < w->rotationTime;
    }
    r["spinner"] = spinner;
    out["roulette"] = r;
}

json Hand(const std::vector<Card>& cards) {
    json names = json::array();
    for (const Card& c : cards) names.push_back(c.picture());
    return names;
}

void FillBlackjack(const BlackJeckManager& table, json& out) {
    out["game"] = "Blackjack";
    out["stake"] = table.currentBet;
    out["money"] = table.playerMoney;
    out["outcome"] = table.lastEnding() ? json(blackjack::EndingName(*table.lastEnding())) : json(nullptr);
    // The hands list picture names in the order the table holds them. The dealer has two totals,
    // the one on display and the actual one, so a tool must choose which it means.
    out["hands"] = {{"player", Hand(table.playerCards)},
                    {"dealer", Hand(table.dealerCards)},
                    {"playerShown", table.ShownCards(false)},
                    {"dealerShown", table.ShownCards(true)},
                    {"playerPoints", table.playerPoints},
                    {"dealerPoints", table.displayDealerPoints},
                    {"dealerActualPoints", table.actualDealerPoints},
                    {"playing", table.isPlaying}};
    out["blackjack"] = {{"winner", table.textWinner.Get() ? json(table.textWinner->text) : json(nullptr)},
                        {"deck", table.playingDeck.count()}};
}
}  // namespace

// The six shared keys are present whatever is open, so a reader can look them up without testing
// for them first.
json CasinoStateJson(const engine::World& world) {
    json out = {{"game", nullptr},   {"stake", nullptr}, {"outcome", nullptr},
                {"pocket", nullptr}, {"hands", nullptr}, {"money", nullptr}};
    bool open = false;
    for (const ActivityMenuSystem* host : world.FindObjectsOfType<ActivityMenuSystem>())
        if (host->gameObject()->name == "Casino") {
            open = true;
            out["screen"] = host->currentMenu ? json(host->currentMenu->Name) : json(nullptr);
        }
    out["open"] = open;
    // The first manager found decides, in this order, and the others are not reported. "Lobby"
    // needs the casino menu to exist with no table in the world; with neither, game stays null.
    if (const auto* slots = world.FindObjectOfType<SlotsMiniGameManager>()) FillSlots(*slots, out);
    else if (const auto* board = world.FindObjectOfType<RouletteMiniGameManager>()) FillRoulette(*board, out);
    else if (const auto* table = world.FindObjectOfType<BlackJeckManager>()) FillBlackjack(*table, out);
    else if (open) out["game"] = "Lobby";
    return out;
}

void RegisterCasinoAutomation() {
    // The world is looked up at each call and not captured, so the provider may outlive a world.
    // With no current world the "casino" key is not written.
    engine::AutomationHooks::AddStateProvider("casino", [](json& state) {
        if (engine::World* world = engine::World::Current()) state["casino"] = CasinoStateJson(*world);
    });
}

}  // namespace game
