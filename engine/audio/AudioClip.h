// A sound held in memory: mono 16-bit PCM at a fixed rate, immutable once made. `loopable` marks
// clips made to repeat without a seam (music, machine hums). The audio device keeps its own copy
// in the mixer's format while the clip lives and drops it when the clip goes.
// A clip may also be made lazily: it knows its length from the start (so playback time, and
// whether a sound is still playing, read the same with or without a sound card) and renders its
// samples only when they are first asked for, once, on whichever thread asks first.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    using Render = std::function<std::vector<std::int16_t>()>;

    AudioClip(std::string name, std::vector<std::int16_t> pcm, int frequency = 44100, bool loopable = false);
    // Lazy: `samples` is the length `render` will give (0: unknown until rendered).
    AudioClip(std::string name, std::size_t samples, int frequency, bool loopable, Render render);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    float length() const { return frequency_ > 0 ? static_cast<float>(samples()) / frequency_ : 0.0f; }
    std::size_t samples() const;  // per channel; renders a lazy clip of unknown length
    int frequency() const { return frequency_; }
    int channels() const { return 1; }
    bool loopable() const { return loopable_; }
    // Renders a lazy clip on first call.
    const std::vector<std::int16_t>& pcm() const;
    bool rendered() const { return rendered_.load(std::memory_order_acquire); }

private:
    std::string name_;
    mutable std::vector<std::int16_t> pcm_;
    mutable std::atomic<std::size_t> samples_{0};
    int frequency_;
    bool loopable_;
    mutable Render render_;
    mutable std::once_flag once_;
    mutable std::atomic<bool> rendered_{false};
};

}  // namespace engine
