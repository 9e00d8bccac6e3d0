/*
 * Holds a sound's samples and, when destroyed, has the device drop the chunk cached under its
 * address.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> pcm, int frequency, bool loopable)
    : name_(std::move(name)), pcm_(std::move(pcm)), frequency_(frequency), loopable_(loopable) {}

AudioClip::~AudioClip() { AudioDevice::ForgetClip(this); }

}  // namespace engine
