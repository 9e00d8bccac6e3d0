// WAV encoding of a clip: RIFF, PCM format 1, 16-bit, the clip's rate and channel count, so that
// any tool (sox, players) reads it. Used to hand clips to the mixer and to render clips to disk.
#pragma once
#include <filesystem>
#include <string>

namespace engine {

class AudioClip;

std::string EncodeWav(const AudioClip& clip);
// False with a reason when the file could not be written whole.
bool WriteWav(const AudioClip& clip, const std::filesystem::path& file, std::string* error);

}  // namespace engine
