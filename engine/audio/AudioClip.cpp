/*
 * Serves samples that were either handed over complete or are rendered once under `once_`, with
 * `rendered_` as the flag that lets later readers skip the lock.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> pcm, int frequency, bool loopable)
    : name_(std::move(name)), pcm_(std::move(pcm)), frequency_(frequency), loopable_(loopable), rendered_(true) {
    samples_ = pcm_.size();
}

AudioClip::AudioClip(std::string name, std::size_t samples, int frequency, bool loopable, Render render)
    : name_(std::move(name)),
      samples_(samples),
      frequency_(frequency),
      loopable_(loopable),
      render_(std::move(render)) {}

// The device finds its copy by this object's address, which a later clip could reuse.
AudioClip::~AudioClip() { AudioDevice::ForgetClip(this); }

const std::vector<std::int16_t>& AudioClip::pcm() const {
    if (rendered()) return pcm_;
    std::call_once(once_, [this] {
        if (render_) pcm_ = render_();
        render_ = nullptr;
        // The length told at the start stands: playback time was already counted by it.
        if (samples_ == 0) samples_ = pcm_.size();
        else pcm_.resize(samples_.load(), 0);
        // Stored last, with release order, so a thread that reads true also sees the finished
        // samples and length.
        rendered_.store(true, std::memory_order_release);
    });
    return pcm_;
}

std::size_t AudioClip::samples() const {
    if (samples_ == 0 && !rendered()) pcm();
    return samples_;
}

}  // namespace engine
