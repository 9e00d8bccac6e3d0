/*
 * Synthesises each kind of sound as a floating-point buffer, not yet levelled. The renderers read
 * and check their parameters, work out the length, and only then make samples, so that under a
 * MeasureScope they find the same parameter faults and return a silent buffer of equal length.
 * Melody and music build their notes with ToneNote, pluck and the arpeggio with KarplusStrong, and
 * MixInto lays the pieces on a timeline. One Noise is handed through all random parts of an entry,
 * so changing the order or number of draws changes every later random sound in it.
 */
#include "engine/audio/SynthKinds.h"

#include <algorithm>
#include <cmath>

namespace engine::synth {

namespace {
// A count rather than a flag, so scopes may nest. Being per thread, measuring on one thread does
// not silence a render under way on another.
thread_local int t_measuring = 0;
}  // namespace

MeasureScope::MeasureScope() { ++t_measuring; }
MeasureScope::~MeasureScope() { --t_measuring; }
bool Measuring() { return t_measuring > 0; }

namespace {

double Seconds(std::size_t i) { return static_cast<double>(i) / kSampleRate; }

// Both ends are allowed. The negated test also refuses NaN, which a plain "below lo or above hi"
// would let through.
void Require(const Params& p, const char* key, float value, float lo, float hi) {
    if (!(value >= lo && value <= hi))
        p.Fail(key, "must be between " + std::to_string(lo) + " and " + std::to_string(hi));
}

}  // namespace

// Sums one oscillator bank per frequency under a shared envelope. The release comes on top of
// `held`, so the buffer is longer than the note's written length and the tail overlaps whatever
// the caller places next.
Buffer ToneNote(const std::vector<float>& freqs, double held, const ToneSpec& spec) {
    const std::size_t n = SecondsToSamples(held + spec.env.release);
    Buffer out(n, 0.0f);
    if (freqs.empty() || Measuring()) return out;
    // Dividing by the root of the note count keeps chords about as loud as single notes: four
    // notes are each scaled by 0.5.
    const float chordScale = 1.0f / std::sqrt(static_cast<float>(freqs.size()));
    // At least one voice, because the sum is divided by this count below.
    const int voices = std::max(1, spec.voices);
    for (float f : freqs) {
        std::vector<double> phase(voices, 0.0);
        std::vector<float> ratio(voices, 1.0f);
        for (int v = 0; v < voices; ++v) {
            // Spreads the voices evenly from -detuneCents to +detuneCents: three voices at 7 give
            // -7, 0 and +7. The single voice is handled apart because voices - 1 would be 0. As
            // 1200 cents make an octave, the next line turns them into a frequency ratio.
            const float cents = voices == 1 ? 0.0f : spec.detuneCents * (2.0f * v / (voices - 1) - 1.0f);
            ratio[v] = std::pow(2.0f, cents / 1200.0f);
            phase[v] = 0.17 * v;  // voices start apart so they do not cancel at the onset
        }
        OnePoleLowpass lp;
        for (std::size_t i = 0; i < n; ++i) {
            const float t = static_cast<float>(Seconds(i));
            const float a = spec.env.At(t, static_cast<float>(held));
            // Vibrato deepens over the first 0.15 s, so the note starts on its true pitch.
            const float vib =
                spec.vibratoDepth == 0
                    ? 1.0f
                    : 1.0f + spec.vibratoDepth * std::sin(2 * kPi * spec.vibratoRate * t) * std::min(1.0f, t / 0.15f);
            float s = 0;
            for (int v = 0; v < voices; ++v) {
                s += Oscillator(spec.wave, phase[v]);
                // Phase is counted in cycles, not radians, and accumulated step by step, so the
                // changing vibrato bends the pitch without a jump in the wave.
                phase[v] += f * vib * ratio[v] / kSampleRate;
            }
            s /= voices;
            if (spec.brass) {
                // The cutoff follows the envelope, so louder means brighter: at 440 Hz it runs
                // from 660 Hz at level 0 to 4160 Hz at full level.
                lp.SetCutoff(f * 1.5f + 3500.0f * a);
                s = lp.Process(s);
            }
            out[i] += s * a * chordScale;
        }
    }
    return out;
}

// Plucked string: a burst of noise goes round a delay line one period long and is averaged on each
// pass, which wears the high frequencies away first. At 440 Hz the line holds 100 samples.
Buffer KarplusStrong(float freq, double seconds, float damping, float brightness, Noise& noise) {
    const std::size_t n = SecondsToSamples(seconds);
    Buffer out(n, 0.0f);
    if (Measuring()) return out;
    // The averaging filter delays by half a sample, so the loop is half a sample shorter.
    const std::size_t period =
        std::max<std::size_t>(2, static_cast<std::size_t>(std::lround(kSampleRate / freq - 0.5)));
    std::vector<float> line(period);
    float smooth = 0;
    for (float& x : line) {
        // A brightness of 1 keeps the raw noise; lower values low-pass it. The floor of 0.05
        // matters because at 0 `smooth` would never leave 0 and the string would be silent.
        const float raw = noise.Next();
        // A darker pluck starts from smoother noise.
        smooth += (raw - smooth) * std::clamp(brightness, 0.05f, 1.0f);
        x = smooth;
    }
    std::size_t idx = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t next = (idx + 1) % period;
        out[i] = line[idx];
        // Averaging neighbours gives the string its darkening, and damping its overall loss: 0.996
        // takes a further 0.4% on each trip round the line, so high notes, with shorter lines, die
        // sooner.
        line[idx] = damping * 0.5f * (line[idx] + line[next]);
        idx = next;
    }
    // The string may still be sounding when its time is up, so the last 50 ms are faded down to
    // exactly 0.
    const std::size_t fade = std::min(n, SecondsToSamples(0.05));
    for (std::size_t i = 0; i < fade; ++i) out[n - 1 - i] *= static_cast<float>(i) / fade;
    return out;
}

