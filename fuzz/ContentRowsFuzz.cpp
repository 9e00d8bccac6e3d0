// Fuzzes the content database's readers: any bytes as the player's Orrindale.db go through the
// health check and the salvage of completion counts; a file that passes is then read with every
// query the game makes. Inputs are database files (the seeds are small valid ones), so SQLite's
// own page checks and the game's row readers are both reached.
#include <cstdint>

#include "FuzzSupport.h"
#include "engine/storage/Paths.h"
#include "game/content/DataService.h"
#include "game/content/DatabaseHealth.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::Folder() / "Orrindale.db";
    std::error_code ec;
    for (const char* tail : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(file.string() + tail, ec);
    fuzz::WriteBytes(file, data, size);
    game::ReadCompletionCounts(file);
    if (game::DatabaseFault(file)) return 0;
    engine::Paths::SetDataDir(fuzz::Folder());
    game::DataService service("Orrindale.db", false);
    for (int type = 0; type < 3; ++type) service.GetAllEligibleActivities(static_cast<game::ActivityType>(type));
    for (int id = 0; id < 4; ++id) {
        if (auto a = service.GetActivity(id)) a->ToString();
        service.GetAllDependentActivities(id);
        service.GetActivityDetails(id);
        service.GetAllDependingEvents(id);
        service.GetEvent(id);
    }
    for (const auto& j : service.GetAllJobs()) j.ToString();
    service.GetAllTimeBasedEvents();
    return 0;
}
