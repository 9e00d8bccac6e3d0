/*
 * Runs playback on its own clock and treats the mixer as an output that may be absent. Play and
 * PlayOneShot each start a voice, which holds its clip, its position and a mixer channel. Update
 * moves the voices on by real time, ends or wraps them, and sends the current volume to their
 * channels. Pausing stops that clock as well as the channels, and Stop drops all voices.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

float AudioSource::effectiveVolume() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::StartVoice(Voice& v) {
    v.position = 0;
    v.startFrame = Time::frameCount();
    // The channel is -1 when nothing is audible; the voice still runs its full length by the
    // clock.
    v.channel = AudioDevice::Play(*v.clip, v.looping, effectiveVolume() * v.scale);
}

void AudioSource::Halt(Voice& v) {
    if (v.clip) AudioDevice::Halt(v.channel, *v.clip);
    v.channel = -1;
}

void AudioSource::Play() {
    if (!clip) {
        Log::Warning(
            Log::Cat("AudioSource ", gameObject() ? gameObject()->Path() : std::string("?"), ": Play without a clip"));
        return;
    }
    if (!isActiveAndEnabled()) return;
    // A second Play restarts the main clip instead of layering it; one-shots carry on.
    if (mainActive_) Halt(main_);
    main_ = Voice{};
    main_.clip = clip;
    main_.looping = loop;
    StartVoice(main_);
    mainActive_ = true;
    paused_ = false;
}

void AudioSource::Stop() {
    if (mainActive_) Halt(main_);
    mainActive_ = false;
    paused_ = false;
    for (Voice& v : shots_) Halt(v);
    shots_.clear();
}

void AudioSource::Pause() {
    // With no voice to hold, the flag must stay off, or Update would skip a one-shot started
    // later.
    if (paused_ || (!mainActive_ && shots_.empty())) return;
    paused_ = true;
    if (mainActive_) AudioDevice::Pause(main_.channel, *main_.clip);
    for (Voice& v : shots_) AudioDevice::Pause(v.channel, *v.clip);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    if (mainActive_) AudioDevice::Resume(main_.channel, *main_.clip);
    for (Voice& v : shots_) AudioDevice::Resume(v.channel, *v.clip);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale) {
    if (!shot) {
        Log::Warning(Log::Cat("AudioSource ", gameObject() ? gameObject()->Path() : std::string("?"),
                              ": PlayOneShot without a clip"));
        return;
    }
    if (!isActiveAndEnabled() || shot->samples() == 0) return;
    Voice v;
    v.clip = shot;
    // The scale is fixed for this shot, while the source's volume is applied afresh each frame in
    // Update.
    v.scale = std::clamp(volumeScale, 0.0f, 1.0f);
    StartVoice(v);
    shots_.push_back(std::move(v));
}

bool AudioSource::isPlaying() const { return !paused_ && (mainActive_ || !shots_.empty()); }

float AudioSource::time() const { return mainActive_ ? static_cast<float>(main_.position) : 0.0f; }

// Runs at each enabling, so a source switched off and on again starts its clip from the beginning.
void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

bool AudioSource::Advance(Voice& v, double dt, bool wantLoop) {
    if (v.startFrame == Time::frameCount()) return true;  // started this frame: no time has passed for it
    v.position += dt;
    const double length = v.clip->length();
    if (v.position < length) return true;
    // The length test also keeps a zero length out of the fmod below.
    if (!wantLoop || length <= 0) {
        Halt(v);
        return false;
    }
    // Keeps the overshoot so the loop stays in time: in a 2 s clip, position 1.9 plus 0.3 gives
    // 2.2 and wraps to 0.2.
    v.position = std::fmod(v.position, length);
    // Looping switched on while a single pass was playing: carry on as a loop from here.
    if (!v.looping) {
        v.looping = true;
        v.channel = AudioDevice::Play(*v.clip, true, effectiveVolume() * v.scale);
    }
    return true;
}

void AudioSource::Update() {
    if (paused_) return;
    const double dt = Time::unscaledDeltaTime();
    const float vol = effectiveVolume();
    if (mainActive_) {
        // Looping switched off mid-loop (or the clip swapped): this pass is the last one.
        const bool wantLoop = loop && main_.clip == clip;
        // Advance may start a new channel, so the volume is set after it, on the channel the voice
        // holds then.
        mainActive_ = Advance(main_, dt, wantLoop);
        if (mainActive_) AudioDevice::SetVolume(main_.channel, *main_.clip, vol);
    }
    for (Voice& v : shots_) {
        if (Advance(v, dt, false)) AudioDevice::SetVolume(v.channel, *v.clip, vol * v.scale);
        else v.clip.reset();
    }
    // Ended shots were marked by an empty clip and are removed here, after the loop, so its
    // iteration stays valid.
    std::erase_if(shots_, [](const Voice& v) { return !v.clip; });
}

void AudioSource::OnDisable() { Stop(); }

// Stopping again after OnDisable does nothing, as no voice is left.
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
