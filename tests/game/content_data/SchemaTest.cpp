/*
 * Checks the shape of the loaded content before its values matter. One test demands that loading
 * left no entry in the problems list, and the other compares the columns recorded for the four
 * tables with a written-out list. Both read the shared object returned by Shipped(), so a database
 * that failed to open shows up in both.
 */
#include <gtest/gtest.h>

#include "tests/game/content_data/ShippedContent.h"

namespace shipped_content {
namespace {

// Puts the problems on separate lines, so one failure message shows them all.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

TEST(ContentDataSchema, EverythingLoads) { EXPECT_TRUE(Shipped().problems.empty()) << Join(Shipped().problems); }

// The game maps each row type onto its table column by column name; a renamed column or a text
// where the game reads an integer would only show up as wrong values in play.
TEST(ContentDataSchema, TablesHaveTheGamesColumnsAndTypes) {
    using Cols = std::vector<std::pair<const char*, const char*>>;
    // The order inside each list counts: columns are compared position by position, and the first
    // entry is the one expected to be the primary key. A new column has to be added here at the
    // same place as in the table.
    const std::vector<std::pair<const char*, Cols>> expected = {
        {"Activities",
         {{"Id", "INTEGER"},
          {"Description", "TEXT"},
          {"ActivityName", "TEXT"},
          {"IsActive", "INTEGER"},
          {"WillShowRewardedVideo", "INTEGER"},
          {"ActivityType", "INTEGER"},
          {"CompletionCount", "INTEGER"},
          {"EventId", "INTEGER"},
          {"Energy", "INTEGER"},
          {"Health", "INTEGER"},
          {"Happiness", "INTEGER"},
          {"Family", "INTEGER"},
          {"FamilyMember", "INTEGER"},
          {"RequiredLevel", "INTEGER"},
          {"Priority", "INTEGER"},
          {"IconIndex", "INTEGER"},
          {"DependingActivityId", "INTEGER"}}},
        {"ActivitiesDetail", {{"Id", "INTEGER"}, {"Description", "TEXT"}, {"ActivityId", "INTEGER"}}},
        {"Events",
         {{"Id", "INTEGER"},
          {"Description", "TEXT"},
          {"EventName", "TEXT"},
          {"IsTimeBased", "INTEGER"},
          {"ActivityId", "INTEGER"},
          {"LargeIconIndex", "INTEGER"},
          {"SmallIconIndex", "INTEGER"},
          {"EventTime", "REAL"},
          {"DependingActivityId", "INTEGER"}}},
        {"Jobs",
         {{"Id", "INTEGER"},
          {"Description", "TEXT"},
          {"JobType", "TEXT"},
          {"Reward", "INTEGER"},
          {"Energy", "INTEGER"},
          {"Health", "INTEGER"},
          {"Happiness", "INTEGER"},
          {"RequiredLevel", "INTEGER"},
          {"CompletionCount", "INTEGER"},
          {"IconIndex", "INTEGER"}}},
    };
    for (const auto& [table, cols] : expected) {
        SCOPED_TRACE(table);
        auto it = Shipped().columns.find(table);
        ASSERT_NE(it, Shipped().columns.end());
        const auto& actual = it->second;
        // Must stop the test on a mismatch, because the loop below indexes both lists with the
        // same i.
        ASSERT_EQ(actual.size(), cols.size());
        for (std::size_t i = 0; i < cols.size(); ++i) {
            EXPECT_EQ(actual[i].name, cols[i].first);
            EXPECT_EQ(actual[i].type, cols[i].second) << actual[i].name;
            EXPECT_TRUE(actual[i].notNull) << actual[i].name << " may be NULL, which the game cannot read";
            // True is expected for position 0 alone, so a missing key on Id and a second key
            // column both fail.
            EXPECT_EQ(actual[i].primaryKey, i == 0) << actual[i].name;
        }
    }
}

}  // namespace
}  // namespace shipped_content
