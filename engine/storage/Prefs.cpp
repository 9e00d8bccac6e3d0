/*
 * Keeps two PrefsStore objects in one process-wide static and opens, flushes and closes them as a
 * pair. References from Player and Engine stay valid across Open and Close, because the stores are
 * refilled in place.
 */
#include "engine/storage/Prefs.h"

#include "engine/storage/Paths.h"

namespace engine {
namespace {
struct Stores {
    PrefsStore player;
    PrefsStore engine;
};
Stores& S() {
    static Stores s;
    return s;
}
}  // namespace

void Prefs::Open(const std::filesystem::path& dataDir) {
    // Must come first: it flushes pending changes to the old files before the stores take new
    // ones.
    Close();
    Paths::EnsureDirectory(dataDir);
    S().player.Open(dataDir / playerFileName);
    S().engine.Open(dataDir / engineFileName);
}

PrefsStore& Prefs::Player() { return S().player; }

PrefsStore& Prefs::Engine() { return S().engine; }

bool Prefs::FlushAll() {
    // Both results are taken before they are combined, so a failed player save does not skip the
    // engine's.
    bool player = S().player.Flush();
    bool engine = S().engine.Flush();
    return player && engine;
}

void Prefs::Close() {
    FlushAll();
    S().player.Detach();
    S().engine.Detach();
}

bool Prefs::IsOpen() { return !S().player.File().empty(); }

}  // namespace engine
