/*
 * Turns a JSON table into named clips that are found without regard to case. Loading replaces the
 * whole bank, registers each clip with Resources and, if the mixer opens, starts a thread that
 * renders the clips ahead of their first play. A provider answers asset paths under the prefix and
 * loads the default table if none has been loaded. The worker must be stopped before another
 * starts, which StartWorker and Clear both see to.
 */
#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <map>
#include <thread>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Synth.h"
#include "engine/core/ClassSlot.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/storage/Assets.h"

namespace engine {

namespace {

struct Bank {
    std::string loadedTable;
    // Names as the table spells them, in table order; `byKey` holds the same clips under
    // upper-case keys.
    std::vector<std::string> order;
    std::map<std::string, std::shared_ptr<AudioClip>> byKey;  // upper-case name
    bool providerRegistered = false;
    std::thread worker;
    std::atomic<bool> stop{false};
};

Bank& TheBank() {
    static auto* b = new Bank;  // outlives other statics that may hold clips
    return *b;
}

// Renders the clips one by one off the main thread; a clip played first is rendered by the
// player instead (each clip renders once, whoever asks first).
void StopWorker();

// The thread owns its own list of shared pointers, so clearing the bank cannot free a clip it is
// rendering.
void StartWorker(std::vector<std::shared_ptr<AudioClip>> clips) {
    Bank& b = TheBank();
    // Assigning to a std::thread that is still joinable would end the process.
    StopWorker();
    static const bool hooked = [] {
        // Nothing renders on while a world is taken down (or the process ends after it).
        OnWorldTeardown([] { StopWorker(); });
        return true;
    }();
    (void)hooked;
    // StopWorker leaves the flag set, so it is cleared before the new thread can read it and quit
    // at once.
    b.stop = false;
    b.worker = std::thread([clips = std::move(clips)] {
        for (const auto& c : clips) {
            // Tested between clips, so StopWorker waits for at most the one render in progress.
            if (TheBank().stop) return;
            c->pcm();
        }
    });
}

void StopWorker() {
    Bank& b = TheBank();
    b.stop = true;
    if (b.worker.joinable()) b.worker.join();
}

std::string Key(std::string name) {
    // The cast to unsigned char matters: toupper is undefined for negative values other than EOF.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

void RegisterProvider() {
    Bank& b = TheBank();
    if (b.providerRegistered) return;
    b.providerRegistered = true;
    Resources::RegisterProvider<AudioClip>([](const std::string& path) -> std::shared_ptr<AudioClip> {
        const std::string prefix = SoundBank::assetPrefix;
        if (path.rfind(prefix, 0) != 0) return nullptr;
        if (TheBank().loadedTable.empty()) SoundBank::Load();
        return SoundBank::Get(path.substr(prefix.size()));
    });
}

}  // namespace

std::size_t SoundBank::Load(const std::string& table) {
    Bank& b = TheBank();
    if (b.loadedTable == table) return b.order.size();
    auto json = Assets::LoadJson(table);
    // A table that cannot be read leaves the current bank in place, and its count is returned.
    if (!json) return b.order.size();  // the loader has said why
    const std::size_t n = LoadFromJson(*json, table);
    TheBank().loadedTable = table;
    return n;
}

std::size_t SoundBank::LoadFromJson(const nlohmann::json& table, const std::string& nameForErrors) {
    Clear();
    RegisterProvider();
    Bank& b = TheBank();
    // Set before the shape is checked, so a malformed table counts as loaded and asking Load for
    // it again returns 0 without reading it.
    b.loadedTable = nameForErrors;
    if (!table.is_object() || !table.contains("clips") || !table.at("clips").is_array()) {
        Log::Error(nameForErrors + ": expected {\"clips\": [...]}");
        return 0;
    }
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const auto& entry : table.at("clips")) {
        auto clip = Synth::Lazy(entry);
        if (!clip) continue;
        const std::string key = Key(clip->name());
        // Names differing only in case collide: "Door" and "DOOR" share the key "DOOR".
        if (b.byKey.count(key)) {
            Log::Error(nameForErrors + ": clip \"" + clip->name() + "\" is listed twice; the first one is kept");
            continue;
        }
        b.order.push_back(clip->name());
        b.byKey[key] = clip;
        clips.push_back(clip);
        Resources::RegisterAsset<AudioClip>(std::string(assetPrefix) + clip->name(), clip);
    }
    // In a silent run no thread starts, and a clip is rendered only if its samples are asked for.
    if (AudioDevice::Open() && !clips.empty()) StartWorker(std::move(clips));
    return b.order.size();
}

std::shared_ptr<AudioClip> SoundBank::Get(const std::string& name) {
    Bank& b = TheBank();
    auto it = b.byKey.find(Key(name));
    return it == b.byKey.end() ? nullptr : it->second;
}

std::vector<std::string> SoundBank::Names() { return TheBank().order; }

// Lets the worker finish its list, where StopWorker would cut it short.
void SoundBank::WaitForWorker() {
    Bank& b = TheBank();
    if (b.worker.joinable()) b.worker.join();
}

void SoundBank::Clear() {
    StopWorker();
    Bank& b = TheBank();
    b.loadedTable.clear();
    b.order.clear();
    b.byKey.clear();
}

}  // namespace engine
