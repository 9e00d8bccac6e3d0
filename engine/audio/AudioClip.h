// A sound held in memory: mono 16-bit PCM at a fixed rate, immutable once made. `loopable` marks
// clips made to repeat without a seam (music, machine hums). The audio device keeps its own copy
// in the mixer's format while the clip lives and drops it when the clip goes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<std::int16_t> pcm, int frequency = 44100, bool loopable = false);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    float length() const { return frequency_ > 0 ? static_cast<float>(pcm_.size()) / frequency_ : 0.0f; }
    std::size_t samples() const { return pcm_.size(); }  // per channel
    int frequency() const { return frequency_; }
    int channels() const { return 1; }
    bool loopable() const { return loopable_; }
    const std::vector<std::int16_t>& pcm() const { return pcm_; }

private:
    std::string name_;
    std::vector<std::int16_t> pcm_;
    int frequency_;
    bool loopable_;
};

}  // namespace engine