Buffer RenderClick(const Params& p, Noise& noise) {
    const float dur = p.Number("duration", 0.03f);
    const float freq = p.Number("freq", 3000);
    const float mix = p.Number("noise", 0.5f);
    const float decay = p.Number("decay", 0.006f);
    Require(p, "duration", dur, 0.002f, 5);
    Require(p, "noise", mix, 0, 1);
    Require(p, "decay", decay, 0.0005f, 5);
    OnePoleHighpass hp;
    // The filter is set up ahead of the measuring return so that "highpass" is read in both modes.
    hp.SetCutoff(p.Number("highpass", 800));
    const std::size_t n = SecondsToSamples(dur);
    Buffer out(n);
    if (Measuring()) return out;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        // A 0.5 ms rise, then an exponential fall to about 37% after `decay` seconds. The rise
        // keeps the noise part from starting with a step.
        const float env = static_cast<float>(std::exp(-t / decay) * std::min(1.0, t / 0.0005));
        const float tone = std::sin(static_cast<float>(2 * kPi * freq * t));
        out[i] = env * ((1 - mix) * tone + mix * hp.Process(noise.Next()));
    }
    return out;
}

// Strikes each step as a sum of decaying sine partials. The period reported is the time taken by
// the notes' beats alone, without the last ring, so a looped chime keeps its rhythm and its tail
// is folded back by RenderEntry.
Buffer RenderChime(const Params& p, std::size_t* period) {
    const auto steps = p.Notes("notes");
    const float spacing = p.Number("spacing", 0.12f);
    const float decay = p.Number("decay", 0.8f);
    Require(p, "decay", decay, 0.01f, 10);
    std::vector<std::pair<float, float>> partials = {
        {1, 1}, {2.01f, 0.45f}, {3.0f, 0.25f}, {4.17f, 0.15f}, {5.43f, 0.08f}};
    if (p.Has("partials")) {
        const auto& list = p.Json().at("partials");
        if (!list.is_array() || list.empty()) p.Fail("partials", "expected a list of [ratio, level]");
        partials.clear();
        for (const auto& e : list) {
            if (!e.is_array() || e.size() != 2 || !e[0].is_number() || !e[1].is_number())
                p.Fail("partials", "expected a list of [ratio, level]");
            partials.emplace_back(e[0].get<float>(), e[1].get<float>());
        }
    }
    // After five decay times the fundamental is down to e^-5, about 0.7%, so cutting it there is
    // hardly heard.
    const std::size_t strike = SecondsToSamples(decay * 5);
    Buffer out;
    double onset = 0;
    for (const auto& step : steps) {
        Buffer one(strike, 0.0f);
        // A step without frequencies is a rest; the test avoids dividing by zero.
        const float chordScale = step.freqs.empty() ? 0 : 1.0f / std::sqrt(static_cast<float>(step.freqs.size()));
        const std::size_t attack = SecondsToSamples(0.002);
        if (!Measuring())
            for (float f : step.freqs)
                for (auto [ratio, level] : partials) {
                    // A decaying sine by recurrence: one rotation and one multiply per sample.
                    const double w = 2 * kPi * f * ratio / kSampleRate;
                    if (w >= kPi) continue;  // above the Nyquist frequency: it would fold back as noise
                    // Higher partials fade sooner, as in struck metal: with decay 0.8 s, a partial
                    // at ratio 4 gets 0.4 s. `fall` is the factor for one sample.
                    const double fall = std::exp(-1.0 / (decay / std::sqrt(ratio) * kSampleRate));
                    const double c = std::cos(w), sn = std::sin(w);
                    // Starting with im = 0 makes the output, which is the sine part, begin at
                    // zero.
                    double re = level * chordScale, im = 0;  // amplitude times (cos, sin) of the phase
                    for (std::size_t i = 0; i < strike; ++i) {
                        const double ramp = i < attack ? static_cast<double>(i) / attack : 1.0;
                        one[i] += static_cast<float>(im * ramp);
                        // The new real part waits in `nre` because the next line still needs the
                        // old one.
                        const double nre = (re * c - im * sn) * fall;
                        im = (re * sn + im * c) * fall;
                        re = nre;
                    }
                }
        MixInto(out, one, SecondsToSamples(onset));
        onset += step.beats * spacing;
    }
    if (period) *period = SecondsToSamples(onset);
    return out;
}

