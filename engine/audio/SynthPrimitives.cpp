/*
 * Turns note and wave names into values and does the per-sample maths for tones, noise, filtering
 * and mixing. Oscillator and Envelope::At depend only on their arguments and settings, so they can
 * be evaluated at any time in any order. Noise and the filters carry state from call to call and
 * must be run once per sample, in order. Unset, the low-pass passes its input through and the
 * band-pass outputs silence.
 */
#include "engine/audio/SynthPrimitives.h"

#include "engine/audio/SynthKinds.h"

#include <algorithm>
#include <cctype>

namespace engine::synth {

std::optional<float> NoteFrequency(const std::string& name) {
    if (name.size() < 2) return std::nullopt;
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitone[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // Exactly one digit must remain, so "F##2" fails at its second sharp and "C#" for want of an
    // octave.
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return std::nullopt;
    const int octave = name[i] - '0';
    // A4 gives (4 + 1) * 12 + 9 = 69, hence 440 Hz; Cb4 gives 59, the same as B3.
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

std::optional<Wave> ParseWave(const std::string& name) {
    if (name == "sine") return Wave::Sine;
    if (name == "square") return Wave::Square;
    if (name == "triangle") return Wave::Triangle;
    if (name == "saw") return Wave::Saw;
    return std::nullopt;
}

float Oscillator(Wave wave, double phase) {
    // Using floor wraps negative phases too: -0.25 becomes 0.75.
    const float p = static_cast<float>(phase - std::floor(phase));
    switch (wave) {
        case Wave::Sine: return std::sin(2 * kPi * p);
        // A touch of rounding on the edges keeps square and saw from sounding harsh at 44.1 kHz.
        case Wave::Square: return std::tanh(6.0f * std::sin(2 * kPi * p)) * 0.8f;
        case Wave::Triangle: return p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
        case Wave::Saw: return (2 * p - 1) * 0.8f;
    }
    return 0;
}

float Envelope::At(float t, float held) const {
    if (t < 0) return 0;
    auto sustained = [this](float u) {
        if (attack > 0 && u < attack) return u / attack;
        const float d = u - attack;
        if (decay > 0 && d < decay) return 1.0f - (1.0f - sustain) * (d / decay);
        return sustain;
    };
    if (t < held) return sustained(t);
    // Release fades from the level reached at `held`, not from sustain: with a 0.1 s attack, a
    // note held 0.05 s fades from 0.5, avoiding a jump.
    const float level = sustained(held);
    if (release <= 0) return 0;
    const float r = t - held;
    return r >= release ? 0.0f : level * (1.0f - r / release);
}

float Noise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

void OnePoleLowpass::SetCutoff(float hz) {
    const float x = std::exp(-2.0f * kPi * std::clamp(hz, 1.0f, kSampleRate * 0.49f) / kSampleRate);
    a_ = 1.0f - x;
}

// Changes only the coefficients and keeps the sample history, so retuning mid-sound doesn't
// restart the filter.
void BandPass::Set(float centreHz, float q) {
    const float w0 = 2 * kPi * std::clamp(centreHz, 20.0f, kSampleRate * 0.45f) / kSampleRate;
    const float alpha = std::sin(w0) / (2 * std::max(q, 0.05f));
    const float a0 = 1 + alpha;
    b0_ = alpha / a0;
    b2_ = -alpha / a0;
    a1_ = -2 * std::cos(w0) / a0;
    a2_ = (1 - alpha) / a0;
}

float BandPass::Process(float x) {
    const float y = b0_ * x + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older sample must be shifted before the newer one is overwritten.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

void MixInto(std::vector<float>& dst, const std::vector<float>& src, std::size_t offset, float gain) {
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    if (Measuring()) return;  // silent buffers: only the size counts
    for (std::size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

}  // namespace engine::synth
