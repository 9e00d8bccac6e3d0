/*
 * Blends linearly between timed keys; size and colour share one template and differ in the field
 * read and in the value an empty list gives.
 */
#include "engine/fx/ParticleCurves.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace engine {

// An inverted range is not swapped: it yields min.
float FloatRange::Pick() const { return max > min ? Random::Range(min, max) : min; }

namespace {
template <typename Key, typename V, typename Get>
V Evaluate(const std::vector<Key>& keys, float t, V none, Get get) {
    if (keys.empty()) return none;
    t = std::clamp(t, 0.0f, 1.0f);
    if (t <= keys.front().time) return get(keys.front());
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const Key& a = keys[i];
        const Key& b = keys[i + 1];
        if (t <= b.time) {
            const float span = b.time - a.time;
            // With keys at 0.2 and 0.6, t 0.3 gives 0.1 / 0.4 = 0.25. Keys must be in ascending
            // time order, since the first segment ending at or after t is used.
            const float w = span > 0 ? (t - a.time) / span : 1.0f;
            return get(a) + (get(b) - get(a)) * w;
        }
    }
    return get(keys.back());
}
}  // namespace

float EvaluateSize(const std::vector<SizeKey>& keys, float t) {
    return Evaluate(keys, t, 1.0f, [](const SizeKey& k) { return k.size; });
}

glm::vec4 EvaluateColor(const std::vector<ColorKey>& keys, float t) {
    return Evaluate(keys, t, glm::vec4(1.0f), [](const ColorKey& k) { return k.color; });
}

}  // namespace engine