// Adds up to three layers, tone, noise and bubbles, then shapes the sum. A hum always has the tone
// layer and gets noise only if asked; other textures are the other way round.
Buffer RenderTexture(const Params& p, bool humDefaults, double seconds, bool loop, Noise& noise) {
    const std::size_t n = SecondsToSamples(seconds);
    Buffer out(n, 0.0f);

    // Tone layer: a fundamental with harmonics and a slow pitch wobble (motors, pumps).
    if (p.Has("tone") || humDefaults) {
        Params t = p.Sub("tone");
        const float freq = t.Number("freq", 110);
        const auto harmonics = t.Numbers("harmonics", {1.0f, 0.5f, 0.3f, 0.2f});
        const float level = t.Number("level", 1);
        const float wobbleRate = t.Number("wobbleRate", 0);
        const float wobbleDepth = t.Number("wobbleDepth", 0);
        const Wave wave = t.WaveOf("wave", Wave::Sine);
        Require(t, "freq", freq, 10, 8000);
        double phase = 0;
        for (std::size_t i = 0; i < n && !Measuring(); ++i) {
            const double time = Seconds(i);
            float s = 0;
            for (std::size_t h = 0; h < harmonics.size(); ++h) s += harmonics[h] * Oscillator(wave, phase * (h + 1));
            out[i] += level * s;
            // The wobble alters the phase step, not the phase: 110 Hz with depth 0.02 drifts
            // between 107.8 and 112.2 Hz.
            phase += freq * (1.0 + wobbleDepth * std::sin(2 * kPi * wobbleRate * time)) / kSampleRate;
        }
    }
    // Noise layer: band-limited hiss (water, air, brushes).
    if (p.Has("noise") || !humDefaults) {
        Params z = p.Sub("noise");
        const float level = z.Number("level", 1);
        // Two one-pole filters in series at the same cutoff double the slope, to 12 dB an octave.
        OnePoleLowpass lp1, lp2;
        lp1.SetCutoff(z.Number("lowpass", 8000));
        lp2.SetCutoff(z.Number("lowpass", 8000));
        OnePoleHighpass hp;
        hp.SetCutoff(z.Number("highpass", 100));
        for (std::size_t i = 0; i < n && !Measuring(); ++i)
            out[i] += level * hp.Process(lp2.Process(lp1.Process(noise.Next())));
    }
    // Bubbles: short sine chirps rising in pitch at random moments (pouring, gurgling).
    if (p.Has("bubbles")) {
        Params b = p.Sub("bubbles");
        const float rate = b.Number("rate", 8);
        const float lo = b.Number("low", 400), hi = b.Number("high", 1200);
        const float level = b.Number("level", 0.6f);
        const float len = b.Number("length", 0.04f);
        Require(b, "rate", rate, 0.1f, 500);
        double at = 0;
        while (!Measuring()) {
            // Exponentially distributed waits make the bubbles arrive at random with `rate` per
            // second on average: rate 8 means 0.125 s between them. The floor of 1e-4 avoids
            // log(0) and limits a wait to about 9.2 / rate, here 1.15 s.
            at += -std::log(std::max(1e-4f, noise.Uniform(0, 1))) / rate;
            if (at >= seconds) break;
            const float f0 = noise.Uniform(lo, hi);
            const std::size_t start = SecondsToSamples(at);
            double phase = 0;
            for (std::size_t i = 0; i < SecondsToSamples(len) && start + i < n; ++i) {
                const double t = Seconds(i);
                out[start + i] += static_cast<float>(level * std::exp(-t / (len / 3)) * std::sin(2 * kPi * phase));
                // The pitch climbs in a straight line from f0 to three times f0 over the bubble's
                // length, while the level falls to about 5%.
                phase += f0 * (1.0 + 2.0 * t / len) / kSampleRate;
            }
        }
    }
    // Slow swell and rhythmic thumps (drums turning, footsteps on a belt, a broom's strokes).
    const float modRate = p.Number("modRate", 0), modDepth = p.Number("modDepth", 0);
    const float pulseRate = p.Number("pulseRate", 0), pulseDepth = p.Number("pulseDepth", 0);
    const float pulseWidth = p.Number("pulseWidth", 0.05f);
    Require(p, "modDepth", modDepth, 0, 1);
    Require(p, "pulseDepth", pulseDepth, 0, 1);
    const Envelope env = p.Env("envelope", Envelope{0.05f, 0, 1, 0.1f});
    // `seconds` is the full length with the release included, so the release is taken off: 1 s
    // with a 0.1 s release is held for 0.9 s.
    const float held = static_cast<float>(std::max(0.0, seconds - env.release));
    for (std::size_t i = 0; i < n && !Measuring(); ++i) {
        const double t = Seconds(i);
        float a = 1;
        // The swell only ever lowers the level, moving between 1 - modDepth and 1.
        if (modRate > 0) a *= 1 - modDepth * (0.5f + 0.5f * static_cast<float>(std::sin(2 * kPi * modRate * t)));
        if (pulseRate > 0) {
            // Time since the latest thump: at pulseRate 2 and t = 1.2 s it is 0.2 s. With width
            // 0.05 and depth 1 the level has by then dropped to e^-4, about 2%.
            const double since = std::fmod(t, 1.0 / pulseRate);
            a *= (1 - pulseDepth) + pulseDepth * static_cast<float>(std::exp(-since / pulseWidth));
        }
        // A loop keeps its level at both ends, since an attack and release would be heard as a dip
        // at every turn; RenderEntry's crossfade joins the ends instead.
        if (!loop) a *= env.At(static_cast<float>(t), held);
        out[i] *= a;
    }
    return out;
}

