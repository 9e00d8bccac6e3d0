// Values over a particle's life (0 at birth, 1 at death): piecewise linear keys for a size
// multiplier and a colour multiplier, and a uniformly random range for start values.
// An empty curve is the constant 1 (size) or white (colour).
#pragma once
#include <glm/glm.hpp>
#include <vector>

namespace engine {

struct FloatRange {
    float min = 1.0f;
    float max = 1.0f;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}  // NOLINT: a constant reads as a plain number
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
    float Pick() const;  // engine random source, inclusive
};

struct SizeKey {
    float time = 0;
    float size = 1;
};

struct ColorKey {
    float time = 0;
    glm::vec4 color{1.0f};
};

float EvaluateSize(const std::vector<SizeKey>& keys, float t);
glm::vec4 EvaluateColor(const std::vector<ColorKey>& keys, float t);

}  // namespace engine
