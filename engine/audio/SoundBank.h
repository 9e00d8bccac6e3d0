// Every clip of the sound table, found by name (letter case ignored). The clips are also served
// as assets: Resources::LoadAsset<AudioClip>("Sounds/NAME") loads the table on first use. A table
// entry that fails is left out with an error line; the rest still load. Loading only reads the
// table and works out each clip's length: the samples are synthesised when a clip is first
// played, and, when a sound card is open, by a worker thread in table order meanwhile — so a run
// without sound synthesises nothing and start-up never waits for the synthesiser.
#pragma once
#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class SoundBank {
public:
    static constexpr const char* defaultTable = "sounds/synth.json";
    static constexpr const char* assetPrefix = "Sounds/";

    // Renders the table found through the asset roots; a table already loaded is not rendered
    // again. Returns the number of clips in the bank.
    static std::size_t Load(const std::string& table = defaultTable);
    // The same from a table in memory ({"clips": [entry, ...]}); replaces the bank.
    static std::size_t LoadFromJson(const nlohmann::json& table, const std::string& nameForErrors);
    static std::shared_ptr<AudioClip> Get(const std::string& name);
    static std::vector<std::string> Names();  // in table order
    // Stops the worker (waiting for the clip it is on) and forgets every clip.
    static void Clear();
    // Waits until the worker has rendered every clip (tests, tools).
    static void WaitForWorker();
};

}  // namespace engine
