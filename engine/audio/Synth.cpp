/*
 * Turns a table entry into finished samples, or into just their count, by one and the same path.
 * RenderEntry reads the common parameters, takes the music, texture or event branch, then levels,
 * fades and converts the mix to 16 bits. MeasureEntry runs that path inside a MeasureScope, under
 * which the renderers hand back silent buffers of the right length; Render and the callback made
 * by Lazy run it outside one. Faults travel as exceptions up to Render and MeasureEntry, which log
 * them and return nothing.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "engine/audio/SynthKinds.h"
#include "engine/core/Log.h"

namespace engine {

using namespace synth;

namespace {

bool IsTexture(const std::string& kind) {
    return kind == "noise" || kind == "water" || kind == "hum" || kind == "machine";
}

// Only the kinds built from a note list write `period`; for the others it keeps the caller's 0,
// which RenderEntry reads as "loop over the whole buffer".
Buffer RenderEvent(const std::string& kind, const Params& p, Noise& noise, std::size_t* period) {
    if (kind == "click") return RenderClick(p, noise);
    if (kind == "chime") return RenderChime(p, period);
    if (kind == "pluck") return RenderPluck(p, noise, period);
    if (kind == "melody" || kind == "jingle") return RenderMelody(p, false, period);
    if (kind == "fanfare") return RenderMelody(p, true, period);
    if (kind == "coin") return RenderCoin(p);
    if (kind == "whoosh") return RenderWhoosh(p, noise);
    if (kind == "pop") return RenderPop(p, noise);
    p.Fail("kind", "unknown kind \"" + kind + "\"");
}

// Crossfades the extra tail into the head so that the last sample runs on into the first.
Buffer FoldCrossfade(Buffer b, std::size_t length) {
    // The buffer must be at least `length` long. At i = 0 the weight w is 0, so the head starts
    // with b[length], the very sample that followed b[length - 1] before the cut; by the end of
    // the fade the head's own samples have taken over.
    const std::size_t fade = b.size() - length;
    for (std::size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / fade;
        b[i] = b[i] * w + b[length + i] * (1 - w);
    }
    b.resize(length);
    return b;
}

// The entry's samples, or (measuring) only how many there will be: `pcm` is left empty then.
// Throws on a faulty entry, in both modes alike.
struct Rendered {
    std::vector<std::int16_t> pcm;
    std::size_t samples = 0;
    bool loop = false;
    // False only for a jittered train that does not loop; MeasureEntry then reports 0 samples.
    bool exactWhenMeasured = true;
};

Rendered RenderEntry(const nlohmann::json& entry, const std::string& name) {
    const bool measuring = Measuring();
    Params p(entry, name);
    const std::string kind = p.Text("kind", "");
    if (kind.empty()) p.Fail("kind", "missing");
    const bool music = kind == "music";
    const bool loop = music || p.Flag("loop", false);
    const int repeat = p.Integer("repeat", 1);
    const float interval = p.Number("interval", 0);
    const float slowdown = p.Number("slowdown", 1);
    const float jitter = p.Number("jitter", 0);
    const float falloff = p.Number("falloff", 1);
    const float gain = p.Number("gain", music ? 0.6f : 0.7f);
    if (repeat < 1 || repeat > 2000) p.Fail("repeat", "must be between 1 and 2000");
    if (repeat > 1 && !(interval > 0)) p.Fail("interval", "a repeated sound needs an interval above 0");
    if (!(slowdown > 0)) p.Fail("slowdown", "must be above 0");
    if (!(gain > 0 && gain <= 1)) p.Fail("gain", "must be above 0 and at most 1");
    // Without a seed the name supplies one, so two entries alike but for their names get different
    // noise. The mask keeps the hash within a non-negative int.
    Noise noise(
        static_cast<std::uint32_t>(p.Integer("seed", static_cast<int>(std::hash<std::string>{}(name)&0x7fffffff))));

    Buffer out;
    if (music) {
        out = RenderMusic(p, noise);
    } else if (IsTexture(kind) && repeat == 1) {
        const bool hum = kind == "hum" || kind == "machine";
        const double seconds = p.Number("duration", 1.0f);
        if (!(seconds >= 0.02 && seconds <= 60)) p.Fail("duration", "must be between 0.02 and 60");
        if (loop) {
            const std::size_t length = SecondsToSamples(seconds);
            // Extra sound to fold into the head: a quarter of the duration, at most 0.25 s. A 0.4
            // s loop renders 0.5 s, a 2 s loop 2.25 s.
            const double fade = std::min(0.25, seconds / 4);
            out = FoldCrossfade(RenderTexture(p, hum, seconds + fade, true, noise), length);
        } else {
            out = RenderTexture(p, hum, seconds, false, noise);
        }
    } else {
        std::size_t period = 0;
        const Buffer one = IsTexture(kind) ? RenderTexture(p, kind == "hum" || kind == "machine",
                                                           p.Number("duration", 1.0f), false, noise)
                                           : RenderEvent(kind, p, noise, &period);
        // With interval 0.5, slowdown 0.8 and repeat 3 the events start at 0, 0.5 and 0.9 s, and
        // onset ends at 1.22 s, which is the length if the train loops. The first event is never
        // jittered, and a shift that would land before 0 is held at 0.
        double onset = 0, step = interval, level = 1;
        for (int k = 0; k < repeat; ++k) {
            const double shift = jitter > 0 && k > 0 ? noise.Uniform(-jitter, jitter) : 0.0;
            MixInto(out, one, SecondsToSamples(std::max(0.0, onset + shift)), static_cast<float>(level));
            onset += step;
            step *= slowdown;
            level *= falloff;
        }
        if (loop) {
            // A loop wraps round after its own rhythm — `repeat` intervals, or the note list —
            // with the tails that ring past that point folded back into the start.
            const std::size_t length = repeat > 1 ? SecondsToSamples(onset) : (period ? period : out.size());
            // Checked before the fold below, which takes a remainder by length.
            if (length == 0) p.Fail("loop", "nothing to loop");
            for (std::size_t i = length; i < out.size(); ++i) out[i % length] += out[i];
            // This also lengthens: a sound shorter than its rhythm is padded with silence up to
            // the wrap point.
            out.resize(length);
        }
    }
    if (out.empty()) p.Fail("kind", "renders nothing");
    Rendered result;
    result.samples = out.size();
    result.loop = loop;
    // A train's jitter comes from the noise its events drew, which measuring does not draw;
    // a looping train wraps at its rhythm whatever the jitter.
    result.exactWhenMeasured = !(repeat > 1 && jitter > 0 && !loop);
    // Must come before the peak test, since a measured buffer is all zeros and would be refused as
    // silence.
    if (measuring) return result;

    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    if (!(peak > 1e-6f)) p.Fail("kind", "renders silence");
    // The loudest sample is brought to `gain`: a mix peaking at 2.5 with gain 0.7 is scaled by
    // 0.28. Summed events may therefore exceed 1 until here.
    const float scale = gain / peak;
    if (!loop) {
        // Short fades so a one-shot never starts or stops with a click.
        const std::size_t in = std::min(out.size(), SecondsToSamples(0.001));
        const std::size_t fadeOut = std::min(out.size(), SecondsToSamples(0.005));
        for (std::size_t i = 0; i < in; ++i) out[i] *= static_cast<float>(i) / in;
        for (std::size_t i = 0; i < fadeOut; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / fadeOut;
    }
    result.pcm.resize(out.size());
    for (std::size_t i = 0; i < out.size(); ++i)
        result.pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(out[i] * scale, -1.0f, 1.0f) * 32767.0f));
    return result;
}

std::string EntryName(const nlohmann::json& entry) {
    if (entry.is_object() && entry.contains("name") && entry.at("name").is_string())
        return entry.at("name").get<std::string>();
    return {};
}

}  // namespace

std::shared_ptr<AudioClip> Synth::Render(const nlohmann::json& entry) {
    const std::string name = EntryName(entry);
    if (name.empty()) {
        Log::Error("Sound table: an entry has no name");
        return nullptr;
    }
    try {
        Rendered r = RenderEntry(entry, name);
        return std::make_shared<AudioClip>(name, std::move(r.pcm), kSampleRate, r.loop);
    } catch (const std::exception& e) {
        Log::Error(Log::Cat("Sound table: ", e.what()));
        return nullptr;
    }
}

std::optional<Synth::Measure> Synth::MeasureEntry(const nlohmann::json& entry) {
    const std::string name = EntryName(entry);
    if (name.empty()) {
        Log::Error("Sound table: an entry has no name");
        return std::nullopt;
    }
    try {
        // Has to outlive the RenderEntry call; its destructor also ends measuring when that call
        // throws.
        MeasureScope measuring;
        const Rendered r = RenderEntry(entry, name);
        return Measure{name, r.exactWhenMeasured ? r.samples : 0, r.loop};
    } catch (const std::exception& e) {
        Log::Error(Log::Cat("Sound table: ", e.what()));
        return std::nullopt;
    }
}

std::shared_ptr<AudioClip> Synth::Lazy(const nlohmann::json& entry) {
    auto m = MeasureEntry(entry);
    if (!m) return nullptr;
    // The entry and name are captured by value, so the clip can render long after the table is
    // gone.
    auto render = [entry, name = m->name]() -> std::vector<std::int16_t> {
        try {
            return RenderEntry(entry, name).pcm;
        } catch (const std::exception&) {
            return {};  // measuring read the same entry without fault: not reached
        }
    };
    return std::make_shared<AudioClip>(m->name, m->samples, kSampleRate, m->loop, std::move(render));
}

// Nothing ties this list to the dispatch: a new kind has to be added here as well as to IsTexture,
// RenderEvent or the music branch.
const std::vector<std::string>& Synth::Kinds() {
    static const std::vector<std::string> kinds = {"click",  "chime",  "noise",  "water", "hum", "machine", "pluck",
                                                   "melody", "jingle", "whoosh", "coin",  "pop", "fanfare", "music"};
    return kinds;
}

}  // namespace engine
