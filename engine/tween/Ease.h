// Easing curves for tweens, by name. The curves are tweeny's; Ease::Evaluate maps a linear
// progress 0..1 to the eased progress (0 at 0 and 1 at 1 for every curve; back and elastic
// curves overshoot in between).
#pragma once
#include <string>

namespace engine {

enum class Ease {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuartIn,
    QuartOut,
    QuartInOut,
    QuintIn,
    QuintOut,
    QuintInOut,
    SineIn,
    SineOut,
    SineInOut,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    CircIn,
    CircOut,
    CircInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BounceIn,
    BounceOut,
    BounceInOut,
};

float EaseValue(Ease ease, float t);
// "Linear", "QuadOut", ... ; unknown names give Linear and a warning.
Ease EaseFromName(const std::string& name);
const char* EaseName(Ease ease);

}  // namespace engine
