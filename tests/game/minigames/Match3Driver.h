// Helpers for tests that play a job's match-3 level in a world: the open puzzle screen, pressing
// its buttons by path as a finger would, and meeting the level's goals at once (as if every
// candy asked for had been collected) to reach the end of a level without playing it out.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/minigames/match3/GameScene.h"
#include "game/minigames/match3/Match3MiniGame.h"

namespace match3_driver {

inline game::GameScene* Scene() {
    game::Match3MiniGame* mini = game::Match3MiniGame::Instance.Get();
    return mini ? mini->gameObject()->GetComponent<game::GameScene>() : nullptr;
}

inline bool Press(engine::World& w, const std::string& path) {
    engine::GameObject* go = w.FindPath(path);
    engine::Button* b = go ? go->GetComponent<engine::Button>() : nullptr;
    EXPECT_NE(b, nullptr) << path;
    if (!b) return false;
    b->Press();
    return true;
}

inline void MeetGoals(game::GameScene& scene) {
    using namespace engine::match3;
    for (const Goal& g : scene.level.goals) switch (g.type) {
            case GoalType::ReachScore: scene.counters.score = std::max(scene.counters.score, g.amount); break;
            case GoalType::CollectCandy: scene.counters.collectedCandies[g.color] = g.amount; break;
            case GoalType::CollectElement: scene.counters.collectedElements[g.element] = g.amount; break;
            case GoalType::CollectSpecialBlock: scene.counters.collectedSpecialBlocks[g.block] = g.amount; break;
            case GoalType::CollectCollectable: scene.counters.collectedCollectables[g.collectable] = g.amount; break;
            case GoalType::DestroyAllChocolate: scene.counters.destroyedAllChocolates = true; break;
        }
}

}  // namespace match3_driver
