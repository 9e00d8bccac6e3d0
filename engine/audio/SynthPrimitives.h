// Building blocks of the sound synthesiser: note names, oscillators, an ADSR envelope, a
// deterministic noise source and simple filters. Everything is plain float maths at 44.1 kHz, so
// the same table renders the same samples on every machine.
#pragma once
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine::synth {

constexpr int kSampleRate = 44100;
constexpr float kPi = 3.14159265358979f;

// "A4" = 440 Hz, "C#5", "Bb3", "F##2" is refused. Octaves 0..9. Nothing for anything else.
std::optional<float> NoteFrequency(const std::string& name);

enum class Wave { Sine, Square, Triangle, Saw };
std::optional<Wave> ParseWave(const std::string& name);
// phase in cycles; only its fractional part matters.
float Oscillator(Wave wave, double phase);

struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 1.0f;
    float release = 0.05f;
    // Amplitude t seconds after the note began, for a note held `held` seconds (release follows).
    float At(float t, float held) const;
    float Tail() const { return release; }
};

// xorshift32: cheap, and reproducible across platforms (std:: distributions are not).
class Noise {
public:
    explicit Noise(std::uint32_t seed = 0x9E3779B9u) : state_(seed ? seed : 1u) {}
    float Next();  // uniform in [-1, 1]
    float Uniform(float lo, float hi) { return lo + (Next() * 0.5f + 0.5f) * (hi - lo); }

private:
    std::uint32_t state_;
};

class OnePoleLowpass {
public:
    void SetCutoff(float hz);
    float Process(float x) {
        y_ += a_ * (x - y_);
        return y_;
    }

private:
    float a_ = 1.0f;
    float y_ = 0;
};

class OnePoleHighpass {
public:
    void SetCutoff(float hz) { low_.SetCutoff(hz); }
    float Process(float x) { return x - low_.Process(x); }

private:
    OnePoleLowpass low_;
};

// RBJ band-pass (constant peak gain); cheap enough to retune every sample for sweeps.
class BandPass {
public:
    void Set(float centreHz, float q);
    float Process(float x);

private:
    float b0_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

inline std::size_t SecondsToSamples(double s) {
    return s <= 0 ? 0 : static_cast<std::size_t>(std::llround(s * kSampleRate));
}

// Adds `src` into `dst` at `offset`, growing dst as needed.
void MixInto(std::vector<float>& dst, const std::vector<float>& src, std::size_t offset, float gain = 1.0f);

}  // namespace engine::synth
