// Which levels each job plays: five levels of the kit per job type of the content, in the order
// docs/content.md lists them.
#include <cctype>

#include "game/scenes/match3/Match3Screen.h"

namespace game {

const std::vector<JobLevelSet>& JobLevelSets() {
    static const std::vector<JobLevelSet> sets = {
        {"Baker", 1, 5},   {"Florist", 6, 5},    {"Barista", 11, 5},    {"Tutor", 16, 5},
        {"Tailor", 21, 5}, {"Librarian", 26, 5}, {"Bookkeeper", 31, 5}, {"Chef", 36, 5},
    };
    return sets;
}

int Match3LevelFor(const std::string& jobType, int jobLevel) {
    auto upper = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    for (const JobLevelSet& set : JobLevelSets())
        if (upper(set.jobType) == upper(jobType)) return set.firstLevel + (std::max(1, jobLevel) - 1) % set.count;
    return 0;
}

}  // namespace game
