// The content database's tables and columns, written once for every check that needs them.
#include "game/content/ContentSchema.h"

namespace game {

// The names and their order match the column lists that DataService selects. A column added to a
// query belongs here too. Otherwise the content check would accept a database without it, and the
// query would then fail on that database.
const std::vector<ContentTable>& ContentSchema() {
    using K = ColumnKind;
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference. The names are string literals, which live as long, so the plain pointers in
    // ContentTable and ContentColumn stay valid. Initialising a local static is thread-safe in
    // C++, and the list is const afterwards, so it can be read from several threads.
    static const std::vector<ContentTable> tables{
        {"Activities",
         {{"Id", K::Integer},
          {"Description", K::Text},
          {"ActivityName", K::Text},
          {"IsActive", K::Boolean},
          {"WillShowRewardedVideo", K::Boolean},
          {"ActivityType", K::Integer},
          {"CompletionCount", K::Integer},
          {"EventId", K::Integer},
          {"Energy", K::Integer},
          {"Health", K::Integer},
          {"Happiness", K::Integer},
          {"Family", K::Integer},
          {"FamilyMember", K::Integer},
          {"RequiredLevel", K::Integer},
          {"Priority", K::Integer},
          {"IconIndex", K::Integer},
          {"DependingActivityId", K::Integer}}},
        {"ActivitiesDetail", {{"Id", K::Integer}, {"Description", K::Text}, {"ActivityId", K::Integer}}},
        {"Events",
         {{"Id", K::Integer},
          {"Description", K::Text},
          {"EventName", K::Text},
          {"IsTimeBased", K::Boolean},
          {"ActivityId", K::Integer},
          {"LargeIconIndex", K::Integer},
          {"SmallIconIndex", K::Integer},
          {"EventTime", K::Real},
          {"DependingActivityId", K::Integer}}},
        {"Jobs",
         {{"Id", K::Integer},
          {"Description", K::Text},
          {"JobType", K::Text},
          {"Reward", K::Integer},
          {"Energy", K::Integer},
          {"Health", K::Integer},
          {"Happiness", K::Integer},
          {"RequiredLevel", K::Integer},
          {"CompletionCount", K::Integer},
          {"IconIndex", K::Integer}}},
    };
    return tables;
}

}  // namespace game
