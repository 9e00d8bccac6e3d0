// Turns one entry of the sound table (assets/sounds/synth.json) into a clip of 16-bit mono PCM at
// 44.1 kHz. The same entry always renders the same samples; a faulty entry gives nothing and one
// error line naming the entry and the key.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// An entry names its kind — click, chime, noise (or water), hum (or machine), pluck, melody (or
// jingle), whoosh, coin, pop, fanfare, music — with that kind's parameters (SynthKinds.cpp), plus
// the common ones: repeat/interval/slowdown/jitter/falloff (a train of the same event), loop
// (seamless repetition), gain (peak level, 0..1) and seed.
class Synth {
public:
    static std::shared_ptr<AudioClip> Render(const nlohmann::json& entry);

    // What an entry will make without making it: its name, its length in samples (0 when only
    // the samples can tell: a jittered train) and whether it loops. Nothing, with the same error
    // line Render would write, for a faulty entry.
    struct Measure {
        std::string name;
        std::size_t samples = 0;
        bool loop = false;
    };
    static std::optional<Measure> MeasureEntry(const nlohmann::json& entry);
    // A clip that knows its length now and renders its samples when first asked for them (on
    // whichever thread asks first); the same samples Render makes.
    static std::shared_ptr<AudioClip> Lazy(const nlohmann::json& entry);
    static const std::vector<std::string>& Kinds();
};

}  // namespace engine