// Each note of a chord is its own string, started k * strum seconds after the first: by default
// the third note comes 24 ms late. Frequencies thus sound in their listed order. As with chimes,
// the period leaves out the ringing.
Buffer RenderPluck(const Params& p, Noise& noise, std::size_t* period) {
    const auto steps = p.Notes("notes");
    const float spacing = p.Number("spacing", 0.25f);
    const float ring = p.Number("ring", 1.2f);
    const float damping = p.Number("damping", 0.996f);
    const float brightness = p.Number("brightness", 0.7f);
    const float strum = p.Number("strum", 0.012f);
    Require(p, "ring", ring, 0.02f, 10);
    Require(p, "damping", damping, 0.9f, 1.0f);
    Require(p, "brightness", brightness, 0, 1);
    Buffer out;
    double onset = 0;
    for (const auto& step : steps) {
        for (std::size_t k = 0; k < step.freqs.size(); ++k)
            MixInto(out, KarplusStrong(step.freqs[k], ring, damping, brightness, noise),
                    SecondsToSamples(onset + k * strum), 1.0f / std::sqrt(static_cast<float>(step.freqs.size())));
        onset += step.beats * spacing;
    }
    if (period) *period = SecondsToSamples(onset);
    return out;
}

Buffer RenderMelody(const Params& p, bool brass, std::size_t* period) {
    const auto steps = p.Notes("notes");
    const float tempo = p.Number("tempo", 120);
    Require(p, "tempo", tempo, 20, 600);
    // The share of a step's time for which the note is held: one beat at tempo 120 lasts 0.5 s,
    // and at 0.85 it is held for 0.425 s before its release.
    const float legato = p.Number("legato", brass ? 0.95f : 0.85f);
    ToneSpec spec;
    spec.wave = p.WaveOf("wave", brass ? Wave::Saw : Wave::Square);
    spec.env = p.Env("envelope", brass ? Envelope{0.03f, 0.1f, 0.8f, 0.12f} : Envelope{0.005f, 0.08f, 0.6f, 0.08f});
    spec.vibratoRate = p.Number("vibratoRate", 5.5f);
    spec.vibratoDepth = p.Number("vibratoDepth", brass ? 0.004f : 0.0f);
    spec.voices = p.Integer("voices", brass ? 2 : 1);
    spec.detuneCents = p.Number("detune", brass ? 7.0f : 0.0f);
    spec.brass = brass;
    const double beat = 60.0 / tempo;
    Buffer out;
    double onset = 0;
    for (const auto& step : steps) {
        if (!step.freqs.empty())
            MixInto(out, ToneNote(step.freqs, step.beats * beat * legato, spec), SecondsToSamples(onset));
        onset += step.beats * beat;
    }
    // Rests add no samples, so a melody ending in one would come out short; this pads it to its
    // full written time.
    if (out.size() < SecondsToSamples(onset)) out.resize(SecondsToSamples(onset), 0.0f);
    if (period) *period = SecondsToSamples(onset);
    return out;
}

