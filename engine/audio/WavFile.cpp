/*
 * Builds the complete WAV image in memory, then writes it in one go over any existing file. The
 * 44-byte header and the samples go through the same low-byte-first writers.
 */
#include "engine/audio/WavFile.h"

#include <cstdint>
#include <fstream>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

void Put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}

}  // namespace

std::string EncodeWav(const AudioClip& clip) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(clip.pcm().size() * 2);
    const std::uint16_t channels = static_cast<std::uint16_t>(clip.channels());
    const std::uint32_t rate = static_cast<std::uint32_t>(clip.frequency());
    std::string s;
    s.reserve(44 + dataBytes);
    s += "RIFF";
    // The RIFF size leaves out its own 8-byte chunk header: 44 - 8 = 36, plus the samples.
    Put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);  // PCM
    Put16(s, channels);
    Put32(s, rate);
    // Bytes per second: 44100 Hz in stereo gives 176400.
    Put32(s, rate * channels * 2);
    Put16(s, static_cast<std::uint16_t>(channels * 2));
    Put16(s, 16);
    s += "data";
    Put32(s, dataBytes);
    // Little-endian samples, whatever the host's order.
    for (std::int16_t v : clip.pcm()) Put16(s, static_cast<std::uint16_t>(v));
    return s;
}

bool WriteWav(const AudioClip& clip, const std::filesystem::path& file, std::string* error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    const std::string bytes = EncodeWav(clip);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the test below also catches late write errors, as well as a
    // failed open.
    out.close();
    if (!out) {
        if (error) *error = "could not write " + file.string();
        return false;
    }
    return true;
}

}  // namespace engine
