// The colour adjustment materials apply in their shader, mirrored on the CPU so tests and tools
// can predict a pixel: a hue turn, then saturation, brightness and contrast.
//   "Hue"        degrees added to the hue (0: unchanged; 180: complementary colours)
//   "Saturation" factor on the saturation (1: unchanged, 0: grey)
//   "Brightness" factor on the value (1: unchanged, 0: black)
//   "Contrast"   factor on the distance from mid grey 0.5 (1: unchanged, 0: flat grey)
// Inputs and outputs are display (sRGB) colours in 0..1; the result is clamped to 0..1.
#pragma once
#include <glm/glm.hpp>

namespace engine {

struct ColorAdjustment {
    float hue = 0.0f;
    float saturation = 1.0f;
    float brightness = 1.0f;
    float contrast = 1.0f;

    bool IsIdentity() const { return hue == 0 && saturation == 1 && brightness == 1 && contrast == 1; }
};

glm::vec3 RgbToHsv(const glm::vec3& rgb);
glm::vec3 HsvToRgb(const glm::vec3& hsv);  // h in 0..1 (wraps), s and v in 0..1
glm::vec3 AdjustColor(const glm::vec3& rgb, const ColorAdjustment& a);

}  // namespace engine
