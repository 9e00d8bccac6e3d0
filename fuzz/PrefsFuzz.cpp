// Fuzzes the preferences store's reader: any bytes as prefs.json (and as its backup) must open
// without a crash, read typed values, and flush a file that opens again with the same values.
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/storage/PrefsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto dir = fuzz::Folder() / "prefs";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    const auto file = dir / "prefs.json";
    fuzz::WriteBytes(file, data, size);
    // Half the time the same bytes stand as the backup too, so recovery is taken both ways.
    if (size % 2 == 0) fuzz::WriteBytes(engine::PrefsStore::BackupOf(file), data, size);

    engine::PrefsStore store(file);
    for (const std::string& key : store.Keys()) {
        store.GetBool(key, false);
        store.GetInt(key, 0);
        store.GetString(key, "");
    }
    store.SetInt("coins", 7);
    if (!store.Flush()) __builtin_trap();  // the folder is ours: a flush must work
    engine::PrefsStore again(file);
    if (again.Keys() != store.Keys() || again.GetInt("coins", 0) != 7) __builtin_trap();
    return 0;
}
