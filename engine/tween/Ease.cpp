/*
 * Turns linear progress into eased progress through tweeny's curves, and converts curve
 * identifiers to and from text. EaseValue picks a curve with a switch and evaluates it through
 * Run, while EaseName and EaseFromName share one table indexed by the enum's numeric value.
 * Nothing here keeps state between calls. Values or names that match no curve fall back to linear
 * behaviour.
 */
#include "engine/tween/Ease.h"

#include <tweeny/easing.h>
#include <algorithm>
#include <array>

#include "engine/core/Log.h"

namespace engine {

namespace {
using E = tweeny::easing;
// Each tweeny curve has its own type, hence the template. Running from 0 to 1 makes the result the
// eased fraction itself: QuadIn at 0.5 gives 0.25. The float ends also make the result type float.
template <typename Curve>
float Run(const Curve& c, float t) {
    return c.run(t, 0.0f, 1.0f);
}

// Must stay in the order of the Ease enumerators, because both lookups treat an index as the enum
// value: "QuadOut" sits at index 2, which is Ease::QuadOut. A new curve needs an entry here, a
// larger array size and a case in EaseValue.
constexpr std::array<const char*, 31> kNames = {
    "Linear",    "QuadIn",     "QuadOut",    "QuadInOut",    "CubicIn",    "CubicOut",  "CubicInOut",  "QuartIn",
    "QuartOut",  "QuartInOut", "QuintIn",    "QuintOut",     "QuintInOut", "SineIn",    "SineOut",     "SineInOut",
    "ExpoIn",    "ExpoOut",    "ExpoInOut",  "CircIn",       "CircOut",    "CircInOut", "BackIn",      "BackOut",
    "BackInOut", "ElasticIn",  "ElasticOut", "ElasticInOut", "BounceIn",   "BounceOut", "BounceInOut",
};
}  // namespace

float EaseValue(Ease ease, float t) {
    // Only the input is limited, so back and elastic curves can still return values outside 0..1.
    t = std::clamp(t, 0.0f, 1.0f);
    // The ends are exact whatever the curve's arithmetic does there.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return Run(E::linear, t);
        case Ease::QuadIn: return Run(E::quadraticIn, t);
        case Ease::QuadOut: return Run(E::quadraticOut, t);
        case Ease::QuadInOut: return Run(E::quadraticInOut, t);
        case Ease::CubicIn: return Run(E::cubicIn, t);
        case Ease::CubicOut: return Run(E::cubicOut, t);
        case Ease::CubicInOut: return Run(E::cubicInOut, t);
        case Ease::QuartIn: return Run(E::quarticIn, t);
        case Ease::QuartOut: return Run(E::quarticOut, t);
        case Ease::QuartInOut: return Run(E::quarticInOut, t);
        case Ease::QuintIn: return Run(E::quinticIn, t);
        case Ease::QuintOut: return Run(E::quinticOut, t);
        case Ease::QuintInOut: return Run(E::quinticInOut, t);
        case Ease::SineIn: return Run(E::sinusoidalIn, t);
        case Ease::SineOut: return Run(E::sinusoidalOut, t);
        case Ease::SineInOut: return Run(E::sinusoidalInOut, t);
        case Ease::ExpoIn: return Run(E::exponentialIn, t);
        case Ease::ExpoOut: return Run(E::exponentialOut, t);
        case Ease::ExpoInOut: return Run(E::exponentialInOut, t);
        case Ease::CircIn: return Run(E::circularIn, t);
        case Ease::CircOut: return Run(E::circularOut, t);
        case Ease::CircInOut: return Run(E::circularInOut, t);
        case Ease::BackIn: return Run(E::backIn, t);
        case Ease::BackOut: return Run(E::backOut, t);
        case Ease::BackInOut: return Run(E::backInOut, t);
        case Ease::ElasticIn: return Run(E::elasticIn, t);
        case Ease::ElasticOut: return Run(E::elasticOut, t);
        case Ease::ElasticInOut: return Run(E::elasticInOut, t);
        case Ease::BounceIn: return Run(E::bounceIn, t);
        case Ease::BounceOut: return Run(E::bounceOut, t);
        case Ease::BounceInOut: return Run(E::bounceInOut, t);
    }
    // Reached only for a value that is no enumerator; the clamped progress is returned, as Linear
    // would.
    return t;
}

const char* EaseName(Ease ease) {
    const auto i = static_cast<std::size_t>(ease);
    // A negative enum value becomes a huge index in the unsigned cast, so this one test covers
    // both ends.
    return i < kNames.size() ? kNames[i] : "Linear";
}

// Matching is exact and case-sensitive: "quadout" or an empty name logs the warning and yields
// Linear.
Ease EaseFromName(const std::string& name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (name == kNames[i]) return static_cast<Ease>(i);
    Log::Warning(Log::Cat("Unknown easing '", name, "'; using Linear"));
    return Ease::Linear;
}

}  // namespace engine
