// The two process-wide preference stores: the player's ("prefs.json": progress and settings)
// and the engine's own small one ("engine-prefs.json": sound switches, puzzle progress).
// Before Open, and after Close, both work in memory only, so code and tests can use them freely.
#pragma once
#include <filesystem>

#include "engine/storage/PrefsStore.h"

namespace engine {

class Prefs {
public:
    static constexpr const char* playerFileName = "prefs.json";
    static constexpr const char* engineFileName = "engine-prefs.json";

    // Flushes and closes any open stores, creates dataDir if needed (0700) and opens both stores
    // from it. Values set in memory before Open are replaced by the files' values.
    static void Open(const std::filesystem::path& dataDir);
    static PrefsStore& Player();
    static PrefsStore& Engine();
    // Flushes both; true when both files hold what is in memory.
    static bool FlushAll();
    // Flushes both, then returns them to empty memory-only stores.
    static void Close();
    static bool IsOpen();
};

}  // namespace engine
