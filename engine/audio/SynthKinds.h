// The sound kinds of the synthesiser. Each renders one event of its kind from the entry's
// parameters as float samples (not yet normalised); the synthesiser repeats, loops, normalises
// and converts the result. Kinds with a rhythm (note lists) report its length in `period`, which
// is where a looping entry wraps round.
#pragma once
#include <vector>

#include "engine/audio/SynthParams.h"

namespace engine::synth {

using Buffer = std::vector<float>;

// While one lives on this thread, the kinds work out their buffers' sizes and check their
// parameters as always but leave the samples silent: how long a clip will be, for the cost of
// reading its entry. Lengths that hang on the noise the samples draw (a jittered train) are
// not exact this way; the synthesiser knows which those are.
class MeasureScope {
public:
    MeasureScope();
    ~MeasureScope();
    MeasureScope(const MeasureScope&) = delete;
    MeasureScope& operator=(const MeasureScope&) = delete;
};
bool Measuring();

Buffer RenderClick(const Params& p, Noise& noise);
Buffer RenderChime(const Params& p, std::size_t* period);
// Noise/water and hum/machine: a texture of a tone layer, a noise layer and bubbles, with
// amplitude modulation and pulses. A looping texture is rendered without its envelope.
Buffer RenderTexture(const Params& p, bool humDefaults, double seconds, bool loop, Noise& noise);
Buffer RenderPluck(const Params& p, Noise& noise, std::size_t* period);
Buffer RenderMelody(const Params& p, bool brass, std::size_t* period);
Buffer RenderCoin(const Params& p);
Buffer RenderWhoosh(const Params& p, Noise& noise);
Buffer RenderPop(const Params& p, Noise& noise);
// A whole music loop, exactly bars x beatsPerBar beats long, tails folded back into the start.
Buffer RenderMusic(const Params& p, Noise& noise);

// Karplus-Strong plucked string.
Buffer KarplusStrong(float freq, double seconds, float damping, float brightness, Noise& noise);

struct ToneSpec {
    Wave wave = Wave::Sine;
    Envelope env;
    float vibratoRate = 5.5f;
    float vibratoDepth = 0;  // fraction of the frequency
    int voices = 1;
    float detuneCents = 0;
    bool brass = false;  // low-pass that opens with the envelope
};
// One held note (or chord), `held` seconds plus the envelope's release.
Buffer ToneNote(const std::vector<float>& freqs, double held, const ToneSpec& spec);

}  // namespace engine::synth
