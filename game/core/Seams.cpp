/*
 * Drops the game-layer hooks and the pending scene name at world teardown, so no callback outlives
 * the objects it captured, and wraps two hooks for callers.
 */
#include "game/core/Seams.h"

#include "engine/core/ClassSlot.h"

namespace game {
namespace {
// The comma expression runs the subscription during static initialization; the bool itself carries
// nothing.
const bool registered = (engine::OnWorldTeardown([] { Seams::Clear(); }), true);
}  // namespace

void Seams::Clear() {
    updatePlayerStatsUI = nullptr;
    emptyXpBar = nullptr;
    showAdOnActivityComplete = nullptr;
    menuNext = nullptr;
    menuPrevious = nullptr;
    isPlayerBusy = nullptr;
    actionName = nullptr;
    levelTargets = nullptr;
    cleanDirt = nullptr;
    loadingSceneName.clear();
}

void UpdatePlayerStatsUI(bool isFirstTime) {
    if (Seams::updatePlayerStatsUI) Seams::updatePlayerStatsUI(isFirstTime);
}

// An empty hook reads as not busy.
bool IsPlayerBusy() { return Seams::isPlayerBusy && Seams::isPlayerBusy(); }

}  // namespace game
