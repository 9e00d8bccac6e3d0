/*
 * Keeps one SDL_mixer session, opened on demand, and a table of converted clips keyed by clip
 * address. Play opens the session if needed, converts a clip the first time it is played and
 * returns a channel number. Callers hand that number back together with the clip, and the channel
 * calls compare chunks before they act. Close frees the chunks and resets the session, so a later
 * Play can open a new one.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Application.h"
#include "engine/core/ClassSlot.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kChannels = 32;

struct DeviceState {
    bool attempted = false;
    bool open = false;
    // Close leaves this and `teardownHooked` as they are, so the setting and the single hook carry
    // over to the next session.
    bool allowDummy = false;
    bool teardownHooked = false;
    std::unordered_map<const AudioClip*, Mix_Chunk*> chunks;
};

// Never destroyed: clips held in other statics may be freed after this file's statics.
DeviceState& State() {
    static auto* s = new DeviceState;
    return *s;
}

Mix_Chunk* ChunkFor(const AudioClip& clip) {
    auto& s = State();
    if (auto it = s.chunks.find(&clip); it != s.chunks.end()) return it->second;
    // Handing the mixer a WAV lets it convert to whatever format the card was opened with.
    const std::string wav = EncodeWav(clip);
    // The stream reads straight from `wav` without copying, so the string has to outlive the load.
    // The 1 passed to the loader makes it free the stream, even on failure.
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    // A failure is not remembered: the next play of this clip tries again and logs again.
    if (!chunk) {
        Log::Error(Log::Cat("Audio: could not prepare clip \"", clip.name(), "\": ", Mix_GetError()));
        return nullptr;
    }
    s.chunks[&clip] = chunk;
    return chunk;
}

bool Owns(int channel, const AudioClip& clip) {
    auto& s = State();
    if (!s.open || channel < 0) return false;
    auto it = s.chunks.find(&clip);
    // A paused channel still counts as playing for Mix_Playing, so a paused sound can be halted or
    // have its volume changed.
    return it != s.chunks.end() && Mix_Playing(channel) && Mix_GetChunk(channel) == it->second;
}

// Scales 0..1 to the mixer's 0..128: 0.5 gives 64, and 1.7 is clamped to 128.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

bool AudioDevice::Open() {
    auto& s = State();
    // The first answer holds until Close, so a silent game neither retries the card nor repeats
    // the warning on each Play.
    if (s.attempted) return s.open;
    s.attempted = true;
    if (!s.teardownHooked) {
        s.teardownHooked = true;
        OnWorldTeardown([] { AudioDevice::Close(); });
    }
    std::string reason;
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (Application::isHeadless()) {
        reason = "headless run";
    } else if (driver && std::strcmp(driver, "dummy") == 0 && !s.allowDummy) {
        reason = "SDL_AUDIODRIVER=dummy";
    } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
    } else if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        reason = Mix_GetError();
        // Undoes the successful subsystem init above, because Close does that only for a session
        // that opened.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        Mix_AllocateChannels(kChannels);
        s.open = true;
        Log::Info(
            Log::Cat("Audio: mixer open on \"", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", "\""));
        return true;
    }
    Log::Warning("Audio: no audio device (" + reason + "); the game runs silent");
    return false;
}

bool AudioDevice::IsOpen() { return State().open; }

void AudioDevice::Close() {
    auto& s = State();
    if (s.open) {
        // Channels stop before their chunks are freed, and the chunks go before the mixer that
        // made them closes.
        Mix_HaltChannel(-1);
        for (auto& [clip, chunk] : s.chunks) Mix_FreeChunk(chunk);
        s.chunks.clear();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.open = false;
    s.attempted = false;
}

void AudioDevice::SetAllowDummyDriver(bool allow) { State().allowDummy = allow; }

int AudioDevice::Play(const AudioClip& clip, bool loop, float volume) {
    // Open is asked first, so a silent run does not render a lazy clip of unknown length here.
    if (!Open() || clip.samples() == 0) return -1;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return -1;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // Every channel busy: this sound is dropped, as a phone's mixer would drop it.
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
    return channel;
}

bool AudioDevice::IsPlaying(int channel, const AudioClip& clip) { return Owns(channel, clip); }

void AudioDevice::SetVolume(int channel, const AudioClip& clip, float volume) {
    if (Owns(channel, clip)) Mix_Volume(channel, MixVolume(volume));
}

void AudioDevice::Halt(int channel, const AudioClip& clip) {
    if (Owns(channel, clip)) Mix_HaltChannel(channel);
}

void AudioDevice::Pause(int channel, const AudioClip& clip) {
    if (Owns(channel, clip)) Mix_Pause(channel);
}

void AudioDevice::Resume(int channel, const AudioClip& clip) {
    auto& s = State();
    if (!s.open || channel < 0) return;
    auto it = s.chunks.find(&clip);
    if (it != s.chunks.end() && Mix_GetChunk(channel) == it->second && Mix_Paused(channel)) Mix_Resume(channel);
}

// Called from the clip's destructor, so the pointer serves only as a lookup key and is not
// dereferenced.
void AudioDevice::ForgetClip(const AudioClip* clip) {
    auto& s = State();
    auto it = s.chunks.find(clip);
    if (it == s.chunks.end()) return;
    if (s.open) Mix_FreeChunk(it->second);  // also halts any channel still playing it
    s.chunks.erase(it);
}

}  // namespace engine