// Two notes in a row: the first is held for `first` seconds, the second dies away over `decay`.
Buffer RenderCoin(const Params& p) {
    const auto freqs = p.Frequencies("notes", {*NoteFrequency("B5"), *NoteFrequency("E6")});
    if (freqs.size() != 2) p.Fail("notes", "a coin is two notes");
    const float first = p.Number("first", 0.07f);
    const float decay = p.Number("decay", 0.35f);
    Require(p, "first", first, 0.01f, 1);
    Require(p, "decay", decay, 0.02f, 3);
    const Wave wave = p.WaveOf("wave", Wave::Square);
    const std::size_t n1 = SecondsToSamples(first), n = n1 + SecondsToSamples(decay);
    Buffer out(n);
    if (Measuring()) return out;
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const bool second = i >= n1;
        const double t = second ? Seconds(i - n1) : Seconds(i);
        // The second note starts at level 1, where the first left off, and the phase runs on
        // through the change, so the join does not click. At a quarter of `decay` per time
        // constant it ends near 2%.
        const double a = second ? std::exp(-t / (decay / 4)) : std::min(1.0, t / 0.002);
        out[i] = static_cast<float>(a) * Oscillator(wave, phase);
        phase += (second ? freqs[1] : freqs[0]) / static_cast<double>(kSampleRate);
    }
    return out;
}

