// The record of completion counts in the player's preferences store: one whole-number key per
// counted row, only for rows counted at least once.
#include "game/content/CompletionRecord.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "engine/storage/Prefs.h"

namespace game {
namespace {
// The trailing dot and the table's word keep the two tables apart, so activity 12 and job 12 have
// separate keys.
std::string Prefix(CountedTable table) {
    return table == CountedTable::Activities ? "CompletionCount.Activities." : "CompletionCount.Jobs.";
}
}  // namespace

std::string CompletionRecord::Key(CountedTable table, int id) { return Prefix(table) + std::to_string(id); }

std::map<int, int> CompletionRecord::Read(CountedTable table) {
    std::map<int, int> out;
    const std::string prefix = Prefix(table);
    auto& store = engine::Prefs::Player();
    for (const std::string& key : store.Keys()) {
        if (key.compare(0, prefix.size(), prefix) != 0) continue;
        // The rest of the key must be a whole number above 0. For "CompletionCount.Jobs.12x" the
        // parse stops before the x, so end differs from last and the key is skipped.
        int id = 0;
        const char* first = key.data() + prefix.size();
        const char* last = key.data() + key.size();
        auto [end, ec] = std::from_chars(first, last, id);
        if (ec != std::errc() || end != last || id <= 0) continue;
        const int count = store.GetInt(key, 0);
        if (count > 0) out[id] = count;
    }
    return out;
}

int CompletionRecord::Get(CountedTable table, int id) {
    const int count = engine::Prefs::Player().GetInt(Key(table, id), 0);
    return count > 0 ? count : 0;
}

void CompletionRecord::Set(CountedTable table, int id, int count) {
    // A row never counted gets no key for a 0. Where a key exists the 0 is stored, and Read and
    // Get then treat the row as uncounted.
    if (count <= 0 && !engine::Prefs::Player().HasKey(Key(table, id))) return;
    engine::Prefs::Player().SetInt(Key(table, id), count);
}

}  // namespace game
