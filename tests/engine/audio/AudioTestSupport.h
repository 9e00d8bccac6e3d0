// Helpers for the audio tests: small clips made on the spot, and the loudness and pitch of a
// rendered buffer.
#pragma once
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace audio_test {

inline std::shared_ptr<engine::AudioClip> ToneClip(const std::string& name, double seconds, int frequency = 44100) {
    // Rounding, not truncating, keeps a product that falls a hair short of a whole number from
    // losing a sample: 0.3 s at 44100 Hz makes 13230.
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(std::llround(seconds * frequency)));
    for (std::size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / frequency));
    return std::make_shared<engine::AudioClip>(name, std::move(pcm), frequency);
}

// Relative to full scale, from 0 for silence or an empty clip to about 1.
inline double Rms(const std::vector<std::int16_t>& pcm) {
    double sum = 0;
    for (auto v : pcm) sum += double(v) * v;
    return pcm.empty() ? 0 : std::sqrt(sum / pcm.size()) / 32767.0;
}

// Fundamental by autocorrelation over lags for 60..1200 Hz, on a stretch after the attack.
inline double PitchOf(const std::vector<std::int16_t>& pcm, int rate, std::size_t from = 2000, std::size_t len = 8192) {
    if (pcm.size() < from + len + rate / 60) return 0;
    int bestLag = 0;
    double best = -1;
    for (int lag = rate / 1200; lag <= rate / 60; ++lag) {
        double c = 0;
        for (std::size_t i = from; i < from + len; ++i) c += double(pcm[i]) * pcm[i + lag];
        if (c > best) {
            best = c;
            bestLag = lag;
        }
    }
    // Parabolic refinement around the best lag.
    auto corr = [&](int lag) {
        double c = 0;
        for (std::size_t i = from; i < from + len; ++i) c += double(pcm[i]) * pcm[i + lag];
        return c;
    };
    const double a = corr(bestLag - 1), b = corr(bestLag), c = corr(bestLag + 1);
    const double shift = (a - c) / (2 * (a - 2 * b + c));
    return rate / (bestLag + (std::isfinite(shift) ? shift : 0));
}

}  // namespace audio_test