Buffer RenderWhoosh(const Params& p, Noise& noise) {
    const float dur = p.Number("duration", 0.4f);
    const float from = p.Number("from", 300), to = p.Number("to", 3000);
    const float q = p.Number("q", 1.2f);
    Require(p, "duration", dur, 0.02f, 10);
    Require(p, "from", from, 20, 20000);
    Require(p, "to", to, 20, 20000);
    // By default the level rises over 45% of the duration and falls over the remaining 55%.
    const Envelope env = p.Env("envelope", Envelope{0.45f * dur, 0, 1, 0.55f * dur});
    const float held = std::max(0.0f, dur - env.release);
    const std::size_t n = SecondsToSamples(dur);
    Buffer out(n);
    if (Measuring()) return out;
    BandPass bp;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        // The sweep is geometric, equal ratios in equal times, so it sounds even to the ear: from
        // 300 to 3000 Hz it passes 949 Hz halfway.
        bp.Set(static_cast<float>(from * std::pow(to / from, t / dur)), q);
        out[i] = bp.Process(noise.Next()) * env.At(static_cast<float>(t), held);
    }
    return out;
}

Buffer RenderPop(const Params& p, Noise& noise) {
    const float dur = p.Number("duration", 0.08f);
    const float from = p.Number("from", 900), to = p.Number("to", 180);
    const float decay = p.Number("decay", dur / 3);
    const float noiseLevel = p.Number("noise", 0);
    const float noiseDecay = p.Number("noiseDecay", 0.02f);
    Require(p, "duration", dur, 0.01f, 5);
    Require(p, "from", from, 20, 20000);
    Require(p, "to", to, 20, 20000);
    const std::size_t n = SecondsToSamples(dur);
    Buffer out(n);
    if (Measuring()) return out;
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = Seconds(i);
        const double attack = std::min(1.0, t / 0.001);
        out[i] = static_cast<float>(attack * (std::exp(-t / decay) * std::sin(2 * kPi * phase) +
                                              noiseLevel * std::exp(-t / noiseDecay) * noise.Next()));
        // The same geometric glide as in a whoosh, here on a sine's pitch: 900 to 180 Hz passes
        // about 402 Hz halfway.
        phase += from * std::pow(to / from, t / dur) / kSampleRate;
    }
    return out;
}

namespace {

Buffer Kick() {
    Buffer out(SecondsToSamples(0.18));
    if (Measuring()) return out;
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        out[i] = static_cast<float>(std::exp(-t / 0.06) * std::sin(2 * kPi * phase));
        // The pitch drops quickly from 135 Hz towards 45 Hz, being near 78 Hz after 30 ms; that
        // fall gives the drum its punch.
        phase += (45 + 90 * std::exp(-t / 0.03)) / kSampleRate;
    }
    return out;
}

Buffer Hat(Noise& noise) {
    Buffer out(SecondsToSamples(0.04));
    if (Measuring()) return out;
    OnePoleHighpass hp;
    hp.SetCutoff(7000);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(std::exp(-Seconds(i) / 0.01)) * hp.Process(noise.Next());
    return out;
}

Buffer Snare(Noise& noise) {
    Buffer out(SecondsToSamples(0.15));
    if (Measuring()) return out;
    BandPass bp;
    bp.Set(1800, 0.8f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = Seconds(i);
        // Band-passed noise for the rattle over a quiet 185 Hz sine for the drum's body, both
        // under one decay.
        out[i] = static_cast<float>(std::exp(-t / 0.04) *
                                    (bp.Process(noise.Next()) * 1.5 + 0.4 * std::sin(2 * kPi * 185 * t)));
    }
    return out;
}

