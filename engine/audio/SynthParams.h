// Reading one entry of the sound table: typed parameters with defaults, note lists and
// envelopes. A parameter of the wrong type or an unknown note throws std::runtime_error with a
// message naming the key, which the synthesiser turns into one error line for that entry.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/SynthPrimitives.h"

namespace engine::synth {

// One step of a note list: a rest (no frequencies), a note or a chord ("C4+E4+G4"), for `beats`.
struct NoteEvent {
    std::vector<float> freqs;
    float beats = 1;
};

class Params {
public:
    explicit Params(const nlohmann::json& object, std::string where = "");
    bool Has(const char* key) const { return j_.contains(key); }
    float Number(const char* key, float fallback) const;
    int Integer(const char* key, int fallback) const;
    bool Flag(const char* key, bool fallback) const;
    std::string Text(const char* key, const std::string& fallback) const;
    Wave WaveOf(const char* key, Wave fallback) const;
    std::vector<float> Numbers(const char* key, std::vector<float> fallback) const;
    Envelope Env(const char* key, Envelope fallback) const;
    // Frequencies from a list of note names or numbers (Hz); `fallback` when the key is absent.
    std::vector<float> Frequencies(const char* key, std::vector<float> fallback) const;
    // A list of steps: "C5", ["E5", 0.5], "R" (rest), "C4+E4" (chord), [440, 2] (Hz).
    std::vector<NoteEvent> Notes(const char* key) const;
    // A nested object (empty parameters when absent).
    Params Sub(const char* key) const;
    const nlohmann::json& Json() const { return j_; }

    [[noreturn]] void Fail(const std::string& key, const std::string& what) const;

private:
    nlohmann::json j_;
    std::string where_;
};

// "C4+E4+G4" or "A4" or a number -> frequencies; empty for a rest ("R", "-").
std::vector<float> ParseChord(const nlohmann::json& value, const Params& owner, const std::string& key);

}  // namespace engine::synth
