// The running level's counters: the score and how many candies of each colour, elements, special
// blocks and collectables of each kind the player has taken, and whether all chocolate is gone.
// Every table has an entry for every kind from the start. The level's goals are checked against
// these counters.
#pragma once
#include <map>

#include "engine/match3/Goals.h"

namespace game {

class GameStateMiniGame : public engine::match3::GoalCounters {
public:
    GameStateMiniGame() { Reset(); }

    int score = 0;
    std::map<engine::match3::CandyColor, int> collectedCandies;
    std::map<engine::match3::ElementType, int> collectedElements;
    std::map<engine::match3::SpecialBlockType, int> collectedSpecialBlocks;
    std::map<engine::match3::CollectableType, int> collectedCollectables;
    bool destroyedAllChocolates = false;

    void Reset();
    void AddCandy(engine::match3::CandyColor color) { ++collectedCandies[color]; }
    void AddElement(engine::match3::ElementType type) { ++collectedElements[type]; }
    void AddSpecialBlock(engine::match3::SpecialBlockType type) { ++collectedSpecialBlocks[type]; }
    void AddCollectable(engine::match3::CollectableType type) { ++collectedCollectables[type]; }
    // Everything one move took, one Add per item, and its points.
    void Count(const engine::match3::Collected& taken);

    int Score() const override { return score; }
    int Candies(engine::match3::CandyColor color) const override { return collectedCandies.at(color); }
    int Elements(engine::match3::ElementType type) const override { return collectedElements.at(type); }
    int SpecialBlocks(engine::match3::SpecialBlockType type) const override { return collectedSpecialBlocks.at(type); }
    int Collectables(engine::match3::CollectableType type) const override { return collectedCollectables.at(type); }
    bool DestroyedAllChocolates() const override { return destroyedAllChocolates; }
};

}  // namespace game