// Beats count from 0 and may be fractional: a bar of 4 accepts 3.5 but not 4, which belongs to the
// next bar.
std::vector<float> BeatList(const Params& p, const char* key, std::vector<float> fallback, float beatsPerBar) {
    auto beats = p.Numbers(key, std::move(fallback));
    for (float b : beats)
        if (b < 0 || b >= beatsPerBar) p.Fail(key, "beats must lie inside the bar");
    return beats;
}

}  // namespace

// Layers pad, bass, arpeggio, lead and drums over one chord per bar. The loop length comes from
// tempo and chord count alone: at tempo 96, four bars of four beats are 4 * 2.5 = 10 s.
Buffer RenderMusic(const Params& p, Noise& noise) {
    const float tempo = p.Number("tempo", 96);
    const int beatsPerBar = p.Integer("beatsPerBar", 4);
    Require(p, "tempo", tempo, 20, 300);
    if (beatsPerBar < 1 || beatsPerBar > 16) p.Fail("beatsPerBar", "must be between 1 and 16");
    if (!p.Has("chords") || !p.Json().at("chords").is_array() || p.Json().at("chords").empty())
        p.Fail("chords", "expected one chord per bar");
    std::vector<std::vector<float>> chords;
    for (const auto& c : p.Json().at("chords")) {
        chords.push_back(ParseChord(c, p, "chords"));
        // The bass and arpeggio below take the lowest tone of each bar without testing for an
        // empty chord.
        if (chords.back().empty()) p.Fail("chords", "a bar needs a chord");
    }
    const double beat = 60.0 / tempo;
    const double bar = beat * beatsPerBar;
    const std::size_t loop = SecondsToSamples(bar * chords.size());
    Buffer out(loop, 0.0f);
    auto at = [&](double seconds) { return SecondsToSamples(seconds); };
    // Measuring still reads every layer's parameters, so a faulty one is found; the layers' notes
    // are silent and cost nothing.

    if (p.Has("pad")) {
        Params pad = p.Sub("pad");
        ToneSpec spec;
        spec.wave = pad.WaveOf("wave", Wave::Triangle);
        spec.env = Envelope{pad.Number("attack", 0.25f), 0, 1, pad.Number("release", 0.5f)};
        spec.voices = 2;
        spec.detuneCents = 6;
        const float level = pad.Number("level", 0.2f);
        // Each chord is held for the whole bar and its release rings into the next, which blends
        // the changes; the last bar's release is folded into the first.
        for (std::size_t b = 0; b < chords.size(); ++b)
            MixInto(out, ToneNote(chords[b], bar, spec), at(b * bar), level);
    }
    if (p.Has("bass")) {
        Params bass = p.Sub("bass");
        ToneSpec spec;
        spec.wave = bass.WaveOf("wave", Wave::Triangle);
        spec.env = Envelope{0.01f, 0.1f, 0.7f, 0.08f};
        const float level = bass.Number("level", 0.5f);
        const float length = bass.Number("length", 0.9f);
        const auto pattern = BeatList(bass, "pattern", {0, 2}, static_cast<float>(beatsPerBar));
        for (std::size_t b = 0; b < chords.size(); ++b) {
            // An octave below the chord's lowest tone, then down by octaves until it is at most
            // 130 Hz: 220 Hz gives 110, while 261.6 gives 130.8 and so 65.4.
            float root = *std::min_element(chords[b].begin(), chords[b].end()) / 2;
            while (root > 130) root /= 2;
            for (float pos : pattern)
                MixInto(out, ToneNote({root}, length * beat, spec), at(b * bar + pos * beat), level);
        }
    }
    if (p.Has("arpeggio")) {
        Params arp = p.Sub("arpeggio");
        const float level = arp.Number("level", 0.3f);
        const float step = arp.Number("step", 0.5f);
        const float ring = arp.Number("ring", 0.7f);
        Require(arp, "step", step, 0.125f, static_cast<float>(beatsPerBar));
        for (std::size_t b = 0; b < chords.size(); ++b) {
            std::vector<float> tones = chords[b];
            std::sort(tones.begin(), tones.end());
            // The lowest tone an octave up completes the run, so a triad gives four tones.
            tones.push_back(tones.front() * 2);
            // The small addition keeps a quotient that rounding left just under a whole number
            // from losing the bar's last note.
            const int count = static_cast<int>(std::floor(beatsPerBar / step + 1e-4));
            for (int k = 0; k < count; ++k) {
                const std::size_t len = tones.size();
                const std::size_t cycle = 2 * len - 2;  // up then down, without repeating the ends
                std::size_t idx = cycle ? static_cast<std::size_t>(k) % cycle : 0;
                // The second half of the cycle is mirrored: four tones make a cycle of 6 and the
                // order 0 1 2 3 2 1, with k = 4 giving 6 - 4 = 2.
                if (idx >= len) idx = cycle - idx;
                MixInto(out, KarplusStrong(tones[idx], ring, 0.995f, 0.6f, noise), at(b * bar + k * step * beat),
                        level);
            }
        }
    }
    if (p.Has("melody")) {
        Params lead = p.Sub("lead");
        ToneSpec spec;
        spec.wave = lead.WaveOf("wave", Wave::Sine);
        spec.env = lead.Env("envelope", Envelope{0.02f, 0.1f, 0.7f, 0.15f});
        spec.vibratoDepth = lead.Number("vibratoDepth", 0.003f);
        const float level = lead.Number("level", 0.35f);
        // The notes come from "melody" but their sound from the separate "lead" block.
        const auto steps = p.Notes("melody");
        double total = 0;
        for (const auto& s : steps) total += s.beats * beat;
        const double loopSeconds = bar * chords.size();
        // A melody shorter than the loop repeats until the loop is full.
        for (double start = 0; start + 1e-6 < loopSeconds; start += total) {
            double onset = start;
            for (const auto& s : steps) {
                // The last repetition is cut where the loop ends: a 4 s melody in a 10 s loop
                // starts at 0, 4 and 8 s, and the third pass drops the notes due from 10 s on. The
                // 1e-6 stops rounding from letting in a note right at the end.
                if (onset + 1e-6 >= loopSeconds) break;
                if (!s.freqs.empty()) MixInto(out, ToneNote(s.freqs, s.beats * beat * 0.9, spec), at(onset), level);
                onset += s.beats * beat;
            }
        }
    }
    if (p.Has("drums")) {
        Params d = p.Sub("drums");
        const float level = d.Number("level", 0.4f);
        const auto kicks = BeatList(d, "kick", {0, 2}, static_cast<float>(beatsPerBar));
        const auto snares = BeatList(d, "snare", {}, static_cast<float>(beatsPerBar));
        const float hatStep = d.Number("hat", 0);
        // Kick and snare are rendered once and reused at every hit, whereas each hat is made
        // afresh from new noise. Drawing the snare here, after the arpeggio, fixes its place in
        // the noise sequence.
        const Buffer kick = Kick(), snare = Snare(noise);
        for (std::size_t b = 0; b < chords.size(); ++b) {
            for (float k : kicks) MixInto(out, kick, at(b * bar + k * beat), level);
            for (float s : snares) MixInto(out, snare, at(b * bar + s * beat), level * 0.6f);
            // A step of 0, the default, means no hats, and the test also keeps the loop from
            // standing still. A step of 0.5 in a four-beat bar gives eight.
            if (hatStep > 0)
                for (float h = 0; h + 1e-4f < beatsPerBar; h += hatStep)
                    MixInto(out, Hat(noise), at(b * bar + h * beat), level * 0.35f);
        }
    }
    // Fold every tail that rings past the end back into the start: the loop has no seam.
    for (std::size_t i = loop; i < out.size(); ++i) out[i % loop] += out[i];
    // The tails are already added to the start, so the cut loses nothing and the length again
    // matches the bars exactly.
    out.resize(loop);
    return out;
}

}  // namespace engine::synth
