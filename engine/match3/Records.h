// The puzzle's own progress records in the engine's preferences store (not the player's saved
// game): "next_level" (the first level not yet won, 1 when unset), and per level number N
// "level_stars_N" (the most stars ever earned) and "level_score_N" (the best score). Every
// write is flushed at once.
#pragma once
#include <string>

namespace engine::match3 {

class Records {
public:
    static constexpr const char* kNextLevel = "next_level";
    static constexpr const char* kStarsPrefix = "level_stars_";
    static constexpr const char* kScorePrefix = "level_score_";

    static int NextLevel();
    // When "next_level" is this level's number it moves on to the next one; true when it did (a
    // new level was unlocked). Winning an earlier level again changes nothing.
    static bool UnlockAfter(int level);
    static int Stars(int level);
    static int BestScore(int level);
    // Keeps the higher of the stored and these stars, and the higher score.
    static void StoreResult(int level, int stars, int score);
};

}  // namespace engine::match3
