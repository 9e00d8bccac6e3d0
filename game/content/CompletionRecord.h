// The completion counts of activities and jobs, also kept in the player's preferences store, next
// to the stats and wallet that the completions paid into ("CompletionCount.Activities.12": 3).
// A completion is counted here first, in the same save as its payment, and written to the content
// database only once that save is on disk. So the database never holds more than the record, a
// start after any crash brings the database up to the record, and a damaged database replaced by
// the packaged copy gets its counts back from here when it can no longer be read.
#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace game {

enum class CountedTable { Activities, Jobs };

class CompletionRecord {
public:
    // The counts above 0 kept for one table, by Id.
    static std::map<int, int> Read(CountedTable table);
    static int Get(CountedTable table, int id);
    // Changes the store in memory only; it reaches the file with the store's next flush.
    static void Set(CountedTable table, int id, int count);
    static std::string Key(CountedTable table, int id);
};

}  // namespace game
