// Fuzzes the configuration reader: any bytes as GameData.json go through the JSON reader and the
// configuration's field checks without a crash.
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/storage/Assets.h"
#include "game/core/GameData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Folder();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto json = engine::Assets::ParseJson(text, "GameData.json");
    if (!json) return 0;
    std::vector<std::string> problems;
    auto parsed = game::GameData::FromJson(*json, &problems);
    (void)parsed;
    return 0;
}
