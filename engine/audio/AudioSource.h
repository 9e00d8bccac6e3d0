// A component that plays clips: one main clip (Play/Stop/Pause, optionally looping) and any
// number of overlapping one-shots. Playback time is kept here from the clip's length and the
// real (unscaled) frame time, so `isPlaying` reads the same with or without a sound card; the
// mixer only makes it audible. A muted source keeps playing at volume 0. Switching the source
// or its object off stops it.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool mute = false;
    float volume = 1.0f;  // 0..1
    bool playOnAwake = false;

    void Play();  // from the start, also after Pause
    void Stop();  // the main clip and every one-shot
    void Pause();
    void UnPause();
    void PlayOneShot(const std::shared_ptr<AudioClip>& shot, float volumeScale = 1.0f);

    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    float time() const;             // seconds into the main clip
    float effectiveVolume() const;  // what the mixer is given: 0 while muted
    std::size_t oneShotCount() const { return shots_.size(); }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double position = 0;
        float scale = 1;
        bool looping = false;  // as the mixer was told
        int channel = -1;
        std::uint64_t startFrame = 0;
    };
    void StartVoice(Voice& v);
    void Halt(Voice& v);
    // Advances one voice by dt; false once it has ended.
    bool Advance(Voice& v, double dt, bool wantLoop);

    Voice main_;
    bool mainActive_ = false;
    bool paused_ = false;
    std::vector<Voice> shots_;
};

}  // namespace engine
