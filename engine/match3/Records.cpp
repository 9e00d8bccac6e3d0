/*
 * Reads and writes level progress through the preferences engine, where an unset level reads as
 * zero stars and zero score, and stores a result when it beats the kept one.
 */
#include "engine/match3/Records.h"

#include <algorithm>

#include "engine/storage/Prefs.h"

namespace engine::match3 {
namespace {
std::string StarsKey(int level) { return Records::kStarsPrefix + std::to_string(level); }
std::string ScoreKey(int level) { return Records::kScorePrefix + std::to_string(level); }
}  // namespace

int Records::NextLevel() { return Prefs::Engine().GetInt(kNextLevel, 1); }

bool Records::UnlockAfter(int level) {
    if (NextLevel() != level) return false;
    Prefs::Engine().SetInt(kNextLevel, level + 1);
    Prefs::Engine().Flush();
    return true;
}

int Records::Stars(int level) { return Prefs::Engine().GetInt(StarsKey(level), 0); }
int Records::BestScore(int level) { return Prefs::Engine().GetInt(ScoreKey(level), 0); }

void Records::StoreResult(int level, int stars, int score) {
    PrefsStore& store = Prefs::Engine();
    // Stars are compared before clamping: 5 passed against a stored 2 stores 3, and 0 against an
    // unset key writes nothing.
    if (stars > Stars(level)) store.SetInt(StarsKey(level), std::clamp(stars, 0, 3));
    if (score > BestScore(level)) store.SetInt(ScoreKey(level), score);
    store.Flush();
}

}  // namespace engine::match3
