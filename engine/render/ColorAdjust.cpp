/*
 * Converts colours between RGB and HSV and applies a ColorAdjustment. AdjustColor clamps its
 * input, edits the HSV channels, converts back and applies contrast last, in RGB. The steps do not
 * commute, so their order has to match the shader's.
 */
#include "engine/render/ColorAdjust.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The same formulas as the shader's (Shaders.cpp), branch for branch, so a test can compare a
// rendered pixel with this.
glm::vec3 RgbToHsv(const glm::vec3& c) {
    const float mx = std::max({c.r, c.g, c.b});
    const float mn = std::min({c.r, c.g, c.b});
    const float d = mx - mn;
    float h = 0.0f;
    if (d > 1e-6f) {
        if (mx == c.r) h = (c.g - c.b) / d;
        else if (mx == c.g) h = 2.0f + (c.b - c.r) / d;
        else h = 4.0f + (c.r - c.g) / d;
        h /= 6.0f;
        if (h < 0) h += 1.0f;
    }
    const float s = mx > 1e-6f ? d / mx : 0.0f;
    return {h, s, mx};
}

glm::vec3 HsvToRgb(const glm::vec3& hsv) {
    const float h = hsv.x - std::floor(hsv.x);
    auto channel = [&](float n) {
        const float k = std::fmod(n + h * 6.0f, 6.0f);
        return hsv.z - hsv.z * hsv.y * std::clamp(std::min(k, 4.0f - k), 0.0f, 1.0f);
    };
    return {channel(5.0f), channel(3.0f), channel(1.0f)};
}

glm::vec3 AdjustColor(const glm::vec3& rgb, const ColorAdjustment& a) {
    glm::vec3 hsv = RgbToHsv(glm::clamp(rgb, 0.0f, 1.0f));
    hsv.x += a.hue / 360.0f;
    hsv.y = std::clamp(hsv.y * a.saturation, 0.0f, 1.0f);
    // No upper limit yet: value 0.8 at brightness 1.5 becomes 1.2, which contrast 0.5 still brings
    // back to 0.85.
    hsv.z = std::max(hsv.z * a.brightness, 0.0f);
    glm::vec3 c = HsvToRgb(hsv);
    c = (c - 0.5f) * a.contrast + 0.5f;
    return glm::clamp(c, 0.0f, 1.0f);
}

}  // namespace engine
