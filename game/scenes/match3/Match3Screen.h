// The match-3 puzzle screen as jobs open it: the template "MiniGames/Match3" (the board between
// the level's panel and the boosters, the top bar with the pause button, the notices) with the
// level the current job plays, the puzzle's popups under "Popups/", which level each job plays,
// and what the console sees of the puzzle (state.match3).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace game {

inline constexpr const char* Match3MiniGameName = "Match3";

struct JobLevelSet {
    const char* jobType;
    int firstLevel;  // the kit's level number of the set's first level
    int count;
};
const std::vector<JobLevelSet>& JobLevelSets();
// The kit's level number a job's level number (its completions + 1) plays: the job's set in
// turn, starting again after its last. 0 for a job without a set.
int Match3LevelFor(const std::string& jobType, int jobLevel);

void RegisterMatch3Templates();
void RegisterMatch3Popups();
void RegisterMatch3Automation();
// The puzzle's synthesised sounds, named as the board asks for them ("Match3Match", ...).
std::vector<std::shared_ptr<engine::AudioClip>> Match3Sounds();

}  // namespace game
