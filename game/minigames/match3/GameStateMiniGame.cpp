/*
 * Keeps the running tally that a level's goals are measured against. Reset puts a zero under each
 * kind, and Count then adds one move's takings on top of what is there. Count leaves
 * destroyedAllChocolates as it was.
 */
#include "game/minigames/match3/GameStateMiniGame.h"

namespace game {
using namespace engine::match3;

void GameStateMiniGame::Reset() {
    score = 0;
    collectedCandies.clear();
    collectedElements.clear();
    collectedSpecialBlocks.clear();
    collectedCollectables.clear();
    // The getters read with at(), which throws on a missing key, so the cleared tables need their
    // zeros back before a goal is checked.
    for (int i = 0; i < kColorCount; ++i) collectedCandies[static_cast<CandyColor>(i)] = 0;
    for (int i = 0; i < kElementCount; ++i) collectedElements[static_cast<ElementType>(i)] = 0;
    for (int i = 0; i < kSpecialBlockCount; ++i) collectedSpecialBlocks[static_cast<SpecialBlockType>(i)] = 0;
    for (int i = 0; i < kCollectableCount; ++i) collectedCollectables[static_cast<CollectableType>(i)] = 0;
    destroyedAllChocolates = false;
}

void GameStateMiniGame::Count(const Collected& taken) {
    score += taken.score;
    // The arrays are indexed by the enum's number: a 3 at index 0 calls AddCandy three times for
    // colour 0.
    for (int i = 0; i < kColorCount; ++i)
        for (int n = 0; n < taken.candies[static_cast<std::size_t>(i)]; ++n) AddCandy(static_cast<CandyColor>(i));
    for (int i = 0; i < kElementCount; ++i)
        for (int n = 0; n < taken.elements[static_cast<std::size_t>(i)]; ++n) AddElement(static_cast<ElementType>(i));
    for (int i = 0; i < kSpecialBlockCount; ++i)
        for (int n = 0; n < taken.blocks[static_cast<std::size_t>(i)]; ++n)
            AddSpecialBlock(static_cast<SpecialBlockType>(i));
    for (int i = 0; i < kCollectableCount; ++i)
        for (int n = 0; n < taken.collectables[static_cast<std::size_t>(i)]; ++n)
            AddCollectable(static_cast<CollectableType>(i));
}

}  // namespace game
