/*
 * Checks and converts JSON values on demand, so a key is validated only when a getter asks for it.
 * Most getters return the fallback for an absent key and hand a wrong type to Fail, which throws.
 * Nested objects are reached through Sub, which extends the dotted path in where_ so that an error
 * deep inside still names its full place. Frequencies and Notes share ParseChord, which reports
 * bad notes through the Params that owns the key.
 */
#include "engine/audio/SynthParams.h"

#include <stdexcept>

namespace engine::synth {

// j_ is an own copy, so a Params may outlive the JSON it was read from; Sub relies on this when it
// passes a temporary. Keep the parentheses: braces can make nlohmann wrap the object in an array.
Params::Params(const nlohmann::json& object, std::string where) : j_(object), where_(std::move(where)) {
    if (!j_.is_object()) throw std::runtime_error(where_ + (where_.empty() ? "" : ": ") + "expected an object");
}

// With where_ "door.env" and key "attack" the message starts "door.env.attack: ". Callers go on
// without an else after calling this, so it must never return.
void Params::Fail(const std::string& key, const std::string& what) const {
    throw std::runtime_error((where_.empty() ? "" : where_ + ".") + key + ": " + what);
}

float Params::Number(const char* key, float fallback) const {
    if (!j_.contains(key)) return fallback;
    const auto& v = j_.at(key);
    if (!v.is_number()) Fail(key, "expected a number");
    return v.get<float>();
}

int Params::Integer(const char* key, int fallback) const {
    if (!j_.contains(key)) return fallback;
    const auto& v = j_.at(key);
    // A JSON 2.0 is stored as a float and is refused here, while Number accepts both 2 and 2.0.
    if (!v.is_number_integer()) Fail(key, "expected a whole number");
    return v.get<int>();
}

bool Params::Flag(const char* key, bool fallback) const {
    if (!j_.contains(key)) return fallback;
    const auto& v = j_.at(key);
    if (!v.is_boolean()) Fail(key, "expected true or false");
    return v.get<bool>();
}

std::string Params::Text(const char* key, const std::string& fallback) const {
    if (!j_.contains(key)) return fallback;
    const auto& v = j_.at(key);
    if (!v.is_string()) Fail(key, "expected a text");
    return v.get<std::string>();
}

Wave Params::WaveOf(const char* key, Wave fallback) const {
    if (!j_.contains(key)) return fallback;
    auto w = ParseWave(Text(key, ""));
    if (!w) Fail(key, "unknown wave (sine, square, triangle, saw)");
    return *w;
}

std::vector<float> Params::Numbers(const char* key, std::vector<float> fallback) const {
    if (!j_.contains(key)) return fallback;
    const auto& v = j_.at(key);
    if (!v.is_array()) Fail(key, "expected a list of numbers");
    std::vector<float> out;
    for (const auto& e : v) {
        if (!e.is_number()) Fail(key, "expected a list of numbers");
        out.push_back(e.get<float>());
    }
    return out;
}

// The by-value fallback doubles as the result: fields missing from the object keep the caller's
// values, so {"attack": 0.1} changes the attack alone.
Envelope Params::Env(const char* key, Envelope fallback) const {
    if (!j_.contains(key)) return fallback;
    Params e = Sub(key);
    fallback.attack = e.Number("attack", fallback.attack);
    fallback.decay = e.Number("decay", fallback.decay);
    fallback.sustain = e.Number("sustain", fallback.sustain);
    fallback.release = e.Number("release", fallback.release);
    return fallback;
}

std::vector<float> ParseChord(const nlohmann::json& value, const Params& owner, const std::string& key) {
    if (value.is_number()) {
        const float hz = value.get<float>();
        if (hz <= 0) owner.Fail(key, "a frequency must be above 0");
        return {hz};
    }
    if (!value.is_string()) owner.Fail(key, "expected a note name, a chord or a frequency");
    const std::string text = value.get<std::string>();
    // Rests must be caught before the note loop, since NoteFrequency refuses both spellings.
    if (text == "R" || text == "-") return {};
    std::vector<float> out;
    std::size_t start = 0;
    // For "C4+E4" start goes 0, 3, 6 and the loop ends past size 5. The <= lets "C4+" yield a
    // final empty note, which is refused instead of being dropped.
    while (start <= text.size()) {
        std::size_t plus = text.find('+', start);
        if (plus == std::string::npos) plus = text.size();
        const std::string note = text.substr(start, plus - start);
        auto f = NoteFrequency(note);
        if (!f) owner.Fail(key, "unknown note \"" + note + "\"");
        out.push_back(*f);
        start = plus + 1;
    }
    return out;
}

std::vector<float> Params::Frequencies(const char* key, std::vector<float> fallback) const {
    if (!j_.contains(key)) return fallback;
    const auto& v = j_.at(key);
    // A single value works without a list. In a list, chords are flattened and rests add nothing:
    // ["A4", "R", 220] gives 440 and 220.
    if (!v.is_array()) return ParseChord(v, *this, key);
    std::vector<float> out;
    for (const auto& e : v)
        for (float f : ParseChord(e, *this, key)) out.push_back(f);
    return out;
}

std::vector<NoteEvent> Params::Notes(const char* key) const {
    if (!j_.contains(key)) Fail(key, "missing");
    const auto& v = j_.at(key);
    if (!v.is_array() || v.empty()) Fail(key, "expected a non-empty list of notes");
    std::vector<NoteEvent> out;
    for (const auto& step : v) {
        NoteEvent ev;
        if (step.is_array()) {
            // The size is tested first, so step[1] is read only when it exists. A bare step keeps
            // the default of one beat.
            if (step.size() != 2 || !step[1].is_number()) Fail(key, "a step is \"C5\" or [\"C5\", beats]");
            ev.freqs = ParseChord(step[0], *this, key);
            ev.beats = step[1].get<float>();
            if (ev.beats <= 0) Fail(key, "beats must be above 0");
        } else {
            ev.freqs = ParseChord(step, *this, key);
        }
        out.push_back(std::move(ev));
    }
    return out;
}

Params Params::Sub(const char* key) const {
    if (!j_.contains(key)) return Params(nlohmann::json::object(), where_.empty() ? key : where_ + "." + key);
    const auto& v = j_.at(key);
    if (!v.is_object()) Fail(key, "expected an object");
    return Params(v, where_.empty() ? key : where_ + "." + key);
}

}  // namespace engine::synth
